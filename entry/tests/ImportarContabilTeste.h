// Company of the layout-import tests: company 1 keeping cost centres in 2026, a small chart,
// one history, cost centres 2 and 3 under the synthetic 1 and account 3 apportioned 60/40; the
// layouts and files of entry/tests/arquivos.
#pragma once

#include "BancoProdutoTeste.h"

#include <QDate>
#include <QString>

namespace ImportarContabilTeste {

inline QString Arquivo(const char* nome)
{
    return QStringLiteral(VORN_ARQUIVOS_IMPORTACAO "/") + QString::fromLatin1(nome);
}

inline void EmpresaImportacao()
{
    using ProdutoTeste::Exec;
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO, "
         "INICIOUTILCENTROCUSTO) values (1, ?, ?, '1', ?)",
         {QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1)});
    Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1, MASCGRUPO2) values (1, '9.9.99', '9.9.99')");
    struct Conta { qint64 conta; int tipo; const char* classif; };
    const Conta plano[] = {{1, 1, "1"}, {3, 2, "1.1.01"}, {4, 2, "1.1.02"}, {2, 1, "2"}, {12, 2, "2.1.01"}};
    for (const Conta& c : plano)
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTROLECONTABIL) "
             "values (1, ?, ?, ?, ?, 'LN')",
             {c.conta, c.tipo, QString::fromLatin1(c.classif), QStringLiteral("CONTA %1").arg(c.conta)});
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (1, 'VENDAS', 0)");
    for (int cc : {1, 2, 3})
        Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, DESCRCENTROCUSTO) "
             "values (1, ?, ?, ?)",
             {cc, cc == 1 ? 1 : 2, QStringLiteral("CENTRO %1").arg(cc)});
    Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 1)");   // the group "1" is apportioned
    Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, 3, 2, 60)");
    Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, 3, 3, 40)");
}

} // namespace ImportarContabilTeste
