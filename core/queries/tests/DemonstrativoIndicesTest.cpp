// Financial indices statement on both engines: the parameter refusals, the periods and their
// descriptions for each kind, the sums of dividends and divisors per period (add and subtract,
// the mean balance, periods without divisor, indices without results, deactivated indices) and
// the conversion at the quotation of the range's last day.
#include "BancoBalancete.h"

#include "core/queries/VornDPDemonstrativoIndices_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/Nutilform_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// Company 1, branch 1:
//   10/01/2026  deb 111 (cash)     cred 22 (capital)   200
//   15/02/2026  deb 111            cred 31 (revenue)    25
//   10/03/2026  deb 32 (expenses)  cred 111            100
// Indices:
//   1 "Receita sobre capital" (%, 2 places): + credits of 31 - debits of 32 over the closing of 22
//   2 "Caixa médio" (value, 2 places): mean of the opening and closing of 111 over the closing of 22
//   3 "Despesa sobre receita": debits of 32 over credits of 31 (both only in a quarter or a year)
//   4 "Inativo": deactivated, the same fraction as 2
class Indices : public BancoBalancete
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the entries and index rows below are written into
        // the database it prepares.
        BancoBalancete::SetUp();
        // Lancar takes company, date, branch, debit account, credit account and value. Account 111
        // therefore closes January at 200, February at 225 and March at 125, while 22 stays at 200
        // from 10 January on, the divisor of indices 1 and 2.
        Lancar(1, QDate(2026, 1, 10), 1, 111, 22, "200");
        Lancar(1, QDate(2026, 2, 15), 1, 111, 31, "25");
        Lancar(1, QDate(2026, 3, 10), 1, 32, 111, "100");
        // TIPORESULTADO 2 makes index 1 a percentage and 1 leaves a plain value; ORIGEMDADO 0 is
        // what deactivates index 4. In the sequence rows that follow, balance kind 3 stands for
        // debits, 4 for credits, 5 for the closing balance and 6 for the mean of opening and
        // closing.
        Exec("insert into PLESPINDICE (CODIGOEMPRESA, CODIGOINDICE, DESCRINDICE, TIPORESULTADO, NUMERODECIMAL, OBSERVACAO, "
             "ORIGEMDADO) values (1, 1, 'Receita sobre capital', 2, 2, 'obs 1', 1), (1, 2, 'Caixa médio', 1, 2, null, 1), "
             "(1, 3, 'Despesa sobre receita', 1, 2, null, 1), (1, 4, 'Inativo', 1, 2, null, 0)");
        // index, seq, 2 dividend / 1 divisor, account, balance kind, 1 add / 2 subtract
        Exec("insert into PLESPINDICESEQ (CODIGOEMPRESA, CODIGOINDICE, SEQ, TIPOINDICE, CONTACTB, TIPOSALDO, OPERACAO) values "
             "(1, 1, 1, 1, 22, 5, 1), (1, 1, 2, 2, 31, 4, 1), (1, 1, 3, 2, 32, 3, 2), "
             "(1, 2, 1, 2, 111, 6, 1), (1, 2, 2, 1, 22, 5, 1), "
             "(1, 3, 1, 2, 32, 3, 1), (1, 3, 2, 1, 31, 4, 1), "
             "(1, 4, 1, 2, 111, 6, 1), (1, 4, 2, 1, 22, 5, 1)");
    }
    // Sets company 1 and January to March 2026, then applies the caller's pairs over them, so a
    // case lists just what differs. pAgruparPeriodo is not set here, and the run without it shows
    // that months are the default. A refusal leaves as an exception, so a test that expects one
    // must catch it.
    std::unique_ptr<TVornDPDemonstrativoIndices> Rodar(const Params& params)
    {
        std::unique_ptr<TVornDPDemonstrativoIndices> dp(
            Nutilform::CriarDMNovo<TVornDPDemonstrativoIndices>(QStringLiteral("TVornDPDemonstrativoIndices")));
        // EXPECT rather than ASSERT, because a failing googletest ASSERT does a plain return and
        // so cannot stand in a function that returns a value.
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
        pq.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 3, 31));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        dp->ValidarDado();
        dp->Executar();
        return dp;
    }
};

