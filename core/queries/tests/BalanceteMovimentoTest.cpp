// Trial balance over two companies: rows by branch relation, the month break (runs, monthly
// fields, opening and closing balances, bands), persons' accounts, the query types' hidden
// columns and captions, a company refused by the engine, the ledger filters, the dataset
// callers without a screen receive, and the balance engine's contract the query relies on.
#include "BancoBalancete.h"

#include "core/queries/VornConsultaBalanceteMovimentoProcessarSaldo_U.h"
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"

#include "host/data/NConfigGrid_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;

// The order is the column order of every expected row written with these fields. The names fit
// only a run without the month break; with it the three middle columns are replaced by monthly
// ones such as DEBITO012026.
const QStringList kValores{"SaldoAnterior", "DEBITO", "CREDITO", "MOVIMENTO", "SaldoAtual"};

// Cuts each row text at its first colon, so "111|0|: A 1.1.01 ..." becomes the key "111|0|" and
// tests can check which rows exist, and in what order, without their values.
QStringList Chaves(TnClientDataSet& ds, const QString& prefixoConta = QString())
{
    QStringList r;
    // The bar is part of the prefix so that account "1" matches "1|0|" but not "11|0|" or
    // "111|0|".
    for (const QString& l : Linhas(ds, {}))
        if (prefixoConta.isEmpty() || l.startsWith(prefixoConta + QLatin1Char('|')))
            r << l.section(QLatin1Char(':'), 0, 0);
    return r;
}

// Picks fields by data type rather than by name, in dataset order. A month break that creates too
// many, too few or misplaced value columns therefore shows up in the returned list.
QStringList CamposValor(TnClientDataSet& ds)
{
    QStringList r;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (ds.Fields(i)->DataType() == ftFMTBcd)
            r << ds.Fields(i)->FieldName();
    return r;
}

// Reads only the direct children of the band: a leaf gives the field it shows, an inner band gives
// its own name. Month bands thus appear as "122025", and need a second call to list their fields.
QStringList Folhas(const TnGridBand* b)
{
    QStringList r;
    for (const auto& f : b->Filhos())
        r << (f->Folha() ? f->Field() : f->Name);
    return r;
}

class Balancete : public BancoBalancete
{
protected:
    // The base fixture runs first, since the entries are posted on top of what it prepares. The
    // expected figures in the tests below are sums of these entries, so changing an amount, date
    // or branch here means recalculating them.
    void SetUp() override
    {
        BancoBalancete::SetUp();
        const QDate d = QDate(2026, 1, 1);
        // The one entry dated before 2026. It gives accounts 111 and 22 their opening balance of
        // 1000 when the period starts in January, and becomes December movement when the period
        // starts in November.
        Lancar(1, QDate(2025, 12, 20), 1, 111, 22, "1000");
        // Arguments run company, date, branch, debited account, credited account, amount: here 111
        // is debited and 31 credited by 100.
        Lancar(1, QDate(2026, 1, 10), 1, 111, 31, "100");
        // The odd amount makes this entry easy to spot if it leaks into a total. The tests expect
        // 111 to show a debit of 100 for the quarter, not 1099, so an entry marked "LF" stays out
        // of the figures.
        Lancar(1, QDate(2026, 1, 15), 1, 111, 31, "999", "LF");
        Lancar(1, QDate(2026, 1, 20), 1, 121, 31, "50");
        // The only posting in branch 2. Because of it account 32 moves in one branch alone, while
        // 112 moves in two: credited here and debited in branch 1 on 14/02. The branch relation
        // test depends on that contrast.
        Lancar(1, QDate(2026, 2, 5), 2, 32, 112, "30");
        Lancar(1, QDate(2026, 2, 14), 1, 112, 211, "200");
        // This entry and the one of 20/03 lie on either side of 10/03, the end date used by the
        // month break test, so one must count there and the other must not.
        Lancar(1, QDate(2026, 3, 5), 1, 33, 111, "70");
        Lancar(1, QDate(2026, 3, 20), 1, 123, 31, "40");
        // Falls on 10/01/2026, the same day, branch and accounts as an entry of company 1. If the
        // companies were mixed, the quarter's debit of 111 in company 1 would read 600 instead of
        // 100.
        Lancar(2, d.addDays(9), 1, 111, 31, "500");
    }
};

