// Managerial ledger on both engines: the golden rows of both groupings (headers, balances before,
// running and final balances, a group of an opening balance only, a closing moving both running
// balances), the order by key, the user's entry filter in the list and in the balances before,
// a foreign currency over national opening balances, a document number holding a quote, the value
// exits, a company without the cost-centre configuration, and the large-result export.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaRazaoGer_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NExportacaoArquivos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Woconsts_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "posting/NUtilCotacao_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QDir>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

using Razao = std::unique_ptr<TVornDPConsultaRazaoGer>;

// Rows as "kind|date|key|history|contra|value|balance", one a line.
std::string Linhas(TnClientDataSet& ds)
{
    // Values and balances are compared as the text the fields format, such as "40,00D". The loop
    // leaves the cursor past the last row, so a test that acts on a row must position itself after
    // calling this, not before.
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto t = [&ds](const char* c) { return ds.FieldByName(QLatin1String(c))->AsString(); };
        // Headers and separators carry no date. An invalid date becomes an empty column, so each
        // row still has its seven parts.
        const QDate d = ds.FieldByName(QStringLiteral("Data"))->AsDate();
        r << QStringList{t("Ordem"), d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(), t("Sequencia"),
                         t("Historico"), t("Contrapartida"), t("Valor"), t("Saldo")}
                 .join(u'|');
    }
    return r.join(u'\n').toStdString();
}

