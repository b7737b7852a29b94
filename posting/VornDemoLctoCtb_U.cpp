// Demo data of the posting library: the demo company's accounting configuration, a small
// chart of accounts, two standard histories and a few balanced entries, so a new database
// opens on something to look at (vorn-cli init --demo, first desktop run).
#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDemo_U.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>

namespace {

struct ContaDemo { qint64 conta; int tipo; const char* classif; const char* descr; const char* apelido; int natureza; };

const ContaDemo kPlano[] = {
    {1, 1, "1", "ATIVO", nullptr, 1},
    {2, 1, "1.1", "ATIVO CIRCULANTE", nullptr, 1},
    {3, 2, "1.1.01", "CAIXA", "CAIXA", 1},
    {4, 2, "1.1.02", "BANCO CONTA MOVIMENTO", "BANCO", 1},
    {5, 2, "1.1.03", "CLIENTES", "CLIENTES", 1},
    {10, 1, "2", "PASSIVO", nullptr, -1},
    {11, 1, "2.1", "PASSIVO CIRCULANTE", nullptr, -1},
    {12, 2, "2.1.01", "FORNECEDORES", "FORNECEDORES", -1},
    {13, 1, "2.2", "PATRIMÔNIO LÍQUIDO", nullptr, -1},
    {14, 2, "2.2.01", "CAPITAL SOCIAL", "CAPITAL", -1},
    {20, 1, "3", "RECEITAS", nullptr, -1},
    {21, 2, "3.1", "RECEITA DE VENDAS", "VENDAS", -1},
    {30, 1, "4", "DESPESAS", nullptr, 1},
    {31, 2, "4.1", "DESPESAS ADMINISTRATIVAS", "DESPADM", 1},
};

struct LctoDemo { int mes; int dia; qint64 deb; qint64 cred; int hist; const char* compl_; const char* valor; };

const LctoDemo kLctos[] = {
    {1, 2, 4, 14, 1, "INTEGRALIZAÇÃO DO CAPITAL", "50000.00"},
    {1, 10, 3, 4, 2, "SAQUE PARA O CAIXA", "2000.00"},
    {1, 15, 5, 21, 1, "VENDA A PRAZO NF 101", "8500.00"},
    {1, 20, 31, 3, 1, "MATERIAL DE ESCRITÓRIO", "350.75"},
    {1, 25, 4, 5, 1, "RECEBIMENTO NF 101", "8500.00"},
};

bool Existe(TnDMConexao& con, const QString& sql, const QVariantMap& p)
{
    auto c = con.ExecuteQuery(sql, p);
    return c->Next() && c->Value(0).toInt() > 0;
}

bool Tabela(TnDMConexao& con, const char* nome) { return Nutildb::ExisteTabela(con, QString::fromLatin1(nome)); }

// Each part needs only its own tables: those of the configuration, the chart and the histories
// come with their libraries, which may not all be loaded.
void LancamentosDemo(TnDMConexao& con)
{
    const int e = Demo::CodigoEmpresaDemo;
    const QVariantMap pe{{QStringLiteral("e"), e}};
    const int ano = QDate::currentDate().year();
    if (Tabela(con, "CFGEMPRESACTB")
        && !Existe(con, QStringLiteral("SELECT COUNT(*) FROM CFGEMPRESACTB WHERE CODIGOEMPRESA = :e"), pe))
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, "
                                         "UTILLOTE, NUMERODCTO, INFORMAORIGEMLCTOCTB) VALUES (:e, :ini, :fim, '0', '1', '1')"),
                          QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("ini"), QDate(ano, 1, 1)},
                                      {QStringLiteral("fim"), QDate(ano, 12, 31)}});
    if (!Tabela(con, "PLANOESPEC") || !Tabela(con, "LCTOCTB"))
        return;
    if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e"), pe))
        for (const ContaDemo& c : kPlano)
            con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, "
                                             "DESCRCONTA, APELIDOCONTA, NATURSALDO) VALUES (:e, :c, :t, :cl, :d, :a, :n)"),
                              QVariantMap{{QStringLiteral("e"), e},
                                          {QStringLiteral("c"), c.conta},
                                          {QStringLiteral("t"), c.tipo},
                                          {QStringLiteral("cl"), QString::fromUtf8(c.classif)},
                                          {QStringLiteral("d"), QString::fromUtf8(c.descr)},
                                          {QStringLiteral("a"), c.apelido ? QVariant(QString::fromUtf8(c.apelido))
                                                                          : QVariant(QMetaType(QMetaType::QString))},
                                          {QStringLiteral("n"), c.natureza}});
    const bool historicos = Tabela(con, "HISTORICOCTB");
    const char* descricoes[] = {"VALOR REF.", "TRANSFERÊNCIA ENTRE CONTAS"};
    for (int h = 1; historicos && h <= 2; ++h)
        if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM HISTORICOCTB WHERE CODIGOHISTCTB = :h"), {{QStringLiteral("h"), h}}))
            con.ExecuteDirect(QStringLiteral("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) VALUES (:h, :d, 0)"),
                              QVariantMap{{QStringLiteral("h"), h}, {QStringLiteral("d"), QString::fromUtf8(descricoes[h - 1])}});
    if (Existe(con, QStringLiteral("SELECT COUNT(*) FROM LCTOCTB WHERE CODIGOEMPRESA = :e"), pe))
        return;
    for (const LctoDemo& l : kLctos)
        con.ExecuteDirect(
            QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                           "CODIGOORIGLCTOCTB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB, "
                           "LCTOCONCILDEB, LCTOCONCILCRED, CODIGOUSUARIO, DATAHORALCTOCTB, ORIGEMDADO) VALUES "
                           "(:e, :k, 1, :d, 'LN', 'CB', :deb, :cred, :h, :c, :v, '0', '0', 0, :agora, 2)"),
            QVariantMap{{QStringLiteral("e"), e},
                        {QStringLiteral("k"), Nutilsequence::ProximaChaveLctoCtb(con, e)},
                        {QStringLiteral("d"), QDate(ano, l.mes, l.dia)},
                        {QStringLiteral("deb"), l.deb},
                        {QStringLiteral("cred"), l.cred},
                        {QStringLiteral("h"), historicos ? QVariant(l.hist) : QVariant(QMetaType(QMetaType::Int))},
                        {QStringLiteral("c"), QString::fromUtf8(l.compl_)},
                        {QStringLiteral("v"), Decimal::FromText(QString::fromLatin1(l.valor)).ToVariant()},
                        {QStringLiteral("agora"), QDateTime::currentDateTime()}});
}

// Registered while the library is loaded.
struct RegistroDemo
{
    RegistroDemo() { Demo::Registrar(QStringLiteral("LancamentosDemo"), LancamentosDemo); }
    ~RegistroDemo() { Demo::Remover(QStringLiteral("LancamentosDemo")); }
} g_registroDemo;

} // namespace
