// Test database of the statements.
#include "BancoBalancete.h"

#include "core/plan/VornCore_U.h"
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"

#include "posting/VornCorePosting_U.h"

#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/testkit/BancoTeste.h"

namespace BalanceteTeste {

using ProdutoTeste::Exec;

// The base fixture goes first because everything after it works on its database. Once Iniciar has
// run on a library holding the query units, their classes can be created by name, which Rodar
// depends on. The companies are seeded last, both with the same accounts, so a query that mixed
// them up would show wrong sums.
void BancoBalancete::SetUp()
{
    BancoProduto::SetUp();
    // the balance engine registers with its library
    ASSERT_FALSE(VornCorePosting::UnidadesPacote().empty());
    m_biblioteca = std::make_unique<TnBiblioteca>(QStringLiteral("VornCoreConsultasTeste"));
    AdicionarUnidadesConsultas(*m_biblioteca);
    m_biblioteca->Iniciar();
    SemearEmpresa(1);
    SemearEmpresa(2);
}

// Undoes SetUp in reverse: the data modules go while the library that holds their classes is still
// started, then the library, and the base fixture at the end.
void BancoBalancete::TearDown()
{
    Nutilform::DestruirTodosDM();
    m_biblioteca->Finalizar();
    m_biblioteca.reset();
    BancoProduto::TearDown();
}

void BancoBalancete::SemearEmpresa(int empresa)
{
    VornTestKit::SemearEmpresa(Con(), empresa);
    // The code and the classification are independent: 121 and 122 share 1.2.01, and 22 is a
    // posting account directly under 2. The type is 1 for a group account and 2 for one that takes
    // entries.
    struct Conta { qint64 conta; int tipo; const char* classif; const char* descr; };
    const Conta contas[] = {
        {1, 1, "1", "ATIVO"},           {11, 1, "1.1", "DISPONIVEL"},  {111, 2, "1.1.01", "CAIXA"},
        {112, 2, "1.1.02", "BANCOS"},   {12, 1, "1.2", "CLIENTES"},    {121, 2, "1.2.01", "CLIENTE 121"},
        {122, 2, "1.2.01", "CLIENTE 122"}, {123, 2, "1.2.02", "PESSOA 123"}, {2, 1, "2", "PASSIVO"},
        {21, 1, "2.1", "FORNECEDORES"}, {211, 2, "2.1.01", "FORNECEDOR 211"}, {22, 2, "2.2", "CAPITAL"},
        {3, 1, "3", "RESULTADO"},       {31, 2, "3.1", "RECEITAS"},    {32, 2, "3.2", "DESPESAS"},
        {33, 2, "3.3", "OUTRAS"},
    };
    for (const Conta& c : contas)
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC) "
             "values (?, ?, ?, ?, ?, 1)",
             {empresa, c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
    // Columns and values are two parallel lists, so whatever is added to one must be added to the
    // other at the same position. The loop brings them to 3 + 9 * 3 = 30 entries.
    QStringList colunas{"CODIGOEMPRESA", "CLASSIFCLIENTE", "CLASSIFFORNEC"};
    QVariantList valores{empresa, QStringLiteral("1.2.01"), QStringLiteral("2.1.01")};
    for (int g = 1; g <= 9; ++g) {
        colunas << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g) << QStringLiteral("TIPOGRUPO%1").arg(g);
        // Only group 1 has the debit nature 1, the others have -1. The types run 1, 2 and then 3
        // for groups 3 to 9.
        valores << QStringLiteral("9.9.99") << (g == 1 ? 1 : -1) << (g <= 2 ? g : 3);
    }
    // The question marks are counted from the column list, so the statement follows the loop above
    // without a second edit.
    Exec(QStringLiteral("insert into CFGPLANOESPEC (%1) values (%2)")
             .arg(colunas.join(u','), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
         valores);
    // 1.2.02 is the classification of account 123 alone, which keeps it apart from the customers
    // under 1.2.01.
    Exec("insert into CFGPLANOESPECPESSOA (CODIGOEMPRESA, TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA) values (?, 1, 3, '1.2.02')",
         {empresa});
}

// The key is raised before use and shared by both companies, so the first entry of a test gets 1
// and no two entries get the same one. It is returned so that a test can update the row
// afterwards, as the DMPL fixture does for histories.
qint64 BancoBalancete::Lancar(int empresa, const QDate& data, int estab, qint64 deb, qint64 cred, const QString& valor,
                              const char* tipo, const char* origem)
{
    ++m_chave;
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
         "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?)",
         {empresa, m_chave, estab, data, QString::fromLatin1(tipo), deb ? QVariant(deb) : QVariant(QMetaType(QMetaType::LongLong)),
          cred ? QVariant(cred) : QVariant(QMetaType(QMetaType::LongLong)), Decimal::FromText(valor),
          QDateTime(data, QTime(8, 0)), QString::fromLatin1(origem)});
    return m_chave;
}

// The amount is passed without sign and the side goes in natureza: account 22 with -1 and "1000"
// is a credit opening of 1000.
void BancoBalancete::Abertura(int empresa, const QDate& data, int estab, qint64 conta, int natureza, const QString& valor,
                              const char* tipo)
{
    Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
         "NATUREZASALDO, VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (?, ?, 0, ?, ?, ?, ?, ?, 2, ?)",
         {empresa, estab, QString::fromLatin1(tipo), conta, data, natureza, Decimal::FromText(valor), QDateTime(data, QTime(8, 0))});
}

// The defaults are set first and the caller's pairs after them, so a pair with the same alias
// replaces its default. The caller owns the returned module and reads the result from it.
std::unique_ptr<TVornDPConsultaBalanceteMovimento> BancoBalancete::Rodar(const Params& params)
{
    std::unique_ptr<TVornDPConsultaBalanceteMovimento> dp(
        Nutilform::CriarDMNovo<TVornDPConsultaBalanceteMovimento>(QStringLiteral("TVornDPConsultaBalanceteMovimento")));
    EXPECT_TRUE(dp);
    TnpqPowerParam& pq = dp->npqPowerParam;
    pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
    pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
    pq.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 3, 31));
    for (const auto& [alias, valor] : params)
        pq.Param(QLatin1String(alias)).SetValue(valor);
    dp->Executar();
    return dp;
}

namespace {
QString Chave(TnClientDataSet& ds)
{
    return QStringLiteral("%1|%2|%3")
        .arg(ds.FieldByName(QStringLiteral("CodigoConta"))->AsString(), ds.FieldByName(QStringLiteral("CodigoEstab"))->AsString(),
             ds.FieldByName(QStringLiteral("CodigoCentroCusto"))->AsString());
}
// Decimal fields are written with two places, so expectations do not depend on the scale an engine
// returns.
QString Valores(TnClientDataSet& ds, const QStringList& campos)
{
    QStringList v;
    for (const QString& c : campos) {
        TField* f = ds.FieldByName(c);
        v << (f->DataType() == ftFMTBcd ? f->AsDecimal().ToString(2) : f->AsString());
    }
    return v.join(u' ');
}
} // namespace

QStringList Linhas(TnClientDataSet& ds, const QStringList& campos)
{
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << Chave(ds) + QStringLiteral(": ") + Valores(ds, campos);
    return r;
}

// Scans from the first row and stops at the first match, leaving the dataset positioned there;
// without a match it ends past the last row.
QString Linha(TnClientDataSet& ds, const QString& chave, const QStringList& campos)
{
    for (ds.First(); !ds.Eof(); ds.Next())
        if (Chave(ds) == chave)
            return Valores(ds, campos);
    return QString();
}

} // namespace BalanceteTeste