// Cost centres 110 "1.01" PRODUCAO and 120 "1.02" APOIO (debit group), 210 "2.01" VENDAS (credit
// group); accounts 111 CAIXA (debit), 31 RECEITAS and 32 DESPESAS (credit). March 2026:
//   k1 15/02 210/31 credit 100 (before the period)   k2 10/03 210/31 debit 30 (contra 111)
//   k3 12/03 210/32 debit 50 (contra 111)            opening 31/12/25 110/111 debit 40
//   closing 31/03 210/32 credit 50
class ConsultaRazaoGer : public BancoBalancete
{
protected:
    // Order matters here: the base opens the database first, then the cost-centre configuration,
    // the centres and the entries go in. Tests look entries up by fixed keys, so an entry posted
    // before the three below would shift the numbers they expect.
    void SetUp() override
    {
        BancoBalancete::SetUp();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        // These filter variables are global, and one test sets them. This fixture's TearDown does
        // not reset them, so they are emptied before each test.
        for (const char* v : {"gFiltroLctoCtb", "gFiltroLctoCtbDataInicial", "gFiltroLctoCtbDataFinal"})
            nDMGlobal().SetExternalVar(QLatin1String(v), QString());
        ControleCotacao().LimparChave();
        QStringList col{"CODIGOEMPRESA"}, marcas{"?"};
        QVariantList val{1};
        // Columns, markers and values grow together, two per group after the company: 1 + 9 * 2 =
        // 19 of each. Group 2 alone gets nature -1, which makes centre 210 "2.01" a credit centre
        // whose zero balance prints as "0,00C".
        for (int g = 1; g <= 9; ++g) {
            col << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g);
            val << QStringLiteral("9.99") << (g == 2 ? -1 : 1);
            marcas << "?" << "?";
        }
        Exec(QStringLiteral("insert into CFGCENTROCUSTO (%1) values (%2)").arg(col.join(u','), marcas.join(u',')), val);
        // The second value is the kind of centre: 100 and 200 are synthetic parents (1), the
        // others are analytic (2) and receive the entries. The classification ties them: "2.01"
        // lies under "2", which is how 200 expands to 210.
        for (auto [cc, tipo, classif, descr] : {std::tuple{100, 1, "1", "CUSTOS"}, {110, 2, "1.01", "PRODUCAO"},
                                                {120, 2, "1.02", "APOIO"}, {200, 1, "2", "RECEITAS"}, {210, 2, "2.01", "VENDAS"}})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
                 "values (1, ?, ?, ?, ?)",
                 {cc, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr)});
        // Posted first, so it gets key 1. It falls before March, so it never appears as a line and
        // shows only as the 100,00C balance before of centre 210 and account 31.
        Linha(QDate(2026, 2, 15), 210, 31, -1, "100");
        Linha(QDate(2026, 3, 10), 210, 31, 1, "30");
        Linha(QDate(2026, 3, 12), 210, 32, 1, "50");
        // Currency 0 is the national one. This is the sole movement of centre 110, so its group
        // exists thanks to an opening balance alone.
        AberturaGer(0, 110, 111, 1, "40");
        Zeramento(QDate(2026, 3, 31), 210, 32, -1, "50");
    }
    // The dialogs and the export limit are global state. They are put back before the base tears
    // down, so that a limit of 10 set by one test does not send the ledger of the next one to
    // files.
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        TnExportacaoArquivos::SetLimiteTeste(0);
        BancoBalancete::TearDown();
    }
    // An entry of account `conta` against 111 with one managerial line of its value.
    qint64 Linha(const QDate& data, qint64 centro, qint64 conta, int natureza, const char* valor)
    {
        // Nature 1 debits `conta` and credits 111; any other value swaps the two sides. Linha(...,
        // 31, -1, "100") therefore debits 111 and credits 31, and the contra account is 111 either
        // way.
        const qint64 k = Lancar(1, data, 1, natureza == 1 ? conta : 111, natureza == 1 ? 111 : conta, QString::fromLatin1(valor));
        // The managerial line repeats the key, nature, account and date of the entry. It takes the
        // entry's full value, so a test that wants a split must change the entry or add lines
        // afterwards.
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (1, ?, ?, ?, ?, ?, ?, 2)",
             {k, natureza, centro, conta, data, Decimal::FromText(QString::fromLatin1(valor))});
        return k;
    }
    // An opening balance of 31/12/2025 in currency `moeda` with its cost-centre part.
    void AberturaGer(int moeda, qint64 centro, qint64 conta, int natureza, const char* valor)
    {
        // The date lies before the tested period, so the amount belongs to the balance before and
        // the ledger lists the opening with a value of zero.
        const QDate d(2025, 12, 31);
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
             "NATUREZASALDO, VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (1, 1, ?, 'LN', ?, ?, ?, ?, 2, ?)",
             {moeda, conta, d, natureza, Decimal::FromText(QString::fromLatin1(valor)), QDateTime(d, QTime(8, 0))});
        // The two rows belong together through company, establishment, currency, type and account.
        // The first holds the date and nature, the second holds the cost centre and the part
        // allotted to it, so neither is enough alone.
        Exec("insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, CODIGOCENTROCUSTO, "
             "VALORSALDOGER, ORIGEMDADO) values (1, 1, ?, 'LN', ?, ?, ?, 2)",
             {moeda, conta, centro, Decimal::FromText(QString::fromLatin1(valor))});
    }
    void Zeramento(const QDate& data, qint64 centro, qint64 conta, int natureza, const char* valor)
    {
        // A closing is kept apart from the entries and has no entry key. The ledger shows it with
        // sequence 0 and the history "Zeramento Gerencial".
        Exec("insert into ZERAMENTOGER (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER, "
             "VALORZERAGER, ORIGEMDADO) values (1, 1, ?, ?, ?, ?, ?, 1)",
             {data, centro, conta, natureza, Decimal::FromText(QString::fromLatin1(valor))});
    }
    Razao Novo(const Params& params)
    {
        // Builds the ledger with its parameters but does not run it, for tests that call the exit
        // handlers or run it through the process helper. The caller owns the result.
        Razao dp(Nutilform::CriarDMNovo<TVornDPConsultaRazaoGer>(QStringLiteral("TVornDPConsultaRazaoGer")));
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/03/2026"));
        pq.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/03/2026"));
        // Applied after the defaults, so a test can override the company or the dates as well as
        // add filters.
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        return dp;
    }
    Razao Rodar(const Params& params)
    {
        // Calls the query directly. The test of the user's filter goes through ExecutarProcesso
        // instead, because it also checks the notice that filters are active.
        Razao dp = Novo(params);
        dp->Executar();
        return dp;
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST_F(ConsultaRazaoGer, CentroDeCustoPorConta)
{
    // Centre 210 starts at 100C: 30D leaves 70C, 50D leaves 20C and the closing of 50C returns it
    // to 70C. Account 32 inside it goes 0, 50D, then 0,00C. The closing comes after the account's
    // own final balance yet moves both levels, and its contra column shows the outer group, here
    // 210.
    auto dp = Rodar({{"pTipoMesclarPlano", "1"}});
    EXPECT_EQ(Linhas(*dp->nClientDataSet),
              "1|||Centro de Custo: 110 - 1.01   PRODUCAO|||\n"
              "3|28/02/26||Saldo anterior...|||40,00D\n"
              "2|||  Conta: 111 - 1.1.01   CAIXA|||\n"
              "3|28/02/26||  Saldo anterior...|||40,00D\n"
              "|31/12/25|0|||0,00D|40,00D\n"
              "5|31/12/25||  Saldo atual...|||40,00D\n"
              "5|31/03/26||Saldo atual...|||40,00D\n"
              "4||||||\n"
              "1|||Centro de Custo: 210 - 2.01   VENDAS|||\n"
              "3|28/02/26||Saldo anterior...|||100,00C\n"
              "2|||  Conta: 31 - 3.1   RECEITAS|||\n"
              "3|28/02/26||  Saldo anterior...|||100,00C\n"
              "|10/03/26|2||111|30,00D|70,00C\n"
              "5|10/03/26||  Saldo atual...|||70,00C\n"
              "4||||||\n"
              "2|||  Conta: 32 - 3.2   DESPESAS|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00C\n"
              "|12/03/26|3||111|50,00D|50,00D\n"
              "5|12/03/26||  Saldo atual...|||50,00D\n"
              "|31/03/26|0|Zeramento Gerencial|210|50,00C|0,00C\n"
              "5|31/03/26||Saldo atual...|||70,00C");
}

TEST_F(ConsultaRazaoGer, ContaPorCentroDeCusto)
{
    // The same movements with the levels swapped. Accounts follow their classification, not their
    // number, so 111 "1.1.01" comes before 31 "3.1". Account 32 is now the outer group and ends at
    // zero (50D against 50C), and the contra column of the closing shows 32.
    auto dp = Rodar({{"pTipoMesclarPlano", "2"}});
    EXPECT_EQ(Linhas(*dp->nClientDataSet),
              "1|||Conta: 111 - 1.1.01   CAIXA|||\n"
              "3|28/02/26||Saldo anterior...|||40,00D\n"
              "2|||  Centro de Custo: 110 - 1.01   PRODUCAO|||\n"
              "3|28/02/26||  Saldo anterior...|||40,00D\n"
              "|31/12/25|0|||0,00D|40,00D\n"
              "5|31/12/25||  Saldo atual...|||40,00D\n"
              "5|31/03/26||Saldo atual...|||40,00D\n"
              "4||||||\n"
              "1|||Conta: 31 - 3.1   RECEITAS|||\n"
              "3|28/02/26||Saldo anterior...|||100,00C\n"
              "2|||  Centro de Custo: 210 - 2.01   VENDAS|||\n"
              "3|28/02/26||  Saldo anterior...|||100,00C\n"
              "|10/03/26|2||111|30,00D|70,00C\n"
              "5|10/03/26||  Saldo atual...|||70,00C\n"
              "5|31/03/26||Saldo atual...|||70,00C\n"
              "4||||||\n"
              "1|||Conta: 32 - 3.2   DESPESAS|||\n"
              "3|28/02/26||Saldo anterior...|||0,00C\n"
              "2|||  Centro de Custo: 210 - 2.01   VENDAS|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00C\n"
              "|12/03/26|3||111|50,00D|50,00D\n"
              "5|12/03/26||  Saldo atual...|||50,00D\n"
              "|31/03/26|0|Zeramento Gerencial|32|50,00C|0,00C\n"
              "5|31/03/26||Saldo atual...|||0,00C");
}

// Keys of the line rows (no kind) of the account 31 / centre 210 and 111 / 110 groups.
TEST_F(ConsultaRazaoGer, OrdemPorSequenciaComAberturaPrimeiro)
{
    // Keys 4 and 5 are posted with their dates reversed, 20/03 before 15/03, so that ordering by
    // date and ordering by key give different results.
    Linha(QDate(2026, 3, 20), 210, 31, 1, "1");   // k4
    Linha(QDate(2026, 3, 15), 210, 31, 1, "1");   // k5
    Linha(QDate(2026, 3, 5), 110, 111, 1, "1");   // k6
    // The order acts inside each group. Opening and k6 form the first group, then account 31 gives
    // 2 5 4 by date or 2 4 5 by key, then k3 and the closing follow. The opening and the closing
    // print as 0 and keep their places in both orders.
    for (auto [ordem, esperado] : {std::pair{"1", "0 6 2 5 4 3 0"}, {"2", "0 6 2 4 5 3 0"}}) {
        auto dp = Rodar({{"pOrdem", QLatin1String(ordem)}});
        TnClientDataSet& r = *dp->nClientDataSet;
        QStringList chaves;
        // Headers, balances and separators have a kind from 1 to 5. A null kind marks a movement
        // line.
        for (r.First(); !r.Eof(); r.Next())
            if (r.FieldByName(QStringLiteral("Ordem"))->IsNull())
                chaves << r.FieldByName(QStringLiteral("Sequencia"))->AsString();
        EXPECT_EQ(chaves.join(u' ').toStdString(), esperado) << ordem;
    }
}

// The filter hides k1 (before the period) and k2: neither is listed nor counted before.
TEST_F(ConsultaRazaoGer, FiltroDoUsuarioNaListaENoSaldoAnterior)
{
    // The window from 01/02 to 10/03 includes its last day, which is the date of k2. The entry k3
    // of 12/03 and the closing of 31/03 fall outside it and stay listed.
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("AA"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("01/02/2026"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("10/03/2026"));
    auto dp = Novo({{"pTipoMesclarPlano", "1"}, {"pCodigoCentroCusto", "210"}});
    // The answer must be queued before the run, because the notice about active filters appears
    // while the process executes.
    m_dialogos->Responder(QStringLiteral("Ok"));
    ExecutarProcesso(*dp, false);
    EXPECT_TRUE(dp->FiltroLctoCtbAtivoNaExecucao());
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSRelatorioFiltrosAtivos());
    // With k1 hidden the balance before drops from 100,00C to 0,00C, and with k2 hidden account 31
    // has no group at all. What remains is 50D against the closing of 50C, which ends at zero.
    EXPECT_EQ(Linhas(*dp->nClientDataSet),
              "1|||Centro de Custo: 210 - 2.01   VENDAS|||\n"
              "3|28/02/26||Saldo anterior...|||0,00C\n"
              "2|||  Conta: 32 - 3.2   DESPESAS|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00C\n"
              "|12/03/26|3||111|50,00D|50,00D\n"
              "5|12/03/26||  Saldo atual...|||50,00D\n"
              "|31/03/26|0|Zeramento Gerencial|210|50,00C|0,00C\n"
              "5|31/03/26||Saldo atual...|||0,00C");
}

// Without a functional option the national opening balance is converted once at the final date
// (40 / 2); the currency's own opening rows are not added to it.
TEST_F(ConsultaRazaoGer, MoedaEstrangeiraConverteAberturaNacionalUmaVez)
{
    // The single quotation is of the final date, 31/03/2026, with a rate of 2, yet the entries of
    // 15/02 and 10/03 are converted too: 100 becomes 50,00C and 30 becomes 15,00D, leaving 35,00C.
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (3, 'EURO')");
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 2, 2)", {QDate(2026, 3, 31)});
    // A decoy in currency 3. If these rows were added to the converted opening, the balance of
    // account 111 would be 1019 and not 20.
    AberturaGer(3, 110, 111, 1, "999");
    auto dp = Rodar({{"pTipoMesclarPlano", "2"}, {"pCodigoMoeda", "3"}, {"pContaCtb", "111;31"}});
    EXPECT_FALSE(dp->GerarSaldoMoedaFuncional());
    EXPECT_EQ(Linhas(*dp->nClientDataSet),
              "1|||Conta: 111 - 1.1.01   CAIXA|||\n"
              "3|28/02/26||Saldo anterior...|||20,00D\n"
              "2|||  Centro de Custo: 110 - 1.01   PRODUCAO|||\n"
              "3|28/02/26||  Saldo anterior...|||20,00D\n"
              "|31/12/25|0|||0,00D|20,00D\n"
              "5|31/12/25||  Saldo atual...|||20,00D\n"
              "5|31/03/26||Saldo atual...|||20,00D\n"
              "4||||||\n"
              "1|||Conta: 31 - 3.1   RECEITAS|||\n"
              "3|28/02/26||Saldo anterior...|||50,00C\n"
              "2|||  Centro de Custo: 210 - 2.01   VENDAS|||\n"
              "3|28/02/26||  Saldo anterior...|||50,00C\n"
              "|10/03/26|2||111|15,00D|35,00C\n"
              "5|10/03/26||  Saldo atual...|||35,00C\n"
              "5|31/03/26||Saldo atual...|||35,00C");
}