// Runs the four branch relations over the same entries. Branch 0 in a key marks the consolidated
// row. Relation 0 gives only that row, 1 only the rows per branch, and 2 both. The synthetic
// accounts 3 and 1 keep a single consolidated row in all four.
TEST_F(Balancete, FiliaisRelacionadasComContaQueMoveuEmUmaFilial)
{
    struct Caso { const char* relacionar; QStringList conta32; QStringList conta112; QStringList sinteticas; };
    const Caso casos[] = {
        {"0", {"32|0|"}, {"112|0|"}, {"3|0|", "1|0|"}},
        {"1", {"32|2|"}, {"112|1|", "112|2|"}, {"3|0|", "1|0|"}},
        {"2", {"32|0|", "32|2|"}, {"112|0|", "112|1|", "112|2|"}, {"3|0|", "1|0|"}},
        // the consolidated analytic row only where the account moved in more than one branch
        {"3", {"32|2|"}, {"112|0|", "112|1|", "112|2|"}, {"3|0|", "1|0|"}},
    };
    for (const Caso& c : casos) {
        auto dp = Rodar({{"pRelacionarEstab", c.relacionar}, {"pDetalharClienteFornecedor", "1"}});
        TnClientDataSet& ds = *dp->RetornaDataSet();
        EXPECT_EQ(Chaves(ds, "32"), c.conta32) << c.relacionar;
        EXPECT_EQ(Chaves(ds, "112"), c.conta112) << c.relacionar;
        QStringList sint;
        // Account 3 is asked for before account 1, so the joined list follows the order written in
        // the cases and not the order of the dataset.
        for (const char* s : {"3", "1"})
            sint << Chaves(ds, QString::fromLatin1(s));
        EXPECT_EQ(sint, c.sinteticas) << c.relacionar;
        // Relation 0 has only the consolidated row, whose branch name is empty: the expected text
        // is that empty value, the separating space and "0". The other relations read the branch 2
        // row, for example "F2 3".
        EXPECT_EQ(Linha(ds, "32|" + QString(c.relacionar == QString("0") ? "0" : "2") + "|", {"Filial", "RelacionarFilial"}),
                  (c.relacionar == QString("0") ? QString(" 0") : QStringLiteral("F2 ") + c.relacionar))
            << c.relacionar;
    }
}