// "description|period: dividend/divisor=result|..." with the empty periods left out.
QStringList Texto(TVornDPDemonstrativoIndices& dp)
{
    TnClientDataSet& r = *dp.cdsIndices;
    // The periods come from the list the process publishes in its parameters, not from a second
    // calculation, so the texts follow the periods of the run itself.
    const auto* periodos = dp.npqPowerParam.Objeto<QList<QDate>>(QStringLiteral("LstPeriodos"));
    QStringList linhas;
    for (r.First(); !r.Eof(); r.Next()) {
        QStringList v{r.FieldByName(QStringLiteral("DescrIndice"))->AsString()};
        for (const QDate& p : *periodos) {
            // ChavePeriodo turns the date of a period into the prefix of its three columns: 1
            // February 2026 gives 01022026, hence 01022026Dividendo, 01022026Divisor and
            // 01022026Resultado.
            const QString d = TVornDemonstrativoIndicesCalc::ChavePeriodo(p);
            // The result column alone decides whether a period is empty: a null is dropped,
            // whereas a result of zero would still be printed.
            TField* res = r.FieldByName(d + QStringLiteral("Resultado"));
            if (res->IsNull())
                continue;
            // Dividend and divisor are fixed at two places but the result is not, which is why the
            // expected texts have 100.00/200.00=0.5 and not 0.50.
            v << QStringLiteral("%1: %2/%3=%4")
                     .arg(res->DisplayLabel, r.FieldByName(d + QStringLiteral("Dividendo"))->AsDecimal().ToString(2),
                          r.FieldByName(d + QStringLiteral("Divisor"))->AsDecimal().ToString(2), res->AsDecimal().ToString());
        }
        linhas << v.join(u'|');
    }
    return linhas;
}

TEST_F(Indices, ParametrosRecusados)
{
    struct Caso { const char* nome; Params params; const char* alias; const char* mensagem; };
    // The half-year ending in March sets nothing but the grouping: 1 January is a valid start, and
    // the default end of 31 March is what gets refused. A year starting on 1 February and one
    // starting on 2 January have different messages, since the first misses the month and the
    // second the day.
    const Caso casos[] = {
        {"empresa 0", {{"pCodigoEmpresa", "0"}}, "pCodigoEmpresa", "Valor inválido para código da empresa!"},
        {"início depois do fim", {{"pDataInicial", "01/04/2026"}, {"pDataFinal", "31/03/2026"}}, "pDataFinal",
         "A data inicial não pode ser maior que a final."},
        {"trimestre de fevereiro", {{"pAgruparPeriodo", "3"}, {"pDataInicial", "01/02/2026"}}, "pDataInicial",
         "Competência inicial inválida para períodos trimestrais!"},
        {"trimestre até abril", {{"pAgruparPeriodo", "3"}, {"pDataFinal", "30/04/2026"}}, "pDataFinal",
         "Competência final inválida para períodos trimestrais!"},
        {"semestre de abril", {{"pAgruparPeriodo", "4"}, {"pDataInicial", "01/04/2026"}, {"pDataFinal", "30/06/2026"}},
         "pDataInicial", "Competência inicial inválida para períodos semestrais!"},
        {"semestre até março", {{"pAgruparPeriodo", "4"}}, "pDataFinal", "Competência final inválida para períodos semestrais!"},
        {"ano de fevereiro", {{"pAgruparPeriodo", "5"}, {"pDataInicial", "01/02/2026"}}, "pDataInicial",
         "A competência inicial deve correponder ao primeiro dia e mês do ano!"},
        {"mês do dia 2", {{"pDataInicial", "02/01/2026"}}, "pDataInicial",
         "Competência inicial inválida. O dia informado na competência deve corresponder ao primeiro dia do mês!"},
        {"ano do dia 2", {{"pAgruparPeriodo", "5"}, {"pDataInicial", "02/01/2026"}, {"pDataFinal", "31/12/2026"}},
         "pDataInicial", "Competência inicial inválida. O dia informado na competência deve corresponder ao primeiro dia do mês!"},
        {"mês até o dia 30", {{"pDataFinal", "30/03/2026"}}, "pDataFinal",
         "Competência final inválida. O dia informado na competência deve corresponder ao último dia do mês!"},
    };
    for (const Caso& c : casos) {
        // Reaching ADD_FAILURE means that nothing was thrown. An exception of another type is not
        // caught here and still fails the test, as googletest reports what escapes a test body.
        try {
            Rodar(c.params);
            ADD_FAILURE() << c.nome;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), QLatin1String(c.alias)) << c.nome;
            EXPECT_EQ(e.Message().toStdString(), c.mensagem) << c.nome;
        }
    }
    // days are free when daily
    EXPECT_NO_THROW(Rodar({{"pAgruparPeriodo", "1"}, {"pDataInicial", "02/01/2026"}, {"pDataFinal", "30/01/2026"}}));
}

