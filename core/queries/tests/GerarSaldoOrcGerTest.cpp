// Managerial budget against realised movement on both engines: the two tree shapes with the
// totals above a budgeted row, whole months per branch and over all branches, refused dates, rows
// without budget, a budget type left out, and the engine's report of an opening balance kept.
#include "OrcamentoTeste.h"

#include "chart/VornCoreChart_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <gtest/gtest.h>

namespace {

using namespace OrcamentoTeste;

// Cost centres (group 1 debit):  1 S CUSTOS, 10 A 1.10, 20 A 1.20.
// Expense 32 (3.2): January branch 1, 100 on 10 (60) and 20 (40); February branch 2, 50 on 10.
class GerarSaldoOrcGer : public OrcamentoTest
{
protected:
    void SetUp() override
    {
        OrcamentoTest::SetUp();
        // The managerial engine that the statement runs on comes from the chart library, so the
        // library has to be started before a test creates the statement.
        BibliotecaVornCoreChart().Iniciar();
        ConfigurarCentros(2);
        Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
             "values (1, 1, 1, '1', 'CUSTOS')");
        // Lancar returns the key of the entry, and Gerencial uses it to tie the shares per cost
        // centre to that entry. The 1 after it marks the debit side, where account 32 stands.
        Gerencial(Lancar(1, QDate(2026, 1, 10), 1, 32, 111, QStringLiteral("100")), 1, 32, {{10, "60"}, {20, "40"}},
                  QDate(2026, 1, 10));
        Gerencial(Lancar(1, QDate(2026, 2, 10), 2, 32, 111, QStringLiteral("50")), 1, 32, {{10, "50"}}, QDate(2026, 2, 10));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the library stops while the base fixture is still in place.
        BibliotecaVornCoreChart().Finalizar();
        OrcamentoTest::TearDown();
    }
    // Writes one share per cost centre for one side of an entry. Nothing here checks the sum, so
    // the caller must pass shares that add up to the value of the entry, as 60 + 40 = 100 does.
    void Gerencial(qint64 chave, int natureza, qint64 conta, std::initializer_list<std::pair<qint64, const char*>> centros,
                   const QDate& d)
    {
        for (const auto& [cc, v] : centros)
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, ?, ?, ?, ?, ?, ?, 2)",
                 {chave, natureza, cc, conta, d, Decimal::FromText(QString::fromLatin1(v))});
    }
    // Runs January 2026 for budget type 1 and centres 1, 10 and 20, with months given as MM/YYYY.
    // The caller's pairs are applied last and so override these values. The caller owns the
    // process and must keep it while reading its dataset.
    std::unique_ptr<TnDMPowerParam> Rodar(const std::vector<std::pair<const char*, QString>>& params = {})
    {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoOrcGer")));
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pCodigoTipoOrcam")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataOrcamento")).SetValue(QStringLiteral("01/2026"));
        pq.Param(QStringLiteral("pDataFinalOrcamento")).SetValue(QStringLiteral("01/2026"));
        pq.Param(QStringLiteral("pDataRealizado")).SetValue(QStringLiteral("01/2026"));
        pq.Param(QStringLiteral("pDataFinalRealizado")).SetValue(QStringLiteral("01/2026"));
        pq.Param(QStringLiteral("pCodigoCentroCusto")).SetValue(QStringLiteral("1;10;20"));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        dp->Executar();
        return dp;
    }
    // "type|centre|account|branch classif: budget realised balance percentage" in index order.
    static QStringList Resultado(TnClientDataSet& ds)
    {
        QStringList r;
        auto t = [&ds](const char* c) { return ds.FieldByName(QLatin1String(c))->AsString(); };
        // Two fixed places keep the expected texts independent of the scale a value happens to
        // carry.
        auto d = [&ds](const char* c) { return ds.FieldByName(QLatin1String(c))->AsDecimal().ToString(2); };
        for (ds.First(); !ds.Eof(); ds.Next())
            r << QStringLiteral("%1|%2|%3|%4 %5: %6 %7 %8 %9")
                     .arg(t("CODIGOTIPOORCAM"), t("CODIGOCENTROCUSTO"), t("CONTACTB"), t("CODIGOESTAB"), t("CLASSIFCONTA"),
                          d("ORCADO"), d("REALIZADO"), d("SALDO"), d("PERCENTUAL"));
        return r;
    }
    static QString Linha(TnClientDataSet& ds, const QString& prefixo)
    {
        // The space after the prefix closes the branch number, so 1|10|32|1 cannot match a branch
        // 10. The text after the first colon is returned; a missing row gives an empty string,
        // which fails against the expected figures.
        for (const QString& l : Resultado(ds))
            if (l.startsWith(prefixo + u' '))
                return l.section(QStringLiteral(": "), 1);
        return QString();
    }
};