TEST_F(Balancete, UmaLinhaPorContaEmOrdemDeClassificacaoSemContasZeradas)
{
    auto dp = Rodar({{"pDetalharClienteFornecedor", "1"}});
    TnClientDataSet& ds = *dp->RetornaDataSet();
    EXPECT_EQ(Linhas(ds, QStringList{"TipoConta", "ClassifConta"} + kValores).join(u'\n').toStdString(),
              (QStringList{"1|0|: S 1 1000.00 390.00 100.00 290.00 1290.00",
                           "11|0|: S 1.1 1000.00 300.00 100.00 200.00 1200.00",
                           "111|0|: A 1.1.01 1000.00 100.00 70.00 30.00 1030.00",
                           "112|0|: A 1.1.02 0.00 200.00 30.00 170.00 170.00",
                           "12|0|: S 1.2 0.00 90.00 0.00 90.00 90.00",
                           "121|0|: A 1.2.01 0.00 50.00 0.00 50.00 50.00",
                           "123|0|: A 1.2.02 0.00 40.00 0.00 40.00 40.00",
                           "2|0|: S 2 1000.00 0.00 200.00 200.00 1200.00",
                           "21|0|: S 2.1 0.00 0.00 200.00 200.00 200.00",
                           "211|0|: A 2.1.01 0.00 0.00 200.00 200.00 200.00",
                           "22|0|: A 2.2 1000.00 0.00 0.00 0.00 1000.00",
                           "3|0|: S 3 0.00 100.00 190.00 90.00 90.00",
                           "31|0|: A 3.1 0.00 0.00 190.00 190.00 190.00",
                           "32|0|: A 3.2 0.00 30.00 0.00 -30.00 -30.00",
                           "33|0|: A 3.3 0.00 70.00 0.00 -70.00 -70.00"}.join(u'\n').toStdString()));
    EXPECT_EQ(ds.IndexFieldNames(), QStringLiteral("ClassifConta;TipoConta;CodigoConta;CodigoEstab;CodigoCentroCusto"));
    // with pImpSaldoZero 1 every account of the chart is there (122 never moved)
    auto todas = Rodar({{"pImpSaldoZero", "1"}, {"pDetalharClienteFornecedor", "1"}});
    // The 15 rows listed above plus account 122, which has neither balance nor movement and is
    // left out by default.
    EXPECT_EQ(Chaves(*todas->RetornaDataSet()).size(), 16);
    EXPECT_EQ(Chaves(*todas->RetornaDataSet(), "122"), QStringList{"122|0|"});
}