TEST_F(ConsultaRazaoGer, FiltrosDaLista)
{
    // The doubled quote is SQL escaping, so k3 stores NF'1. Entry k2 gets NF1 so that a filter
    // which dropped the quote would find the wrong entry.
    Exec("update LCTOCTB set NUMERODCTO = 'NF''1' where CHAVELCTOCTB = 3");
    Exec("update LCTOCTB set NUMERODCTO = 'NF1' where CHAVELCTOCTB = 2");
    struct Caso { const char* nome; Params params; const char* chaves; };
    // The expected keys are 0 for the opening, 2 and 3. The minimum of 40 drops k2 (30) and also
    // the opening, listed with value zero. A minimum and maximum of zero mean no limit. A
    // synthetic code matches its children only with its list flag, and one with no analytic
    // centres yields nothing, not everything. The document filter ignores case, as nf'1 finds
    // NF'1.
    const Caso casos[] = {
        {"documento com aspa como texto", {{"pNumDocumento", "nf'1"}}, "3"},
        {"documento que fecha a aspa", {{"pNumDocumento", "x' or '1'='1"}}, ""},
        {"valor minimo", {{"pValorMin", "40"}}, "3"},
        {"valor minimo e maximo zero sem limite", {{"pValorMin", "0"}, {"pValorMax", "0"}}, "0 2 3"},
        {"centro sintetico sem expansao", {{"pCodigoCentroCusto", "200"}}, ""},
        {"centro sintetico expandido", {{"pCodigoCentroCusto", "200"}, {"pListarCentroSint", "1"}}, "2 3"},
        {"conta sintetica expandida", {{"pContaCtb", "1"}, {"pListarContaSint", "1"}}, "0"},
        {"sintetica sem analiticas", {{"pCodigoCentroCusto", "999"}, {"pListarCentroSint", "1"}}, ""},
        {"complemento", {{"pComplementoHist", "x"}}, ""},
        {"nada", {{"pCodigoCentroCusto", "120"}}, ""},
    };
    for (const Caso& c : casos) {
        auto dp = Rodar(c.params);
        TnClientDataSet& r = *dp->nClientDataSet;
        QStringList chaves;
        // Opening and closing both have a null kind and key 0. The closing is the one with a
        // history, so testing for an empty history keeps it out of the keys.
        for (r.First(); !r.Eof(); r.Next())
            if (r.FieldByName(QStringLiteral("Ordem"))->IsNull() && r.FieldByName(QStringLiteral("Historico"))->AsString().isEmpty())
                chaves << r.FieldByName(QStringLiteral("Sequencia"))->AsString();
        EXPECT_EQ(chaves.join(u' ').toStdString(), c.chaves) << c.nome;
        if (QLatin1String(c.nome) == QLatin1String("nada"))
            EXPECT_EQ(r.RecordCount(), 0) << "no header nor balance rows";
    }
}

