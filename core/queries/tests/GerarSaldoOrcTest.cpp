// Accounting budget against realised movement on both engines: the percentage and balance by a
// table of accounts, synthetic totals, two budget types, budgets without a realised row or in
// another currency, related branches, an account signed against its group, the quotation
// fallback and its refusal, and the engine's saved parameters kept out of the run.
#include "OrcamentoTeste.h"

#include "host/data/Field_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <gtest/gtest.h>

namespace {

using namespace OrcamentoTeste;

// January 2026, branch 1 (accounts of group 1 move by debit, the others by credit):
//   111 Caixa  budget 200, debit 150      121 Cliente 121  budget -200, credit 150
//   112 Bancos budget 300, debit 100      122 Cliente 122  budget    0, debit 10
//   123 Pessoa budget  10, no movement    211 Fornecedor   budget    0, no movement
// the counterpart of every entry is 22 (Capital).
class GerarSaldoOrc : public OrcamentoTest
{
protected:
    void SetUp() override
    {
        OrcamentoTest::SetUp();
        // The first element spells out std::pair to fix the type the other braces convert to. Ctb
        // takes the branch first and the budget type second. The zero budgets of 122 and 211 are
        // written as rows too, so these accounts are budgeted at zero rather than not budgeted.
        for (auto [conta, valor] : {std::pair{111, "200"}, {112, "300"}, {121, "-200"}, {122, "0"}, {123, "10"}, {211, "0"}})
            Ctb(1, 1, 0, conta, jan, valor);
        Lancar(1, QDate(2026, 1, 5), 1, 111, 22, QStringLiteral("150"));
        Lancar(1, QDate(2026, 1, 6), 1, 112, 22, QStringLiteral("100"));
        // This entry credits 121, an account that moves by debit, so its realised value is -150
        // against a budget of -200.
        Lancar(1, QDate(2026, 1, 7), 1, 22, 121, QStringLiteral("150"));
        Lancar(1, QDate(2026, 1, 8), 1, 122, 22, QStringLiteral("10"));
    }
    // Runs budget type 1 for January 2026, with full dates as DD/MM/YYYY. The caller's pairs come
    // last and override these values, and the returned pointer must be kept while its dataset is
    // read.
    std::unique_ptr<TnDMPowerParam> Rodar(const std::vector<std::pair<const char*, QString>>& params = {})
    {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoOrc")));
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pTipoOrcamento")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataOrcamento")).SetValue(QStringLiteral("01/01/2026"));
        pq.Param(QStringLiteral("pDataRealizadoInicial")).SetValue(QStringLiteral("01/01/2026"));
        pq.Param(QStringLiteral("pDataRealizadoFinal")).SetValue(QStringLiteral("31/01/2026"));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        dp->Executar();
        return dp;
    }
    // "type|account|branch: budget realised balance percentage" of every row in index order.
    static QStringList Resultado(TnClientDataSet& ds)
    {
        QStringList r;
        auto t = [&ds](const char* c) { return ds.FieldByName(QLatin1String(c))->AsString(); };
        auto d = [&ds](const char* c) { return ds.FieldByName(QLatin1String(c))->AsDecimal().ToString(2); };
        for (ds.First(); !ds.Eof(); ds.Next())
            r << QStringLiteral("%1|%2|%3: %4 %5 %6 %7")
                     .arg(t("CODIGOTIPOORCAM"), t("CONTACTB"), t("CODIGOESTAB"), d("VALORORCADO"), d("VALORREALIZADO"), d("SALDO"),
                          d("PERCENTUAL"));
        return r;
    }
    static QString Linha(TnClientDataSet& ds, const QString& prefixo)
    {
        // The colon after the prefix closes the branch number, so branch 1 cannot match branch 10;
        // the 2 in the cut skips the colon and the space. A missing row gives an empty string.
        for (const QString& l : Resultado(ds))
            if (l.startsWith(prefixo + QStringLiteral(": ")))
                return l.mid(prefixo.size() + 2);
        return QString();
    }
};