TEST_F(Indices, PeriodosEDescricoes)
{
    // agrupar runs from 1 to 5: days, months, quarters, half-years and years. A member may be
    // called final because C++ gives that word a special meaning only in certain positions.
    struct Caso { const char* agrupar; const char* inicial; const char* final; QStringList descricoes; };
    // A last year cut short by the range is described by its final month: an end of 30/06/2026
    // gives Junho/2026, whereas 31/12/2026 gives 2026. The daily case crosses the end of a month,
    // so 31/01 must be followed by 01/02.
    const Caso casos[] = {
        {"1", "30/01/2026", "01/02/2026", {"30/01/2026", "31/01/2026", "01/02/2026"}},
        {"2", "01/01/2026", "31/03/2026", {"Janeiro 2026", "Fevereiro 2026", "Março 2026"}},
        {"3", "01/01/2026", "30/06/2026", {"1º Trimestre 2026", "2º Trimestre 2026"}},
        {"4", "01/01/2026", "31/12/2026", {"1º Semestre 2026", "2º Semestre 2026"}},
        {"5", "01/01/2025", "30/06/2026", {"2025", "Junho/2026"}},
        {"5", "01/01/2025", "31/12/2026", {"2025", "2026"}},
    };
    for (const Caso& c : casos) {
        auto dp = Rodar({{"pAgruparPeriodo", c.agrupar}, {"pDataInicial", c.inicial}, {"pDataFinal", c.final}});
        const auto* periodos = dp->npqPowerParam.Objeto<QList<QDate>>(QStringLiteral("LstPeriodos"));
        // Stops the test if no list was published, because the loop below dereferences the
        // pointer.
        ASSERT_TRUE(periodos);
        QStringList descricoes;
        for (const QDate& p : *periodos)
            descricoes << dp->cdsIndices->FieldByName(TVornDemonstrativoIndicesCalc::ChavePeriodo(p) + QStringLiteral("Resultado"))
                              ->DisplayLabel;
        EXPECT_EQ(descricoes, c.descricoes) << c.agrupar << c.inicial;
    }
}

// An index without a result in the whole range has no line at all, as index 1 in the daily case.
// On 9 January account 22 is still zero, so that day has no divisor and is missing from the daily
// texts.
TEST_F(Indices, SomasPorPeriodo)
{
    struct Caso { const char* nome; Params params; QStringList linhas; };
    // The mean of 111 in February is (200 + 225) / 2 = 212.50, and 212.50 / 200 = 1.0625 shows as
    // 1.06. In March 0.875 becomes 0.88 and in the second quarter 0.625 becomes 0.63, so a half
    // rounds up. Index 1 in the first quarter is 25 - 100 = -75 over 200, or -37.5 percent.
    const Caso casos[] = {
        // Jan: revenue 0 over 200 gives no value for index 1; index 3 has no month with both sides
        {"mensal", {},
         {"Receita sobre capital|Fevereiro 2026: 25.00/200.00=12.5|Março 2026: -100.00/200.00=-50",
          "Caixa médio|Janeiro 2026: 100.00/200.00=0.5|Fevereiro 2026: 212.50/200.00=1.06|Março 2026: 175.00/200.00=0.88"}},
        {"diário", {{"pAgruparPeriodo", "1"}, {"pDataInicial", "09/01/2026"}, {"pDataFinal", "11/01/2026"}},
         {"Caixa médio|10/01/2026: 100.00/200.00=0.5|11/01/2026: 200.00/200.00=1"}},
        {"trimestral", {{"pAgruparPeriodo", "3"}, {"pDataFinal", "30/06/2026"}},
         {"Receita sobre capital|1º Trimestre 2026: -75.00/200.00=-37.5",
          "Caixa médio|1º Trimestre 2026: 62.50/200.00=0.31|2º Trimestre 2026: 125.00/200.00=0.63",
          "Despesa sobre receita|1º Trimestre 2026: 100.00/25.00=4"}},
        {"anual até junho", {{"pAgruparPeriodo", "5"}, {"pDataInicial", "01/01/2025"}, {"pDataFinal", "30/06/2026"}},
         {"Receita sobre capital|Junho/2026: -75.00/200.00=-37.5", "Caixa médio|Junho/2026: 62.50/200.00=0.31",
          "Despesa sobre receita|Junho/2026: 100.00/25.00=4"}},
        // the deactivated index is left out though selected
        {"seleção com inativo", {{"pCodigoIndice", "2;4"}},
         {"Caixa médio|Janeiro 2026: 100.00/200.00=0.5|Fevereiro 2026: 212.50/200.00=1.06|Março 2026: 175.00/200.00=0.88"}},
        {"outra filial", {{"pCodigoEstab", "2"}}, {}},
    };
    for (const Caso& c : casos) {
        auto dp = Rodar(c.params);
        // Joining the lines makes one comparison cover their number and order as well as their
        // text.
        EXPECT_EQ(Texto(*dp).join(u'\n').toStdString(), c.linhas.join(u'\n').toStdString()) << c.nome;
    }
}