TEST_F(ConsultaRazaoGer, ValorMinimoCopiadoAoSair)
{
    // The handlers are called directly, and the parameter passed tells which field is being left.
    // Leaving the minimum fills the still empty maximum with 500, and leaving the maximum with
    // zero clears it, which is how no upper limit is written.
    auto dp = Novo({});
    TnParam& min = dp->npqPowerParam.Param(QStringLiteral("pValorMin"));
    TnParam& max = dp->npqPowerParam.Param(QStringLiteral("pValorMax"));
    min.SetValue(QStringLiteral("500"));
    dp->npqPowerParamParamExit(&min);
    EXPECT_EQ(max.GetAsString(), QStringLiteral("500"));
    max.SetValue(QStringLiteral("0"));
    dp->npqPowerParamParamExit(&max);
    EXPECT_EQ(max.GetAsString(), QString());
}

// Without the configuration of the cost centres odd groups are debit, even ones credit.
TEST_F(ConsultaRazaoGer, SemConfiguracaoDosCentrosDeCusto)
{
    // Centre 210 belongs to group 2, an even one, so it must still come out as credit with no
    // configured nature to read.
    Exec("delete from CFGCENTROCUSTO");
    auto dp = Rodar({{"pTipoMesclarPlano", "1"}, {"pCodigoCentroCusto", "210"}});
    TnClientDataSet& r = *dp->nClientDataSet;
    ASSERT_GT(r.RecordCount(), 2);
    // The first row is the centre's header and the second its balance before, the one checked
    // here.
    r.First();
    r.Next();
    EXPECT_EQ(r.FieldByName(QStringLiteral("Saldo"))->AsString(), QStringLiteral("100,00C"));
}

