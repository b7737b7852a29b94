// Demo data of the entry batches: one open batch of the demo company holding its February
// entries, whose informed total the entries have not reached yet, so the batch's list shows
// a difference to correct.
#include "core/processing/VornDemoLoteCtb_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"

#include <QDate>
#include <QVariantMap>

namespace {

constexpr int kLoteDemo = 100;   // clear of the first numbers a new office types

void LoteCtbDemo(TnDMConexao& con)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("LOTECTB")) || !Nutildb::ExisteTabela(con, QStringLiteral("LCTOCTB")))
        return;
    const QVariantMap p{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("l"), kLoteDemo}};
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM LOTECTB WHERE CODIGOEMPRESA = :e AND CODIGOLOTECTB = :l"), p);
    if (c->Next() && c->Value(0).toInt() > 0)
        return;
    const int ano = QDate::currentDate().year();
    QVariantMap q = p;
    q.insert(QStringLiteral("ini"), QDate(ano, 2, 1));
    q.insert(QStringLiteral("fim"), QDate(ano, 2, QDate(ano, 2, 1).daysInMonth()));
    con.ExecuteDirect(QStringLiteral("INSERT INTO LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, "
                                     "DATAFINALLOTECTB, VALORLOTECTB, SITUACAOLOTECTB) VALUES (:e, :l, 'LANÇAMENTOS DE FEVEREIRO', "
                                     ":ini, :fim, 50000.00, '0')"),
                      q);
    con.ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET CODIGOLOTECTB = :l WHERE CODIGOEMPRESA = :e AND CODIGOLOTECTB IS NULL "
                                     "AND DATALCTOCTB BETWEEN :ini AND :fim"),
                      q);
}

} // namespace

namespace VornDemoLoteCtb {

void Registrar()
{
    // over the demo entries of the posting library
    Demo::Registrar(QStringLiteral("LoteCtbDemo"), LoteCtbDemo, {QStringLiteral("LancamentosDemo")});
}

void Remover()
{
    Demo::Remover(QStringLiteral("LoteCtbDemo"));
}

} // namespace VornDemoLoteCtb