TEST_F(Indices, ConvertidoNaCotacaoDoUltimoDia)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (3, 'EURO')");
    // Both quotations fall inside the range, but January's 100/200 and February's 212.50/200 are
    // alike divided by the 2 of 31 March. The ratio stays the same under any rate, so the dividend
    // and divisor are what prove which quotation was used.
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 4, 4), (3, ?, 2, 2)",
         {QDate(2026, 2, 28), QDate(2026, 3, 31)});
    auto dp = Rodar({{"pCodigoMoeda", "3"}, {"pCodigoIndice", "2"}});
    EXPECT_EQ(Texto(*dp),
              QStringList({"Caixa médio|Janeiro 2026: 50.00/100.00=0.5|Fevereiro 2026: 106.25/100.00=1.06|"
                           "Março 2026: 87.50/100.00=0.88"}));
}

TEST_F(Indices, MenuResultadoPublicadoEFormulario)
{
    auto dp = Rodar({});
    TnActionList lista;
    dp->GerarPrincAction(lista, {});
    TnAction* acao = lista.Find(QStringLiteral("actTVornDPDemonstrativoIndices"));
    ASSERT_TRUE(acao);
    EXPECT_EQ(acao->Category, QStringLiteral("03 Consultas"));
    EXPECT_EQ(acao->Caption, QStringLiteral("Demonstração dos Índices"));
    EXPECT_EQ(acao->Index, 130);
    EXPECT_EQ(dp->GetFormClass(), QStringLiteral("TVornFPDemonstrativoIndices"));
    TnClientDataSet& r = *dp->cdsIndices;
    // Four fixed columns come first, followed by dividend, divisor and result of the first period,
    // January.
    EXPECT_EQ(r.FieldNames().mid(0, 7), QStringList({"CodigoIndice", "DescrIndice", "Observacao", "TipoResult", "01012026Dividendo",
                                                     "01012026Divisor", "01012026Resultado"}));
    EXPECT_EQ(r.FieldByName(QStringLiteral("DescrIndice"))->DisplayLabel, QStringLiteral("Índices"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("01022026Resultado"))->DisplayFormat, QStringLiteral("##,##0.00"));
    // Locate moves the cursor to index 1, and the two reads below depend on that position.
    ASSERT_TRUE(r.Locate(QStringLiteral("CodigoIndice"), 1));
    EXPECT_EQ(r.FieldByName(QStringLiteral("TipoResult"))->AsInteger(), 2);
    EXPECT_EQ(r.FieldByName(QStringLiteral("Observacao"))->AsString(), QStringLiteral("obs 1"));
    // Compares addresses: the published object must be the same dataset, not a copy of it.
    EXPECT_EQ(dp->npqPowerParam.Objeto<TnClientDataSet>(QStringLiteral("cdsIndices")), dp->cdsIndices.get());
    // a second run replaces the result and its periods
    dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/01/2026"));
    // The range now ends in January, so one period must remain and the February columns of the
    // first run must be gone.
    dp->ValidarDado();
    dp->Executar();
    EXPECT_EQ(dp->npqPowerParam.Objeto<QList<QDate>>(QStringLiteral("LstPeriodos"))->size(), 1);
    EXPECT_FALSE(dp->cdsIndices->FindField(QStringLiteral("01022026Resultado")));
}

} // namespace