struct Caso { const char* chave; const char* esperado; };

// In shape 1 centre 1 gathers 60 + 40 = 100 against a budget of 80: balance 20, percentage 125. In
// shape 2 the realised expense is negative, so centre 10 has -60 - 80 = -140 and -60 / 80 = -75
// percent. Centre 20 has no budget, and its balance and percentage stay at zero although 40 was
// realised.
TEST_F(GerarSaldoOrcGer, AsDuasFormasLevamOOrcamentoAosNiveisAcima)
{
    // Ger takes branch, budget type, account, cost centre, month and value.
    Ger(1, 1, 32, 10, jan, "80");
    // shape 1: centre 10 then account 32 under it; shape 2: account 32 then centre 10 under it
    const Caso forma1[] = {
        {"1|10|32|0", "80.00 60.00 -20.00 75.00"}, {"1|10|0|0", "80.00 60.00 -20.00 75.00"},
        {"1|1|0|0", "80.00 100.00 20.00 125.00"},  {"1|20|32|0", "0.00 40.00 0.00 0.00"},
        {"1|20|0|0", "0.00 40.00 0.00 0.00"},
    };
    const Caso forma2[] = {
        {"1|10|32|0", "80.00 -60.00 -140.00 -75.00"}, {"1|0|32|0", "80.00 -100.00 -180.00 -125.00"},
        {"1|0|3|0", "80.00 -100.00 -180.00 -125.00"}, {"1|20|32|0", "0.00 -40.00 0.00 0.00"},
    };
    // The two tables differ in length, so they are copied into vectors to give the loop a single
    // element type.
    for (const auto& [forma, casos] : {std::pair{"1", std::vector<Caso>(std::begin(forma1), std::end(forma1))},
                                       std::pair{"2", std::vector<Caso>(std::begin(forma2), std::end(forma2))}}) {
        auto dp = Rodar({{"pTipoMesclarPlano", forma}});
        TnClientDataSet& ds = *dp->nClientDataSet;
        for (const Caso& c : casos)
            EXPECT_EQ(Linha(ds, QLatin1String(c.chave)), QLatin1String(c.esperado))
                << "forma " << forma << " " << c.chave << "\n" << Resultado(ds).join(u'\n').toStdString();
    }
}

