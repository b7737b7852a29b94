// Demo data of the year-end closing: the demo company's result account under equity and the
// closing configuration that closes its revenue and expense groups (3 and 4) into it, in
// double entry, so the closing can be run on a new database.
#include "core/processing/VornDemoZeramento_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"

#include <QVariantMap>

namespace {

constexpr qint64 kContaResultado = 15;

bool Existe(TnDMConexao& con, const QString& sql, const QVariantMap& p)
{
    auto c = con.ExecuteQuery(sql, p);
    return c->Next() && c->Value(0).toInt() > 0;
}

void ZeramentoDemo(TnDMConexao& con)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("PLANOESPEC")) || !Nutildb::ExisteTabela(con, QStringLiteral("CFGZERAMENTOCTB")))
        return;
    const QVariantMap pe{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}};
    const QVariantMap p{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("c"), kContaResultado}};
    // only over the demo chart (its equity group 2.2)
    if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND CLASSIFCONTA = '2.2'"), pe))
        return;
    if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND CONTACTB = :c"), p))
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "APELIDOCONTA, NATURSALDO) VALUES (:e, :c, 2, '2.2.02', 'RESULTADO DO EXERCÍCIO', "
                                         "'RESULTADO', -1)"),
                          p);
    if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM CFGZERAMENTOCTB WHERE CODIGOEMPRESA = :e"), pe))
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGZERAMENTOCTB (CODIGOEMPRESA, TIPOLCTOCTB, CONTACTBCONPART, "
                                         "CODIGOHISTCTBCONPART, COMPLHISTCONPART, CODIGOHISTCTBCONREST, COMPLHISTCONREST, "
                                         "ZERAGRUPO3, ZERAGRUPO4, GERALCTOAUTO) VALUES (:e, 2, :c, 2, 'ZERAMENTO [NOMCON]', 2, "
                                         "'ZERAMENTO [NOMCON]', '1', '1', '0')"),
                          p);
}

} // namespace

namespace VornDemoZeramento {

void Registrar()
{
    // over the demo chart of the posting library
    Demo::Registrar(QStringLiteral("ZeramentoDemo"), ZeramentoDemo, {QStringLiteral("LancamentosDemo")});
}

void Remover()
{
    Demo::Remover(QStringLiteral("ZeramentoDemo"));
}

} // namespace VornDemoZeramento