// Uses a period that starts and ends inside a month, so the first and last runs are partial. Three
// runs of three columns, plus the opening and closing balances, give eleven value fields.
TEST_F(Balancete, QuebraPorMesComSaldoDeAberturaEFechamento)
{
    auto dp = Rodar({{"pDataInicial", "15/01/2026"}, {"pDataFinal", "10/03/2026"}, {"pQuebrarMovPeriodo", "1"},
                     {"pDetalharClienteFornecedor", "1"}});
    TnClientDataSet& ds = *dp->RetornaDataSet();
    EXPECT_EQ(CamposValor(ds), (QStringList{"SaldoAnterior", "DEBITO012026", "CREDITO012026", "MOVIMENTO012026",
                                            "DEBITO022026", "CREDITO022026", "MOVIMENTO022026", "DEBITO032026",
                                            "CREDITO032026", "MOVIMENTO032026", "SaldoAtual"}));
    const QStringList campos = CamposValor(ds);
    // opening balance of 15/01 (the entry of 10/01 in it), closing balance of 10/03 (not 20/03)
    EXPECT_EQ(Linha(ds, "111|0|", campos), "1100.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 70.00 -70.00 1030.00");
    // The opening 100.00 is the entry of 10/01, January shows only the 50 of 20/01, and the 40 of
    // 20/03 is past the end: 100 + 50 = 150.
    EXPECT_EQ(Linha(ds, "31|0|", campos), "100.00 0.00 50.00 50.00 0.00 0.00 0.00 0.00 0.00 0.00 150.00");
    // an account first moving in the last run still gets its closing balance
    EXPECT_EQ(Linha(ds, "33|0|", campos), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 70.00 0.00 -70.00 -70.00");
    // The empty text means there is no such row: the only entry of 123 is dated 20/03, after the
    // period, so it has no balance or movement to show.
    EXPECT_EQ(Linha(ds, "123|0|", campos), QString());

    // Each run ends on the last day of its month or at the end of the period, whichever comes
    // first, and the next one begins on the following day, leaving no gap or overlap.
    EXPECT_EQ(TVornConsultaBalanceteMovimentoProcessarSaldo::Periodos(QDate(2026, 1, 15), QDate(2026, 3, 10), true),
              (std::vector<std::pair<QDate, QDate>>{{QDate(2026, 1, 15), QDate(2026, 1, 31)},
                                                    {QDate(2026, 2, 1), QDate(2026, 2, 28)},
                                                    {QDate(2026, 3, 1), QDate(2026, 3, 10)}}));
    // a period ending on the first day of a month keeps that day as its last run
    EXPECT_EQ(TVornConsultaBalanceteMovimentoProcessarSaldo::Periodos(QDate(2024, 1, 20), QDate(2024, 3, 1), true).back(),
              std::make_pair(QDate(2024, 3, 1), QDate(2024, 3, 1)));
    // A period that is exactly one month, here a leap February of 29 days, must stay in one run
    // with no empty run after it.
    EXPECT_EQ(TVornConsultaBalanceteMovimentoProcessarSaldo::Periodos(QDate(2024, 2, 1), QDate(2024, 2, 29), true).size(), 1u);
    // An inverted period gives no runs at all, not a reversed or one-day run.
    EXPECT_TRUE(TVornConsultaBalanceteMovimentoProcessarSaldo::Periodos(QDate(2024, 3, 1), QDate(2024, 2, 1), true).empty());
}

// Crosses a year end on purpose: the month bands must follow the calendar, with 122025 before
// 012026, whereas sorting their names as text would put 012026 first.
TEST_F(Balancete, NovembroAFevereiroQuatroBandasDeMesEDozeCampos)
{
    auto dp = Rodar({{"pDataInicial", "01/11/2025"}, {"pDataFinal", "28/02/2026"}, {"pQuebrarMovPeriodo", "1"}});
    TnClientDataSet& ds = *dp->RetornaDataSet();
    // Four months of three columns make twelve, plus the opening and closing balances.
    EXPECT_EQ(CamposValor(ds).size(), 14);
    const TnGridBands& b = Nutilgrid::GridBands(ds);
    const TnGridBand* usuario = b.Find(QStringLiteral("Usuario"));
    ASSERT_NE(usuario, nullptr);
    EXPECT_EQ(Folhas(usuario), (QStringList{"VazioUm", "112025", "122025", "012026", "022026", "VazioDois"}));
    const TnGridBand* dez = b.Find(QStringLiteral("122025"));
    ASSERT_NE(dez, nullptr);
    EXPECT_EQ(dez->Caption, QStringLiteral("12/2025"));
    EXPECT_EQ(dez->Atributo, abPeriodo);
    // The comparison is case sensitive: band leaves spell the field "Debito122025", while the
    // month break test expects dataset field names in capitals, such as DEBITO012026.
    EXPECT_EQ(Folhas(dez), (QStringList{"Debito122025", "Credito122025", "Movimento122025"}));
    // the 20/12 entry is December's movement, not the opening balance
    EXPECT_EQ(Linha(ds, "22|0|", {"SaldoAnterior", "CREDITO122025", "SaldoAtual"}), "0.00 1000.00 1000.00");
    EXPECT_EQ(Folhas(b.Find(QStringLiteral("Vazio"))),
              (QStringList{"Filial", "CodigoConta", "TipoConta", "ClassifConta", "DescrConta", "CodigoCentroCusto",
                           "DescrCentroCusto"}));
}

// Without the detailing the rows of 121, 211 and 123 disappear, but their parent 12 must stay. The
// option hides the individual accounts, not the level above them.
TEST_F(Balancete, ContasDePessoasSoComDetalhamento)
{
    auto sem = Rodar({});
    for (const char* conta : {"121", "211", "123"})
        EXPECT_TRUE(Chaves(*sem->RetornaDataSet(), QString::fromLatin1(conta)).isEmpty()) << conta;
    EXPECT_EQ(Chaves(*sem->RetornaDataSet(), "12"), QStringList{"12|0|"});
    auto com = Rodar({{"pDetalharClienteFornecedor", "1"}});
    for (const char* conta : {"121", "211", "123"})
        EXPECT_EQ(Chaves(*com->RetornaDataSet(), QString::fromLatin1(conta)).size(), 1) << conta;
}

// Covers each query type with and without the month break, because visibility has to reach the
// monthly columns too and not just the single total ones. All the columns exist in each case; the
// type only changes which are visible.
TEST_F(Balancete, TipoDeConsultaOcultaColunasENomeiaABanda)
{
    struct Caso { const char* tipo; bool debCred; bool movimento; const char* titulo; };
    const Caso casos[] = {
        {"0", true, false, "Balancete - Débito e Crédito"},
        {"1", true, true, "Balancete - Débito, Crédito e Movimento"},
        {"2", false, true, "Balancete - Movimento"},
    };
    for (const Caso& c : casos)
        for (const char* quebra : {"0", "1"}) {
            auto dp = Rodar({{"pTipoConsultaBalancete", c.tipo}, {"pQuebrarMovPeriodo", quebra}});
            TnClientDataSet& ds = *dp->RetornaDataSet();
            // February is the middle run of the default quarter, so the check does not rest on a
            // first or last month. Without the break the suffix is empty and the plain field names
            // are used.
            const QString mes = QString(quebra) == "1" ? QStringLiteral("022026") : QString();
            EXPECT_EQ(ds.FieldByName("DEBITO" + mes)->Visible, c.debCred) << c.tipo << quebra;
            EXPECT_EQ(ds.FieldByName("CREDITO" + mes)->Visible, c.debCred) << c.tipo << quebra;
            EXPECT_EQ(ds.FieldByName("MOVIMENTO" + mes)->Visible, c.movimento) << c.tipo << quebra;
            const TnGridBand* banda = Nutilgrid::GridBands(ds).Find(QStringLiteral("BalanceteMovimento"));
            ASSERT_NE(banda, nullptr);
            EXPECT_EQ(banda->Caption, QString::fromUtf8(c.titulo)) << c.tipo;
            // These columns are present for the program's use and stay hidden whatever the query
            // type or month break.
            for (const char* oculto : {"Filtros", "CodigoEstab", "RelacionarFilial"})
                EXPECT_FALSE(ds.FieldByName(QLatin1String(oculto))->Visible);
        }
    // texts that are not numbers: movement only, no branch relation, yes/no as no
    auto dp = Rodar({});
    // The texts are set after the run and only read back through Parametros, so no query is
    // executed with them.
    for (const char* alias : {"pTipoConsultaBalancete", "pRelacionarEstab", "pQuebrarMovPeriodo", "pImpSaldoZero"})
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QStringLiteral("x"));
    const TnParametroConf p = dp->Parametros(7);
    EXPECT_EQ(p.TipoConsultaBalancete, TnTipoConsultaBalancete::tpConMov);
    EXPECT_EQ(p.RelacionarEstab, 0);
    EXPECT_FALSE(p.QuebrarMovPeriodo);
    EXPECT_FALSE(p.ImprimirContaSemSaldo);
    // The raw text is kept next to the interpreted flag: "x" here, while ImprimirContaSemSaldo
    // reads it as false.
    EXPECT_EQ(p.ImpSaldoZero, QStringLiteral("x"));
    // The company comes from the argument given to Parametros, not from the pCodigoEmpresa
    // parameter.
    EXPECT_EQ(p.CodigoEmpresa, QStringLiteral("7"));
}