TEST_F(GerarSaldoOrc, PercentualESaldoPorContaESinteticas)
{
    auto dp = Rodar();
    TnClientDataSet& ds = *dp->nClientDataSet;
    struct Caso { const char* chave; const char* esperado; };
    // The percentage is realised over budget, 150 / 200 = 75, but with a negative budget it is
    // turned round: 121 has -200 / -150 = 133.33 and account 12 has -190 / -140 = 135.71. Movement
    // against a zero budget counts as 100, as in 122, and zero against zero as 0.
    const Caso casos[] = {
        {"1|111|0", "200.00 150.00 -50.00 75.00"},    {"1|112|0", "300.00 100.00 -200.00 33.33"},
        {"1|121|0", "-200.00 -150.00 50.00 133.33"},  {"1|122|0", "0.00 10.00 10.00 100.00"},
        {"1|123|0", "10.00 0.00 -10.00 0.00"},        {"1|211|0", "0.00 0.00 0.00 0.00"},
        // synthetic accounts total the budgets beneath them
        {"1|11|0", "500.00 250.00 -250.00 50.00"},    {"1|12|0", "-190.00 -140.00 50.00 135.71"},
        {"1|1|0", "310.00 110.00 -200.00 35.48"},     {"1|21|0", "0.00 0.00 0.00 0.00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Linha(ds, QLatin1String(c.chave)), QLatin1String(c.esperado)) << c.chave << "\n"
                                                                                << Resultado(ds).join(u'\n').toStdString();
    // Nothing was converted in this run, so the flag for an older quotation must stay at 0.
    EXPECT_EQ(dp->npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).GetAsString(), QStringLiteral("0"));
}

TEST_F(GerarSaldoOrc, DoisTiposListamCadaLinhaRealizadaDuasVezesComSeuOrcamento)
{
    // Type 2 budgets 111 alone. Account 11 then has a budget of 50 but still the whole movement of
    // 250, hence a balance of 200 and 500 percent.
    Ctb(1, 2, 0, 111, jan, "50");
    auto dp = Rodar({{"pTipoOrcamento", "1;2"}});
    TnClientDataSet& ds = *dp->nClientDataSet;
    QStringList tipo1, tipo2;
    // Strips the type in front and the figures behind, which leaves account and branch, so that
    // the two types can be compared row by row and in order.
    for (const QString& l : Resultado(ds))
        (l.startsWith(QStringLiteral("1|")) ? tipo1 : tipo2) << l.section(u'|', 1).section(u':', 0, 0);
    // Without this check two empty lists would pass as equal.
    EXPECT_FALSE(tipo1.isEmpty());
    EXPECT_EQ(tipo1, tipo2);
    EXPECT_EQ(Linha(ds, QStringLiteral("2|111|0")), QStringLiteral("50.00 150.00 100.00 300.00"));
    EXPECT_EQ(Linha(ds, QStringLiteral("2|11|0")), QStringLiteral("50.00 250.00 200.00 500.00"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|111|0")), QStringLiteral("200.00 150.00 -50.00 75.00"));
}

TEST_F(GerarSaldoOrc, OrcamentoSemLinhaRealizadaNaoApareceNemTotaliza)
{
    // 113 is budgeted but is no account of the chart: the engine gives it no row
    Ctb(1, 1, 0, 113, jan, "1000");
    auto dp = Rodar();
    TnClientDataSet& ds = *dp->nClientDataSet;
    EXPECT_TRUE(Linha(ds, QStringLiteral("1|113|0")).isEmpty());
    // The total of 11 stays at 200 + 300 = 500; it would be 1500 if the budget of 113 were added
    // without a row of its own.
    EXPECT_EQ(Linha(ds, QStringLiteral("1|11|0")), QStringLiteral("500.00 250.00 -250.00 50.00"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|1|0")), QStringLiteral("310.00 110.00 -200.00 35.48"));
}

TEST_F(GerarSaldoOrc, SemOrcamentoNaMoedaOResultadoFicaVazio)
{
    // Moves all budgets to currency 5 while the run asks for no currency, so none matches. The
    // January entries are still there, yet they produce no rows without a budget.
    Exec("update ORCAMENTOCTB set CODIGOMOEDA = 5");
    auto dp = Rodar();
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
}

TEST_F(GerarSaldoOrc, FiliaisRelacionadasSomamNaFilialENaLinhaDeTodas)
{
    // Branch 2 gets a budget of 40 and a movement of 20 on 111. The row over all branches must
    // then show 200 + 40 = 240 and 150 + 20 = 170, or 70.83 percent, and account 11 must show 540
    // and 270.
    Ctb(2, 1, 0, 111, jan, "40");
    Lancar(1, QDate(2026, 1, 9), 2, 111, 22, QStringLiteral("20"));
    auto dp = Rodar({{"pRelacionarEstab", "1"}});
    TnClientDataSet& ds = *dp->nClientDataSet;
    EXPECT_EQ(Linha(ds, QStringLiteral("1|111|2")), QStringLiteral("40.00 20.00 -20.00 50.00"))
        << Resultado(ds).join(u'\n').toStdString();
    EXPECT_EQ(Linha(ds, QStringLiteral("1|111|1")), QStringLiteral("200.00 150.00 -50.00 75.00"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|111|0")), QStringLiteral("240.00 170.00 -70.00 70.83"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|11|2")), QStringLiteral("40.00 20.00 -20.00 50.00"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|11|0")), QStringLiteral("540.00 270.00 -270.00 50.00"));
    // The expected alias is read from the table instead of being written as a literal, so the
    // check follows whatever the fixture stored.
    const QString apelido = Nutilproduto::PegarValor(
        QStringLiteral("select APELIDOESTAB from ESTAB where CODIGOEMPRESA = 1 and CODIGOESTAB = 2")).toString().trimmed();
    for (ds.First(); !ds.Eof(); ds.Next())
        EXPECT_EQ(ds.FieldByName(QStringLiteral("APELIDOESTAB"))->AsString(),
                  ds.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger() == 2 ? apelido : ds.FieldByName(QStringLiteral("APELIDOESTAB"))->AsString());
}

TEST_F(GerarSaldoOrc, ContaDeNaturezaDiferenteDoGrupoTemOrcamentoNegado)
{
    // Group 1 is of debit nature, so -1 sets 111 against its group and 1 leaves 112 in line with
    // it.
    Exec("update PLANOESPEC set NATURSALDO = -1 where CODIGOEMPRESA = 1 and CONTACTB = 111");
    Exec("update PLANOESPEC set NATURSALDO = 1 where CODIGOEMPRESA = 1 and CONTACTB = 112");
    auto dp = Rodar();
    TnClientDataSet& ds = *dp->nClientDataSet;
    // The budget of 200 turns into -200 while the realised 150 keeps its sign, so the balance is
    // 150 + 200 = 350 and the percentage, turned round for a negative budget, is -200 / 150 =
    // -133.33. Account 11 adds the negated value: -200 + 300 = 100, with 250 realised.
    EXPECT_EQ(Linha(ds, QStringLiteral("1|111|0")), QStringLiteral("-200.00 150.00 350.00 -133.33"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|112|0")), QStringLiteral("300.00 100.00 -200.00 33.33"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|11|0")), QStringLiteral("100.00 250.00 150.00 250.00"));
    // without the chart's configuration group 1 is of debit nature all the same
    Exec("delete from CFGPLANOESPECPESSOA where CODIGOEMPRESA = 1");
    Exec("delete from CFGPLANOESPEC where CODIGOEMPRESA = 1");
    auto semCfg = Rodar();
    EXPECT_EQ(Linha(*semCfg->nClientDataSet, QStringLiteral("1|111|0")), QStringLiteral("-200.00 150.00 350.00 -133.33"));
}

TEST_F(GerarSaldoOrc, CotacaoAnteriorUsadaEMarcadaSemNenhumaRecusa)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA, TIPOCOTACAO) values (5, 'DOLAR', 1)");
    // This budget of 100 in currency 5 stands beside the 200 that SetUp gave to 111. The expected
    // 250 is 100 x 2.5, whereas converting the 200 would give 500, so the result also tells which
    // budget was chosen.
    Exec("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM, VALORORCAM) "
         "values (1, 1, 1, 5, 111, ?, 100)",
         {jan});
    const std::vector<std::pair<const char*, QString>> dolar{{"pTipoConverter", "1"}, {"pCodigoMoeda", "5"}};
    {
        // Must run before the quotation is inserted: at this point currency 5 has none at all,
        // which is the case that gets refused.
        const QString erro = ErroDe([&] { Rodar(dolar); });
        EXPECT_EQ(erro, QStringLiteral("Não foi encontrada cotações atualizadas até 01/01/2026 para a Moeda!"));
    }
    // Dated two days before the budget date, so the run has to fall back on an earlier quotation
    // and report that in the flag.
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) values (5, ?, 2.5)", {QDate(2025, 12, 30)});
    auto dp = Rodar(dolar);
    EXPECT_EQ(dp->npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).GetAsString(), QStringLiteral("1"));
    // The converted value has to stay in an exact decimal column, not a floating one.
    EXPECT_EQ(dp->nClientDataSet->FieldByName(QStringLiteral("VALORORCADO"))->DataType(), ftFMTBcd);
    const QString linha = Linha(*dp->nClientDataSet, QStringLiteral("1|111|0"));
    // Just the budget is checked; the space after 250.00 makes sure the whole figure was matched.
    EXPECT_TRUE(linha.startsWith(QStringLiteral("250.00 "))) << linha.toStdString();
    // a currency without quotation type converts at the buying quotation
    Exec("update MOEDA set TIPOCOTACAO = null where CODIGOMOEDA = 5");
    // VALORCOTACAO is the one quotation that was filled, so getting 250 again shows that it is the
    // value used when the type is null.
    auto semTipo = Rodar(dolar);
    EXPECT_TRUE(Linha(*semTipo->nClientDataSet, QStringLiteral("1|111|0")).startsWith(QStringLiteral("250.00 ")));
}

TEST_F(GerarSaldoOrc, ParametrosSalvosDoMotorNaoMudamORealizadoEFicamSalvos)
{
    const QString secao = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
    // Values stored under the engine's own section, chosen to change the figures if the run picked
    // them up: the zero-movement setting, for instance, would remove the row of 211.
    const std::pair<const char*, const char*> salvos[] = {
        {"pTipoSaldoCtb", "1"}, {"pCodigoHistCtb", "99"}, {"pListarContasMovimentoZero", "0"}, {"pIgnorarSaldoAnt", "1"}};
    {
        auto ini = Nutilarquivo::CriarINIModuloCfg();
        for (const auto& [k, v] : salvos)
            ini->setValue(secao + u'/' + QLatin1String(k), QString::fromLatin1(v));
        // Writes the values to disk, so that another reader of the settings finds them during the
        // run.
        ini->sync();
    }
    // a societary entry the fiscal balance would leave out
    Lancar(1, QDate(2026, 1, 10), 1, 111, 22, QStringLiteral("40"), "LS");
    // The realised value must be 150 + 40 = 190, or 95 percent of 200. If the saved balance kind
    // were used, the last entry would be left out and 150 would remain.
    auto dp = Rodar();
    TnClientDataSet& ds = *dp->nClientDataSet;
    EXPECT_EQ(Linha(ds, QStringLiteral("1|111|0")), QStringLiteral("200.00 190.00 -10.00 95.00"));
    EXPECT_EQ(Linha(ds, QStringLiteral("1|211|0")), QStringLiteral("0.00 0.00 0.00 0.00"));
    // Opened again after the run, to see what is stored now rather than what the first object
    // held.
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    for (const auto& [k, v] : salvos)
        EXPECT_EQ(ini->value(secao + u'/' + QLatin1String(k)).toString(), QLatin1String(v)) << k;
    // Removes the section so that the saved values do not reach other tests that run this engine.
    ini->remove(secao);
}

} // namespace