TEST_F(ConsultaRazaoGer, ResultadoGrandeVaiParaArquivos)
{
    // The full ledger of this grouping has 21 rows, over the limit of 10. The rows then go to
    // three files and the data set is left empty.
    TnExportacaoArquivos::SetLimiteTeste(10);
    auto dp = Rodar({{"pTipoMesclarPlano", "1"}});
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
    const auto& msgs = dp->ListaMensagem().Itens();
    ASSERT_EQ(msgs.size(), 3u);
    ASSERT_TRUE(msgs[1].mensagem.startsWith(QStringLiteral("Arquivos gerados em ")));
    // The prefix checked just above is 20 characters long, and the rest of the message is the
    // folder. The check has to come first, since this path is later deleted with all its contents.
    const QString pasta = msgs[1].mensagem.mid(20);
    // Set as soon as the folder is known, so the files are removed even if the test leaves early.
    auto limpar = qScopeGuard([&] { QDir(pasta).removeRecursively(); });
    EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith(QStringLiteral("Razao_Contas_Gerenciais_"))) << pasta.toStdString();
    EXPECT_EQ(msgs[2].mensagem, QStringLiteral("Número de registros exportados: 21"));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name).join(u' ').toStdString(),
              "exportacao_0001.txt exportacao_0002.txt exportacao_0003.txt");
}

// ---- row actions: the registers opened from a row, their forms scripted

const QString kEmpresaLogada = QStringLiteral(
    "A empresa logada difere da empresa que esta tentando acessar os lançamentos contábeis, favor alterar a Empresa logada.");
// Asked when a split was changed in its register. The action that creates a new entry asks with a
// different text. Tests compare the whole string, so it must match the dialog letter for letter.
const QString kRecalcular = QStringLiteral("Foram efetuadas alterações nos lançamentos, deseja recalcular os Saldos Contábeis?");