// One company's failure must not stop the others. Company 1 adopts IFRS on 01/02/2026, inside the
// default quarter, so the engine refuses it, while company 2 has no such row and runs normally.
TEST_F(Balancete, EmpresaRecusadaPeloMotorFicaComAbaVaziaEAsOutrasRodam)
{
    Con().ExecuteDirect(QStringLiteral("INSERT INTO OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) VALUES (1, :d)"),
                        {{"d", QDate(2026, 2, 1)}});
    ControleOpcaoIFRS().LimparChave();
    auto dp = Rodar({{"pCodigoEmpresa", "2;1"}});
    // A refused company still gets its dataset, so the count is two even though only one has rows.
    ASSERT_EQ(dp->LstCds()->Count(), 2);
    EXPECT_TRUE(dp->LstCds()->Find("1")->IsEmpty());
    EXPECT_EQ(Chaves(*dp->LstCds()->Find("2"), "111"), QStringList{"111|0|"});
    // Only the failure leaves a node in the tree; the company that ran adds none.
    ASSERT_EQ(dp->Tree().Nos().size(), 1u);
    EXPECT_EQ(dp->Tree().Nos()[0].tipo, ntmErro);
    EXPECT_EQ(dp->Tree().Nos()[0].texto,
              QStringLiteral("Encontrado Problema a Executar a Consulta: Períodos Inválidos: Não é possível calcular o "
                             "saldo pois a adoção do IFRS(01/02/2026) foi feita entre os períodos Inicial e Final informados."));
    // the empty tab is still a defined, labelled result
    EXPECT_EQ(dp->LstCds()->Find("1")->FieldByName("SaldoAtual")->DisplayLabel, QStringLiteral("Saldo Atual"));
    // the last company's dataset, the failed one here
    EXPECT_EQ(dp->RetornaDataSet(), dp->LstCds()->Find("2"));
    // With "2;1" requested and company 1 refused, callers without a screen receive company 2's
    // dataset.
    EXPECT_EQ(dp->RetornaDataSet()->Name, QStringLiteral("Cds2"));
}