TEST_F(GerarSaldoOrcGer, TresMesesSomadosPorFilialESobreTodas)
{
    // Over the three months branch 1 is budgeted 80 + 20 = 100 and branch 2 70 + 10 = 80. Centre
    // 10 realised 60 and 50, together 110 / 180 = 61.11 percent; centre 1 adds the 40 of centre
    // 20, so 150 / 180 = 83.33. If April counted, the budget of branch 2 would be 1080.
    Ger(1, 1, 32, 10, jan, "80");
    Ger(1, 1, 32, 10, fev, "20");
    Ger(2, 1, 32, 10, fev, "70");
    Ger(2, 1, 32, 10, mar, "10");
    Ger(2, 1, 32, 10, QDate(2026, 4, 1), "1000");   // after the range
    const std::vector<std::pair<const char*, QString>> tres{{"pDataFinalOrcamento", "03/2026"}, {"pDataFinalRealizado", "03/2026"}};
    // A copy, so that the second run can use the same range without relating the branches.
    auto relacionadas = tres;
    relacionadas.push_back({"pRelacionarEstab", "1"});
    auto dp = Rodar(relacionadas);
    TnClientDataSet& ds = *dp->nClientDataSet;
    // The last part of the key is the branch, and 0 is the row over all branches that stands
    // beside the rows of 1 and 2.
    const Caso casos[] = {
        {"1|10|32|1", "100.00 60.00 -40.00 60.00"},  {"1|10|32|2", "80.00 50.00 -30.00 62.50"},
        {"1|10|32|0", "180.00 110.00 -70.00 61.11"}, {"1|1|0|2", "80.00 50.00 -30.00 62.50"},
        {"1|1|0|0", "180.00 150.00 -30.00 83.33"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Linha(ds, QLatin1String(c.chave)), QLatin1String(c.esperado)) << c.chave << "\n"
                                                                                << Resultado(ds).join(u'\n').toStdString();
    // branches not related: one row carries the budgets of both
    auto soma = Rodar(tres);
    EXPECT_EQ(Linha(*soma->nClientDataSet, QStringLiteral("1|10|32|0")), QStringLiteral("180.00 110.00 -70.00 61.11"));
    EXPECT_EQ(Linha(*soma->nClientDataSet, QStringLiteral("1|1|0|0")), QStringLiteral("180.00 150.00 -30.00 83.33"));
}

TEST_F(GerarSaldoOrcGer, TipoForaDoFiltroDescartado)
{
    Ger(1, 1, 32, 10, jan, "80");
    // Same branch, account, centre and month as the line above, so the budget type is all that can
    // keep the 500 out of the first run.
    Ger(1, 2, 32, 10, jan, "500");
    auto dp = Rodar();
    TnClientDataSet& ds = *dp->nClientDataSet;
    for (const QString& l : Resultado(ds))
        EXPECT_TRUE(l.startsWith(QStringLiteral("1|"))) << l.toStdString();
    EXPECT_EQ(Linha(ds, QStringLiteral("1|10|32|0")), QStringLiteral("80.00 60.00 -20.00 75.00"));
    // With both types selected, type 2 is set against the same movement: 60 - 500 = -440, and 60 /
    // 500 is 12 percent.
    auto dois = Rodar({{"pCodigoTipoOrcam", "1;2"}});
    EXPECT_EQ(Linha(*dois->nClientDataSet, QStringLiteral("2|10|32|0")), QStringLiteral("500.00 60.00 -440.00 12.00"));
}

TEST_F(GerarSaldoOrcGer, DatasInvalidasRecusadasNoSeuParametro)
{
    // 13 and 00 lie just outside the valid months, abc is no date, and February has no day 31. The
    // other three dates keep their valid defaults, so the refusal has to come from the altered
    // parameter.
    const struct { const char* alias; const char* valor; const char* mensagem; } casos[] = {
        {"pDataOrcamento", "13/2026", "Data orçamento incorreta!"},
        {"pDataFinalOrcamento", "00/2026", "Data Final orçamento incorreta!"},
        {"pDataRealizado", "abc", "Data realizado incorreta!"},
        {"pDataFinalRealizado", "31/02/2026", "Data Final realizado incorreta!"},
    };
    for (const auto& c : casos) {
        // Declared inside the loop so that a case which records nothing cannot pass on the
        // parameter of the one before.
        QString parametro;
        // ErroDe gives back the text of the error but not its parameter, so the inner handler
        // notes the parameter and rethrows the same exception for ErroDe to receive.
        const QString erro = ErroDe([&] {
            try {
                Rodar({{c.alias, QString::fromLatin1(c.valor)}});
            } catch (const EnParam& e) {
                parametro = e.Parametro();
                throw;
            }
        });
        // The messages hold accented letters in UTF-8, which a Latin-1 conversion would split into
        // wrong characters.
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.alias;
        EXPECT_EQ(parametro, QLatin1String(c.alias));
    }
}

// A managerial engine that reports an opening balance in a wrong currency and lists one row.
class MotorImplantacaoInvalida : public TnDMPowerParam
{
public:
    MotorImplantacaoInvalida()
    {
        // Declared with empty values so that these names already exist when the statement runs
        // this engine.
        for (const char* p : {"pCodigoEmpresa", "pCodigoEstab", "pCodigoCentroCusto", "pClassifCentroCusto", "pContaCtb",
                              "pClassifContaCtb", "pCodigoIdioma", "pRelacionarEstab", "pConsiderarFiltroLctoCtb",
                              "pListarContasMovimentoZero", "pDataInicial", "pDataFinal", "pCodigoMoeda", "pTipoAgruparData",
                              "pTipoMesclarPlano", "pListarSinteticasSemAnaliticas", "pUsouValorCotacaoInvalida",
                              "pImplSaldoMoedaInvalida"})
            npqPowerParam.Add(TnDefParam(QLatin1String(p), QString()));
        TnClientDataSet& r = *nClientDataSet;
        for (const char* f : {"CODIGOCENTROCUSTO", "CONTACTB"})
            r.AddField(QLatin1String(f), ftFloat);
        for (const char* f : {"ID", "TIPOCONTA", "CODIGOESTAB"})
            r.AddField(QLatin1String(f), ftInteger);
        r.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30);
        r.AddField(QStringLiteral("DESCRCONTA"), ftString, 50);
        r.AddField(QStringLiteral("DATASALDO"), ftDate);
        r.AddField(QStringLiteral("MOVIMENTO"), ftFMTBcd, 2, false, 18);
        // The columns have to be defined before the dataset is created from them.
        r.CreateDataSet();
    }
    // The dataset is emptied before the row goes in, so a repeated run still yields one row. Its
    // movement of 60 equals the share of centre 10 in January, which lets the test expect the
    // figures of a normal run: 80, 60, -20 and 75.
    void Executar() override
    {
        TnDMPowerParam::Executar();
        npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).SetValue(QStringLiteral("1"));
        TnClientDataSet& r = *nClientDataSet;
        r.EmptyDataSet();
        r.Append();
        r.FieldByName(QStringLiteral("CODIGOCENTROCUSTO"))->SetValue(10.0);
        r.FieldByName(QStringLiteral("CONTACTB"))->SetValue(32.0);
        r.FieldByName(QStringLiteral("TIPOCONTA"))->SetValue(2);
        r.FieldByName(QStringLiteral("CLASSIFCONTA"))->SetValue(QStringLiteral("1.10.001"));
        r.FieldByName(QStringLiteral("MOVIMENTO"))->SetValue(QVariant::fromValue(Decimal(60)));
        r.Post();
    }
};