// Runs the actions a user starts from a ledger row, with the register forms replaced by a modal
// handler and the dialogs by queued answers. A test runs the ledger, places the cursor on a row,
// scripts the form and queues the answer, and then fires the action. The action reads the current
// row, so the cursor must be set last among the steps that move it.
class AcoesRazaoGer : public ConsultaRazaoGer
{
protected:
    void SetUp() override
    {
        ConsultaRazaoGer::SetUp();
        // A class may already be registered, so just the ones added here are noted and later
        // unregistered. Others keep their registration.
        for (auto info : {TVornDMLctoCtb::InfoClasse(), TVornDMLctoGer::InfoClasse()})
            if (!Nutilform::ClasseRegistrada(info.nome)) {
                Nutilform::nRegisterClass(info);
                m_registradas << info.nome;
            }
        // Must equal the company the ledger runs for, which Novo sets to 1. Otherwise the actions
        // show a message and open nothing.
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    }
    void TearDown() override
    {
        // Checked here so that each test of this fixture fails on a dialog failure without having
        // to ask for it.
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        Nutilform::SetTratadorModal(m_anterior);
        // The ledger is owned by this pointer, so it is released before the remaining data modules
        // are destroyed. The classes are unregistered last, when no instance of them is left.
        m_dp.reset();
        Nutilform::DestruirTodosDM();
        for (const QString& c : m_registradas)
            Nutilform::nUnRegisterClass(c);
        ConsultaRazaoGer::TearDown();
    }
    // The ledger of grouping 1 on the line row of entry `chave` (or of kind `ordem`).
    void Em(int chave, const char* campo = "Sequencia")
    {
        // Leaves the cursor on the first match from the top, which is the row the next action
        // works on. Searching by sequence accepts movement lines alone, while searching by another
        // field such as "Ordem" skips that test. With no match the test fails and the cursor stays
        // at the end.
        TnClientDataSet& r = *m_dp->nClientDataSet;
        for (r.First(); !r.Eof(); r.Next())
            if (r.FieldByName(QLatin1String(campo))->AsString() == QString::number(chave)
                && (QLatin1String(campo) != QLatin1String("Sequencia") || r.FieldByName(QStringLiteral("Ordem"))->IsNull()))
                return;
        ADD_FAILURE() << "no row " << campo << " " << chave;
    }
    void Rodar1() { m_dp = Rodar({{"pTipoMesclarPlano", "1"}}); }
    // The user's steps in a register's form while it is shown; counts the forms shown.
    template<class T> void NoCadastro(std::function<void(T&)> passos)
    {
        // The steps are copied into the handler because it is called later, when the action opens
        // the form. Lambdas given by tests capture their locals by reference, so the action must
        // run while those are in scope. The form is counted before the cast, so one of an
        // unexpected type still counts.
        m_anterior = Nutilform::SetTratadorModal([this, passos](TnDM* dm, Nutilform::TnForm* form) {
            ++m_formularios;
            auto* t = dynamic_cast<T*>(dm);
            EXPECT_TRUE(t && form);
            if (t)
                passos(*t);
            return true;
        });
    }
    Razao m_dp;
    QStringList m_registradas;
    int m_formularios = 0;
    Nutilform::TnTratadorModal m_anterior;
};

TEST_F(AcoesRazaoGer, CabecalhoSaldoOuSeparadorNaoAbrem)
{
    Rodar1();
    // Any data module would be accepted and counted here, so a form of whatever kind makes the
    // count differ from zero.
    NoCadastro<TnDM>([](TnDM&) {});
    TnClientDataSet& r = *m_dp->nClientDataSet;
    int linhas = 0;
    for (r.First(); !r.Eof(); r.Next()) {
        if (r.FieldByName(QStringLiteral("Ordem"))->IsNull())
            continue;
        ++linhas;
        // The actions may move the cursor, so the record number is saved and restored. Without it
        // the loop could skip or repeat rows.
        const int n = r.RecNo();
        m_dp->nDBGridDblClick(nullptr);
        m_dp->actAbrirNovoLctoCtb();
        r.SetRecNo(n);
    }
    // The ledger has 21 rows, of which 4 are movements: the opening, k2, k3 and the closing. The
    // other 17 must not open anything.
    EXPECT_EQ(linhas, 17);
    EXPECT_EQ(m_formularios, 0);
    EXPECT_TRUE(m_dialogos->Transcricao().empty());
}

// As the split is opened: the side's header from the properties the ledger set by name.
TEST_F(AcoesRazaoGer, RateioSemAlteracaoVoltaSemPerguntar)
{
    Rodar1();
    Em(2);
    QStringList visto;
    bool vermelho = true;
    // The values are copied while the form is up, because the register's data module no longer
    // exists once the action returns, as checked below.
    NoCadastro<TVornDMLctoGer>([&](TVornDMLctoGer& dm) {
        for (const char* p : {"pCodigoEmpresa", "pChaveLctoCtb", "pDataLctoCtb", "pContaCtb", "pValorLctoCtb", "pValorLctoGer",
                              "pDiferenca"})
            visto << dm.TextoParam(QLatin1String(p));
        visto << dm.CaptionContaCtb() << QString::number(dm.nClientDataSet->RecordCount());
        vermelho = dm.DiferencaEmVermelho();
    });
    m_dp->nDBGridDblClick(nullptr);
    EXPECT_EQ(m_formularios, 1);
    // Entry 2 debits account 31 with 30 and has a single line of 30 on centre 210. The difference
    // is 0,00, the caption says debit and the split holds one row.
    EXPECT_EQ(visto.join(u'|').toStdString(), "1|2|10/03/2026|31|30,00|30,00|0,00|Débito|1");
    EXPECT_FALSE(vermelho);
    EXPECT_TRUE(m_dialogos->Transcricao().empty());
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoGer"), QStringLiteral("LctoGer")), nullptr);
    // The action passes the entry through the global selection. The keys must be gone afterwards,
    // or they would remain for whatever is opened next.
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CHAVELCTOCTB")));
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CONTACTB")));
}