// Relation 2 is used because it yields both kinds of row. The consolidated row must carry an empty
// pCodigoEstab, not "0", while the row of branch 2 carries "2". The JSON is compared as text, so
// the order of its keys matters too.
TEST_F(Balancete, FiltrosDoRazaoEmJSON)
{
    auto dp = Rodar({{"pRelacionarEstab", "2"}, {"pTipoSaldoCtb", "1"}});
    TnClientDataSet& ds = *dp->RetornaDataSet();
    EXPECT_EQ(Linha(ds, "111|0|", {"Filtros"}),
              QStringLiteral(R"({"pCodigoEmpresa":"1","pCodigoEstab":"","pContaCtb":"111","pDataInicial":"01/01/2026",)"
                             R"("pDataFinal":"31/03/2026","pTipoSaldoCtb":"1"})"));
    EXPECT_EQ(Linha(ds, "112|2|", {"Filtros"}),
              QStringLiteral(R"({"pCodigoEmpresa":"1","pCodigoEstab":"2","pContaCtb":"112","pDataInicial":"01/01/2026",)"
                             R"("pDataFinal":"31/03/2026","pTipoSaldoCtb":"1"})"));
}

// A missing engine class has to become an error line for each company instead of an exception that
// ends the run, and both datasets must still be created.
TEST_F(Balancete, CentroDeCustoSemOMotorGerencialDaALinhaDeErro)
{
    // Precondition: if the cost centre engine were registered in this test program, the expected
    // message would not appear and the checks below would mean nothing.
    ASSERT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TVornDPGerarSaldoGerIndividual")));
    auto dp = Rodar({{"pGerarCentroCusto", "1"}, {"pCodigoEmpresa", "1;2"}});
    ASSERT_EQ(dp->Tree().Nos().size(), 2u);
    for (const auto& no : dp->Tree().Nos())
        EXPECT_EQ(no.texto, QStringLiteral("Encontrado Problema a Executar a Consulta: Classe \"TVornDPGerarSaldoGerIndividual\" "
                                           "não registrada. Verifique se a biblioteca que a contém foi carregada."));
    EXPECT_EQ(dp->LstCds()->Count(), 2);
}

