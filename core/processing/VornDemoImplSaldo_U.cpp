// Demo data of the opening balances: the demo company's head office enters its year with cash,
// bank and customers against suppliers and capital (balanced, dated the day before the fiscal
// year starts), so the opening-balance register and its balance-sheet pages open on figures.
#include "core/processing/VornDemoImplSaldo_U.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"

#include <QDateTime>
#include <QVariantMap>

namespace {

struct SaldoDemo { qint64 conta; int natureza; const char* valor; };

// CAIXA, BANCO CONTA MOVIMENTO, CLIENTES; FORNECEDORES, CAPITAL SOCIAL of the demo chart.
const SaldoDemo kSaldos[] = {
    {3, 1, "1500.00"}, {4, 1, "12000.00"}, {5, 1, "4250.35"}, {12, -1, "3750.35"}, {14, -1, "14000.00"},
};

void ImplSaldoDemo(TnDMConexao& con)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("IMPLSALDOCTB")) || !Nutildb::ExisteTabela(con, QStringLiteral("CFGEMPRESACTB")))
        return;
    const QVariantMap pe{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}};
    auto c = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM IMPLSALDOCTB WHERE CODIGOEMPRESA = :e"), pe);
    if (c->Next() && c->Value(0).toInt() > 0)
        return;
    auto inicio = con.ExecuteQuery(QStringLiteral("SELECT DATAINICIALEXERC FROM CFGEMPRESACTB WHERE CODIGOEMPRESA = :e"), pe);
    if (!inicio->Next() || inicio->Value(0).isNull())
        return;
    const QDate data = inicio->Value(0).toDate().addDays(-1);
    for (const SaldoDemo& s : kSaldos)
        con.ExecuteDirect(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, "
                                         "CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, "
                                         "DATAHORAIMPLSALDOCTB) VALUES (:e, 1, 0, 'LN', :c, :d, :n, :v, 2, 1, :h)"),
                          QVariantMap{{QStringLiteral("e"), Demo::CodigoEmpresaDemo},
                                      {QStringLiteral("c"), s.conta},
                                      {QStringLiteral("d"), data},
                                      {QStringLiteral("n"), s.natureza},
                                      {QStringLiteral("v"), Decimal::FromText(QString::fromLatin1(s.valor)).ToVariant()},
                                      {QStringLiteral("h"), QDateTime(data.addDays(1), QTime(8, 0))}});
}

} // namespace

namespace VornDemoImplSaldo {

void Registrar()
{
    // over the demo company's chart and configuration of the posting library
    Demo::Registrar(QStringLiteral("ImplSaldoDemo"), ImplSaldoDemo, {QStringLiteral("LancamentosDemo")});
}

void Remover()
{
    Demo::Remover(QStringLiteral("ImplSaldoDemo"));
}

} // namespace VornDemoImplSaldo