// An entry of 30 split 20 on 210 and 10 on 120 (key 4), and one of 30 split only 25 (key 5).
TEST_F(AcoesRazaoGer, RateioAlteradoPergunta)
{
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO, INICIOUTILCENTROCUSTO) "
         "values (1, ?, ?, '1', ?)",
         {QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2020, 1, 1)});
    const qint64 k4 = Linha(QDate(2026, 3, 14), 210, 31, 1, "20");
    // Linha gave the entry the value of its line. Raising it to 30 makes room for the second line
    // inserted below, 20 + 10, so this split is complete.
    Exec("update LCTOCTB set VALORLCTOCTB = 30 where CHAVELCTOCTB = ?", {k4});
    Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
         "VALORLCTOGER, ORIGEMDADO) values (1, ?, 1, 120, 31, ?, 10, 2)",
         {k4, QDate(2026, 3, 14)});
    const qint64 k5 = Linha(QDate(2026, 3, 16), 210, 31, 1, "25");
    Exec("update LCTOCTB set VALORLCTOCTB = 30 where CHAVELCTOCTB = ?", {k5});
    struct Caso { const char* nome; int chave; const char* campo; int centroDaLinha; const char* valor; const char* resposta; };
    // The cases share one database, and the second saves its change, so the third starts from
    // entry 2 already moved to centre 110. Each case runs the ledger again for that reason.
    const Caso casos[] = {
        {"valor da linha, Nao", 2, "VALORLCTOGER", 210, "25,00", "Não"},
        {"centro da linha, Sim", 2, "CODIGOCENTROCUSTO", 210, "110", "Sim"},
        {"outra linha do rateio", 4, "VALORLCTOGER", 120, "5,00", "Não"},
    };
    for (const Caso& c : casos) {
        Rodar1();
        // Taken before the cursor is placed, because reading all the rows moves it to the end.
        const std::string antes = Linhas(*m_dp->nClientDataSet);
        Em(c.chave);
        NoCadastro<TVornDMLctoGer>([&](TVornDMLctoGer& dm) {
            TnClientDataSet& ds = *dm.nClientDataSet;
            // A failed assertion inside the lambda leaves just these steps, not the test, which
            // goes on to the checks after the click.
            ASSERT_TRUE(ds.Locate(QStringLiteral("CODIGOCENTROCUSTO"), c.centroDaLinha)) << c.nome;
            if (QLatin1String(c.campo) == QLatin1String("CODIGOCENTROCUSTO")) {
                // the cost centre is part of the line's key: the line goes to another one
                const QString valor = ds.FieldByName(QStringLiteral("VALORLCTOGER"))->AsString();
                // The value was read first because the deleted row takes it along. The appended
                // line keeps the amount, so the total of the split does not change.
                ds.Delete();
                ds.Append();
                ds.FieldByName(QStringLiteral("CODIGOCENTROCUSTO"))->SetText(QLatin1String(c.valor));
                ds.FieldByName(QStringLiteral("VALORLCTOGER"))->SetText(valor);
            } else {
                ds.Edit();
                ds.FieldByName(QLatin1String(c.campo))->SetText(QLatin1String(c.valor));
            }
            ds.Post();
            // Answering yes runs the ledger again from the database, so the change has to be
            // saved. In the other cases it is merely posted to the data set, and that is enough to
            // raise the question.
            if (QLatin1String(c.resposta) == QLatin1String("Sim"))
                EXPECT_EQ(dm.ApplyUpdates(0), 0) << c.nome;
            ds.First();
        });
        m_dialogos->Responder(QString::fromUtf8(c.resposta));
        // The transcript keeps growing over the cases, so one new question is counted against its
        // size before the click.
        const size_t perguntas = m_dialogos->Transcricao().size();
        m_dp->nDBGridDblClick(nullptr);
        ASSERT_EQ(m_dialogos->Transcricao().size(), perguntas + 1) << c.nome;
        EXPECT_EQ(m_dialogos->Transcricao().back().texto, kRecalcular) << c.nome;
        // With no, the ledger on screen must be the very text taken before, even though the split
        // was edited.
        if (QLatin1String(c.resposta) == QLatin1String("Sim"))
            EXPECT_NE(Linhas(*m_dp->nClientDataSet).find("Centro de Custo: 110"), std::string::npos) << "ran again";
        else
            EXPECT_EQ(Linhas(*m_dp->nClientDataSet), antes) << c.nome;
    }
    // a split short of the entry's value shows its difference in red
    Rodar1();
    Em(int(k5));
    QString diferenca;
    bool vermelho = false;
    NoCadastro<TVornDMLctoGer>([&](TVornDMLctoGer& dm) {
        diferenca = dm.TextoParam(QStringLiteral("pDiferenca"));
        vermelho = dm.DiferencaEmVermelho();
    });
    m_dp->nDBGridDblClick(nullptr);
    EXPECT_EQ(diferenca, QStringLiteral("5,00"));
    EXPECT_TRUE(vermelho);
}