// The header bands depend on the parameters: filtering by branch 2 shows that branch's CNPJ, and
// without a branch filter a different one is shown.
TEST_F(Balancete, CabecalhoEmpresaCnpjPeriodoEUsuario)
{
    auto dp = Rodar({{"pDemonstrarUsuario", "1"}, {"pCodigoEstab", "2"}});
    const TnGridBands& b = Nutilgrid::GridBands(*dp->RetornaDataSet());
    EXPECT_EQ(b.Find("Empresa")->Caption, QStringLiteral("1 - EMPRESA TESTE 1"));
    EXPECT_EQ(b.Find("CNPJ")->Caption, QStringLiteral("CNPJ: 11222333000262"));
    EXPECT_EQ(b.Find("Periodo")->Caption, QStringLiteral("Período: 01/01/2026 a 31/03/2026"));
    EXPECT_EQ(b.Find("Usuario")->Caption, QStringLiteral("ADMIN"));
    EXPECT_EQ(b.Find("Usuario")->Atributo, abInformacao);
    // Without the month break the value fields hang directly from this band, with no month bands
    // and none of the spacers VazioUm and VazioDois.
    EXPECT_EQ(Folhas(b.Find("Usuario")), (QStringList{"SaldoAnterior", "Debito", "Credito", "Movimento", "SaldoAtual"}));
    auto semUsuario = Rodar({});
    // When the user is not to be shown the band remains, since the value columns hang from it, and
    // its caption is two spaces instead of an empty text.
    EXPECT_EQ(Nutilgrid::GridBands(*semUsuario->RetornaDataSet()).Find("Usuario")->Caption, QStringLiteral("  "));
    EXPECT_EQ(Nutilgrid::GridBands(*semUsuario->RetornaDataSet()).Find("CNPJ")->Caption, QStringLiteral("CNPJ: 11222333000181"));
}

// ---- what the query relies on of the balance engine

const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");