TEST_F(GerarSaldoOrcGer, ImplantacaoEmMoedaInvalidaInformadaComoOMotorInforma)
{
    // The chart library is stopped first so that the fake can be registered under the class name
    // by which the statement finds its engine.
    BibliotecaVornCoreChart().Finalizar();
    TnBiblioteca falso(QStringLiteral("MotorGerencialFalso"));
    falso.Classe<MotorImplantacaoInvalida>(QStringLiteral("MotorImplantacaoInvalida_U"), QStringLiteral("TVornDPGerarSaldoGerIndividual"),
                                           Nutilform::TnTipoClasse::Processo);
    falso.Iniciar();
    Ger(1, 1, 32, 10, jan, "80");
    {
        // The inner block destroys the statement before the library that supplied its engine is
        // stopped.
        auto dp = Rodar();
        // The engine raised this flag on its own parameters, so reading 1 here shows that the
        // statement took it over.
        EXPECT_EQ(dp->npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).GetAsString(), QStringLiteral("1"));
        EXPECT_EQ(Linha(*dp->nClientDataSet, QStringLiteral("1|10|32|0")), QStringLiteral("80.00 60.00 -20.00 75.00"));
    }
    // Data modules that are still alive may belong to a class of the fake library, so they go
    // before it is stopped.
    Nutilform::DestruirTodosDM();
    falso.Finalizar();
    // TearDown stops the chart library, so it has to be running again by then.
    BibliotecaVornCoreChart().Iniciar();
}

} // namespace