TEST_F(AcoesRazaoGer, NovoLancamentoBaseadoNoAtualPerguntaRecalcular)
{
    Rodar1();
    Em(3);
    QString origem;
    bool inserindo = false;
    // The steps only look: the register opens already inserting, with origin "CB". Nothing is
    // posted by them, and the question about recalculating still follows.
    NoCadastro<TVornDMLctoCtb>([&](TVornDMLctoCtb& dm) {
        inserindo = dm.nClientDataSet->State() == dsInsert;
        origem = dm.nClientDataSet->FieldByName(QStringLiteral("CODIGOORIGLCTOCTB"))->AsString();
    });
    m_dialogos->Responder(QStringLiteral("Não"));
    m_dp->actAbrirNovoLctoCtb();
    EXPECT_EQ(m_formularios, 1);
    EXPECT_TRUE(inserindo);
    EXPECT_EQ(origem, QStringLiteral("CB"));
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSCalcSaldosRazaoContasCtb());
}

TEST_F(AcoesRazaoGer, EmpresaDiferenteDaLogadaNaoAbre)
{
    // The ledger still runs for company 1 while the user is logged into 2. Reading is allowed, and
    // it is the two actions that refuse.
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("2"));
    Rodar1();
    Em(2);
    NoCadastro<TnDM>([](TnDM&) {});
    // Each action shows its own message, so an answer is queued per turn and two messages are
    // expected, with no form opened.
    for (auto acao : {&TVornDPConsultaRazaoGer::AbrirLctoGer, &TVornDPConsultaRazaoGer::actAbrirNovoLctoCtb}) {
        m_dialogos->Responder(QStringLiteral("Ok"));
        (m_dp.get()->*acao)();
    }
    EXPECT_EQ(m_formularios, 0);
    ASSERT_EQ(m_dialogos->Transcricao().size(), 2u);
    EXPECT_EQ(m_dialogos->Transcricao()[1].texto, kEmpresaLogada);
}

TEST_F(AcoesRazaoGer, ImpressaoPelosPares)
{
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    // The report service is global. The guard puts the former one back even when an assertion ends
    // the test early.
    auto restaurar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    m_dp = Rodar({{"pTipoMesclarPlano", "2"}, {"pCodigoCentroCusto", "210;110"}});
    Em(3);
    // Cancelling the first dialog must leave no request recorded, so the single request counted
    // later comes from the second call.
    m_dialogos->Responder(QStringLiteral("Cancelar"));
    m_dp->actExibirRelatorioLctoCtb();
    EXPECT_TRUE(gravador->Pedidos.empty());
    m_dialogos->Responder(QStringLiteral("Gráfico"));
    m_dp->actExibirRelatorioLctoCtb();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    const TnPedidoRelatorio& p = gravador->Pedidos.front();
    EXPECT_EQ(p.modelo, QStringLiteral("VornRRRazaoCentroCusto"));
    QStringList pares;
    // The value of this pair is masked and just its presence and position are checked. The other
    // pairs are compared with their values and in order.
    for (const auto& [n, v] : p.pares)
        pares << n + u'=' + (n == QLatin1String("pClientRefer") ? QStringLiteral("#") : v);
    // Filters left blank are still sent, as empty pairs, and the list of centres goes as it was
    // typed, 210 before 110.
    EXPECT_EQ(pares.join(u' ').toStdString(),
              "pDataInicial=01/03/2026 pDataFinal=31/03/2026 pTipoMesclarPlano=2 pCodigoEmpresa=1 pCodigoEstab= "
              "pCodigoCentroCusto=210;110 pContaCtb= pClientRefer=# ReportFor=1 pImpFolhaInicial=1 pTotalDebCred=1 pChaveLcto=1");
    ASSERT_TRUE(p.dados);
    // The report receives all the rows of the ledger, headers and balances included, not just the
    // current one. Printing must not lose the user's place, so the cursor has to be on entry 3
    // again.
    EXPECT_EQ(p.dados->RecordCount(), m_dp->nClientDataSet->RecordCount());
    EXPECT_EQ(m_dp->nClientDataSet->FieldByName(QStringLiteral("Sequencia"))->AsString(), QStringLiteral("3"))
        << "back on the row it was on";
}

} // namespace