// An engine instance is identified by its class and suffix together: asking again for the same
// pair returns the same object, and InstanciaDM looks it up without creating one.
TEST_F(Balancete, MotorMantidoPeloSufixoELiberadoPorDestruirDM)
{
    TnDM* a = Nutilform::CriarDM(kMotor, nullptr, QStringLiteral("ConsultaBalancete"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Nutilform::CriarDM(kMotor, nullptr, QStringLiteral("ConsultaBalancete")), a);
    EXPECT_EQ(Nutilform::InstanciaDM(kMotor, QStringLiteral("ConsultaBalancete")), a);
    // The pointer held in a must not be used after this call; the lookup that follows returns
    // null.
    Nutilform::DestruirDM(kMotor, QStringLiteral("ConsultaBalancete"));
    EXPECT_EQ(Nutilform::InstanciaDM(kMotor, QStringLiteral("ConsultaBalancete")), nullptr);
    // a query releases its engine instance with its last stage
    Rodar({});
    EXPECT_EQ(Nutilform::InstanciaDM(kMotor, QStringLiteral("ConsultaBalancete")), nullptr);
}

// Pins the engine defaults the query builds on. If one of them changes, the query's figures may
// change without any edit to the query itself.
TEST_F(Balancete, MotorDepoisDeLimparParamsINI)
{
    auto* dm = Nutilform::CriarDM<TnDMPowerParam>(kMotor, nullptr, QStringLiteral("ConsultaBalancete"));
    ASSERT_NE(dm, nullptr);
    // Two parameters are moved away from their defaults first, so the check proves a reset and not
    // just untouched values: "50" must return to empty and "1" to "0".
    dm->npqPowerParam.Param(QStringLiteral("pPercentualCotas")).SetValue(QStringLiteral("50"));
    dm->npqPowerParam.Param(QStringLiteral("pIgnorarSaldoAnt")).SetValue(QStringLiteral("1"));
    dm->LimparParamsINI();
    const std::pair<const char*, const char*> esperados[] = {
        {"pTipoSaldoCtb", "0"}, {"pCodigoMoeda", "0"}, {"pRelacionarEstab", "0"}, {"pTipoAgruparData", "0"},
        {"pTotalizarSintetica", "1"}, {"pConsiderarFiltroLctoCtb", "0"}, {"pConsiderarEntraBalanco", "0"},
        {"pListarContasMovimentoZero", "1"}, {"pIgnorarSaldoAnt", "0"}, {"pValidarPeriodoIFRS", "1"},
        {"pListarSinteticasSemAnaliticas", "1"}, {"pGerarMoedaFuncionalEmReais", "0"}, {"pCodigoEmpresa", ""},
        {"pCodigoEstab", ""}, {"pContaCtb", ""}, {"pClassifConta", ""}, {"pDataInicial", ""}, {"pDataFinal", ""},
        {"pCodigoHistCtb", ""}, {"pFiltroOrigemLcto", ""}, {"pPercentualCotas", ""},
    };
    // Values are trimmed before comparing, so a default made only of spaces counts as empty.
    for (const auto& [alias, valor] : esperados)
        EXPECT_EQ(dm->npqPowerParam.Param(QLatin1String(alias)).GetAsString().trimmed(), QLatin1String(valor)) << alias;
    // The instance would otherwise stay alive under this suffix and be handed, with its current
    // parameters, to the next caller of CriarDM.
    Nutilform::DestruirDM(kMotor, QStringLiteral("ConsultaBalancete"));
}

TEST_F(Balancete, ValoresSalvosDoMotorNaoAlcancamAConsulta)
{
    // a user's saved engine values: half the movements, no previous balance
    {
        auto* dm = Nutilform::CriarDM<TnDMPowerParam>(kMotor, nullptr, QStringLiteral("ConsultaBalancete"));
        ASSERT_NE(dm, nullptr);
        dm->npqPowerParam.Param(QStringLiteral("pPercentualCotas")).SetValue(QStringLiteral("50"));
        dm->npqPowerParam.Param(QStringLiteral("pIgnorarSaldoAnt")).SetValue(QStringLiteral("1"));
        dm->SalvarParamsINI();
        // Destroyed before the query runs, so that the query has to create its own engine, which
        // is where saved values could come in, and does not pick up this live one.
        Nutilform::DestruirDM(kMotor, QStringLiteral("ConsultaBalancete"));
    }
    auto dp = Rodar({});
    // The figures are those of an untouched engine. Had the saved values got through, the opening
    // balance of 1000.00 would be gone and the debit would be 50.00.
    EXPECT_EQ(Linha(*dp->RetornaDataSet(), "111|0|", kValores), "1000.00 100.00 70.00 30.00 1030.00");
    auto* dm = Nutilform::CriarDM<TnDMPowerParam>(kMotor, nullptr, QStringLiteral("ConsultaBalancete"));
    // A new instance still loads the saved "50", so the query worked around the user's values
    // without erasing or overwriting them.
    EXPECT_EQ(dm->npqPowerParam.Param(QStringLiteral("pPercentualCotas")).GetAsString(), QStringLiteral("50"));
    // Puts the parameters back to their defaults before the instance is released.
    dm->LimparParamsINI();
    Nutilform::DestruirDM(kMotor, QStringLiteral("ConsultaBalancete"));
}

// One account for each sign case. For 112, (200 - 30) x 1 = 170; for 211, (0 - 200) x -1 = 200;
// for 32, (30 - 0) x -1 = -30. A negative movement therefore means the account moved against the
// nature of its group.
TEST_F(Balancete, MovimentoComOSinalDaNaturezaDoGrupo)
{
    // group 1 debit nature, groups 2 and 3 credit: movement = (debit - credit) x nature
    auto dp = Rodar({{"pDetalharClienteFornecedor", "1"}});
    TnClientDataSet& ds = *dp->RetornaDataSet();
    EXPECT_EQ(Linha(ds, "112|0|", {"DEBITO", "CREDITO", "MOVIMENTO"}), "200.00 30.00 170.00");
    EXPECT_EQ(Linha(ds, "211|0|", {"DEBITO", "CREDITO", "MOVIMENTO"}), "0.00 200.00 200.00");
    EXPECT_EQ(Linha(ds, "32|0|", {"DEBITO", "CREDITO", "MOVIMENTO"}), "30.00 0.00 -30.00");
}

} // namespace
