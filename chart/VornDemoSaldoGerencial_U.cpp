// Demo data of the managerial balances: the demo company's cost-centre masks, a small
// cost-centre tree, the apportionment of the revenue and expense accounts and the managerial
// split of the demo entries on them, so the managerial balances have something to show.
#include "chart/VornDemoSaldoGerencial_U.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace {

struct CentroDemo { qint64 codigo; int tipo; const char* classif; const char* descr; };
const CentroDemo kCentros[] = {
    {1, 1, "1", "ADMINISTRATIVO"}, {2, 2, "1.01", "DIRETORIA"},     {3, 2, "1.02", "FINANCEIRO"},
    {4, 1, "2", "COMERCIAL"},      {5, 2, "2.01", "VENDAS LOJA"}, {6, 2, "2.02", "VENDAS ONLINE"},
};
// account, cost centre, share (%)
struct RateioDemo { qint64 conta; qint64 centro; const char* percentual; };
const RateioDemo kRateios[] = {{31, 2, "60"}, {31, 3, "40"}, {21, 5, "70"}, {21, 6, "30"}};

bool Existe(TnDMConexao& con, const QString& sql, const QVariantMap& p)
{
    auto c = con.ExecuteQuery(sql, p);
    return c->Next() && c->Value(0).toInt() > 0;
}

bool Tabelas(TnDMConexao& con, const QStringList& nomes)
{
    for (const QString& n : nomes)
        if (!Nutildb::ExisteTabela(con, n))
            return false;
    return true;
}

// The nine masks and natures of a configuration row (the groups in `credito` credit-natured),
// inserted when the company has none.
void Configuracao(TnDMConexao& con, const QString& tabela, const QString& mascara, const QList<int>& credito, int empresa)
{
    if (Existe(con, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGOEMPRESA = :e").arg(tabela), {{QStringLiteral("e"), empresa}}))
        return;
    QStringList colunas{QStringLiteral("CODIGOEMPRESA")}, marcas{QStringLiteral(":e")};
    QVariantMap p{{QStringLiteral("e"), empresa}, {QStringLiteral("m"), mascara}};
    for (int g = 1; g <= 9; ++g) {
        colunas << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g);
        marcas << QStringLiteral(":m") << QStringLiteral(":n%1").arg(g);
        p.insert(QStringLiteral("n%1").arg(g), credito.contains(g) ? -1 : 1);
    }
    con.ExecuteDirect(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      p);
}

} // namespace

void SaldosGerenciaisDemo(TnDMConexao& con)
{
    const int e = Demo::CodigoEmpresaDemo;
    const QVariantMap pe{{QStringLiteral("e"), e}};
    if (!Tabelas(con, {QStringLiteral("CFGCENTROCUSTO"), QStringLiteral("CENTROCUSTO"), QStringLiteral("RATCENTROCUSTO"),
                       QStringLiteral("PLESPECCENCUS"), QStringLiteral("LCTOGER"), QStringLiteral("LCTOCTB")}))
        return;
    Configuracao(con, QStringLiteral("CFGCENTROCUSTO"), QStringLiteral("9.99"), {2}, e);
    if (Existe(con, QStringLiteral("SELECT COUNT(*) FROM CENTROCUSTO WHERE CODIGOEMPRESA = :e"), pe))
        return;
    if (Nutildb::ExisteTabela(con, QStringLiteral("CFGEMPRESACTB")))
        con.ExecuteDirect(QStringLiteral("UPDATE CFGEMPRESACTB SET UTILCENTROCUSTO = '1' WHERE CODIGOEMPRESA = :e"), pe);
    for (const CentroDemo& c : kCentros)
        con.ExecuteDirect(QStringLiteral("INSERT INTO CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, "
                                         "CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) VALUES (:e, :c, :t, :cl, :d)"),
                          QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("c"), c.codigo}, {QStringLiteral("t"), c.tipo},
                                      {QStringLiteral("cl"), QString::fromLatin1(c.classif)},
                                      {QStringLiteral("d"), QString::fromUtf8(c.descr)}});
    QList<qint64> contas;
    for (const RateioDemo& r : kRateios) {
        if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND CONTACTB = :c"),
                    {{QStringLiteral("e"), e}, {QStringLiteral("c"), r.conta}}))
            continue;
        if (!contas.contains(r.conta)) {
            contas << r.conta;
            con.ExecuteDirect(QStringLiteral("INSERT INTO PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) VALUES (:e, :c)"),
                              QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("c"), r.conta}});
        }
        con.ExecuteDirect(QStringLiteral("INSERT INTO RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) "
                                         "VALUES (:e, :c, :cc, :p)"),
                          QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("c"), r.conta}, {QStringLiteral("cc"), r.centro},
                                      {QStringLiteral("p"), Decimal::FromText(QString::fromLatin1(r.percentual)).ToVariant()}});
    }
    // the managerial split of the demo entries on those accounts; the last share takes the cents left
    for (int lado : {1, -1}) {
        const QString coluna = lado == 1 ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED");
        auto cur = con.ExecuteQuery(QStringLiteral("SELECT CHAVELCTOCTB, %1, DATALCTOCTB, VALORLCTOCTB FROM LCTOCTB "
                                                   "WHERE CODIGOEMPRESA = :e ORDER BY CHAVELCTOCTB")
                                        .arg(coluna),
                                    pe);
        const QList<QVariantList> linhas = cur->FetchAll();
        for (const QVariantList& l : linhas) {
            const qint64 conta = l.at(1).toLongLong();
            if (!contas.contains(conta))
                continue;
            const Decimal valor = Decimal::FromVariant(l.at(3));
            Decimal resto = valor;
            std::vector<const RateioDemo*> daConta;
            for (const RateioDemo& r : kRateios)
                if (r.conta == conta)
                    daConta.push_back(&r);
            for (size_t i = 0; i < daConta.size(); ++i) {
                const Decimal parte = i + 1 == daConta.size()
                    ? resto
                    : Decimal::Div(valor * Decimal::FromText(QString::fromLatin1(daConta[i]->percentual)), Decimal(100), 2);
                resto -= parte;
                con.ExecuteDirect(QStringLiteral("INSERT INTO LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, "
                                                 "CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) "
                                                 "VALUES (:e, :k, :n, :cc, :c, :d, :v, 1)"),
                                  QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("k"), l.at(0)},
                                              {QStringLiteral("n"), lado}, {QStringLiteral("cc"), daConta[i]->centro},
                                              {QStringLiteral("c"), conta}, {QStringLiteral("d"), l.at(2)},
                                              {QStringLiteral("v"), parte.ToVariant()}});
            }
        }
    }
}
