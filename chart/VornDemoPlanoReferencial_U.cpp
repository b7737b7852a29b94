// Demo data of the referential plans.
#include "chart/VornDemoPlanoReferencial_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"

#include <QDate>
#include <QVariantMap>

namespace {
constexpr int kPlano = 1;
struct ContaDemo { qint64 conta; const char* refer; const char* descr; int tipo; const char* classif; };
const ContaDemo kContas[] = {
    {1, "1", "ATIVO", 1, "1"},
    {2, "1.01", "ATIVO CIRCULANTE", 1, "1.01"},
    {3, "1.01.01.01.01", "CAIXA GERAL", 2, "1.01.01"},
    {4, "1.01.01.02.01", "BANCOS CONTA MOVIMENTO", 2, "1.01.02"},
    {5, "3", "RECEITAS", 1, "3"},
    {6, "3.01.01.01.01", "RECEITA DA VENDA DE MERCADORIAS", 2, "3.01"},
};
} // namespace

void PlanoReferencialDemo(TnDMConexao& con)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("PLANOREFERCONTAS")))
        return;
    auto existe = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM PLANOREFERENCIAL WHERE CODIGOPLANOREFER = :p"),
                                   QVariantMap{{QStringLiteral("p"), kPlano}});
    if (existe->Next() && existe->Value(0).toInt() > 0)
        return;
    con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER, MASCCLASSIF) "
                                     "VALUES (:p, 'PLANO REFERENCIAL - EMPRESAS EM GERAL', '9.99.99')"),
                      QVariantMap{{QStringLiteral("p"), kPlano}});
    for (const ContaDemo& c : kContas)
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOREFERCONTAS (CODIGOPLANOREFER, CODIGOCONTA, CLASSIFCONTAREFER, "
                                         "DESCRCONTA, DATAINICIAL, TIPOCONTA, CLASSIFCONTA) VALUES (:p, :c, :r, :d, :i, :t, :k)"),
                          QVariantMap{{QStringLiteral("p"), kPlano},
                                      {QStringLiteral("c"), c.conta},
                                      {QStringLiteral("r"), QString::fromLatin1(c.refer)},
                                      {QStringLiteral("d"), QString::fromLatin1(c.descr)},
                                      {QStringLiteral("i"), QDate(2014, 1, 1)},
                                      {QStringLiteral("t"), c.tipo},
                                      {QStringLiteral("k"), QString::fromLatin1(c.classif)}});
    const QVariantMap e{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}, {QStringLiteral("p"), kPlano}};
    con.ExecuteDirect(QStringLiteral("INSERT INTO CFGEMPRESACTBPLREFER (CODIGOEMPRESA, CODIGOPLANOREFER) VALUES (:e, :p)"), e);
    // the demo cash account (3) mapped to the referential cash account
    auto caixa = con.ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND CONTACTB = 3"),
                                  QVariantMap{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}});
    if (caixa->Next() && caixa->Value(0).toInt() > 0)
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPECPLANOREFER (CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, "
                                         "CODIGOCONTA) VALUES (:e, 3, :p, 3)"),
                          e);
}
