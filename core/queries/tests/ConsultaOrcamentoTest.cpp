// The budget queries month by month on both engines: the three accumulation modes, a month
// outside the realised range, the year checks, rows without budget, synthetic rows only, the
// period list and columns published, and managerial account codes past 32 bits kept apart.
#include "OrcamentoTeste.h"

#include "chart/VornCoreChart_U.h"
#include "core/queries/VornDPConsultaOrcamento_U.h"

#include "host/data/Field_U.h"

#include <gtest/gtest.h>

namespace {

using namespace OrcamentoTeste;

// Account 111 (Caixa): budget 100 in January, February and March; debits of 150 in January and
// 50 in February. Account 112 (Bancos): a debit of 30 in January, no budget.
class ConsultaOrcamento : public OrcamentoTest
{
protected:
    // The base SetUp runs first, since the budgets and entries below go into what it prepares.
    // March gets a budget but no entry, which leaves it free to show a month with nothing
    // realised.
    void SetUp() override
    {
        OrcamentoTest::SetUp();
        for (const QDate& d : {jan, fev, mar})
            Ctb(1, 1, 0, 111, d, "100");
        // The account debited comes before the one credited, so 111 and 112 take the debits here
        // and 22 takes the credits. Entry dates fall inside the month while budgets sit on the
        // month itself, so the query has to bring both to the same month.
        Lancar(1, QDate(2026, 1, 5), 1, 111, 22, QStringLiteral("150"));
        Lancar(1, QDate(2026, 2, 5), 1, 111, 22, QStringLiteral("50"));
        Lancar(1, QDate(2026, 1, 6), 1, 112, 22, QStringLiteral("30"));
    }
    // Builds the query with its parameters filled but neither validated nor run, so a test can
    // call ValidarDado itself and look at the error.
    std::unique_ptr<TVornDPConsultaOrcamento> Novo(const char* classe, const std::vector<std::pair<const char*, QString>>& params)
    {
        std::unique_ptr<TVornDPConsultaOrcamento> dp(Nutilform::CriarDMNovo<TVornDPConsultaOrcamento>(QLatin1String(classe)));
        EXPECT_TRUE(dp);
        // The budget covers January to March and the realised range stops in February. A test that
        // changes nothing therefore has March budgeted but outside the realised months.
        const std::pair<const char*, QString> padrao[] = {
            {"pCodigoEmpresa", "1"},           {"pDataInicialOrcado", "01/2026"}, {"pDataFinalOrcado", "03/2026"},
            {"pDataInicialRealizado", "01/2026"}, {"pDataFinalRealizado", "02/2026"}, {"pTipoOrcamento", "1"}};
        for (const auto& [alias, valor] : padrao)
            dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
        // Set after the defaults so that a test's value replaces the default of the same alias; a
        // test passes just what differs.
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
        return dp;
    }
    // Validates and then executes, in that order. A validation error leaves as an exception and
    // fails the test that did not expect it.
    std::unique_ptr<TVornDPConsultaOrcamento> Rodar(const std::vector<std::pair<const char*, QString>>& params = {},
                                                    const char* classe = "TVornDPConsultaOrcamentoContabil")
    {
        auto dp = Novo(classe, params);
        dp->ValidarDado();
        dp->Executar();
        return dp;
    }
    // The four cells of `mes` of the row whose description is `descr` ("" when absent).
    static QString Mes(TnClientDataSet& ds, const QString& descr, const QString& mes)
    {
        // Stops at the first row with that description and leaves the dataset's cursor there, so
        // descriptions must be unique among the rows a test looks up.
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("ClassifDescricao"))->AsString() == descr) {
                QStringList v;
                for (const char* p : {"Orcado", "Realizado", "Saldo", "Percent"}) {
                    TField* f = ds.FieldByName(QLatin1String(p) + mes);
                    // A null cell becomes "-", which keeps it apart from a real zero shown as
                    // "0.00".
                    v << (f->IsNull() ? QStringLiteral("-") : f->AsDecimal().ToString(2));
                }
                return v.join(u' ');
            }
        return QString();
    }
    // Rows in dataset order as "type description". An analytic account has an empty type, so its
    // text starts with a space, as in " CAIXA".
    static QStringList Descricoes(TnClientDataSet& ds)
    {
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("TipoConta"))->AsString() + u' '
                     + ds.FieldByName(QStringLiteral("ClassifDescricao"))->AsString();
        return r;
    }
};

TEST_F(ConsultaOrcamento, TresModosDeAcumular)
{
    // These field name suffixes hide the dates of the same names that SetUp uses.
    const QString jan = QStringLiteral("Janeiro"), fev = QStringLiteral("Fevereiro"), mar = QStringLiteral("Março");
    struct Caso { const char* modo; const char* finalRealizado; QString mes; const char* esperado; };
    // The balance is realised minus budget and the percentage is realised over budget. Mode 0
    // takes each month alone: January gives 150 - 100 = 50 and 150%. Mode 1 adds up from the first
    // month: February has 100 + 100 budgeted and 150 + 50 realised, so 0 and 100%. Mode 2 shows
    // the last month accumulated: 200 - 300 = -100 and 200 / 300 = 66.67%. In modes 0 and 1 March
    // realises zero because the range ends in February, even when accumulating.
    const Caso casos[] = {
        {"0", "02/2026", jan, "100.00 150.00 50.00 150.00"},
        {"0", "02/2026", fev, "100.00 50.00 -50.00 50.00"},
        // outside the realised months
        {"0", "02/2026", mar, "100.00 0.00 -100.00 0.00"},
        {"1", "02/2026", fev, "200.00 200.00 0.00 100.00"},
        {"1", "02/2026", mar, "300.00 0.00 -300.00 0.00"},
        {"2", "03/2026", mar, "300.00 200.00 -100.00 66.67"},
    };
    for (const Caso& c : casos) {
        auto dp = Rodar({{"pListarValorAcumulado", c.modo}, {"pDataFinalRealizado", c.finalRealizado}});
        EXPECT_EQ(Mes(*dp->nClientDataSet, QStringLiteral("CAIXA"), c.mes), QLatin1String(c.esperado)) << c.modo << " " << c.mes.toStdString();
    }
    // the last month alone: one group of four columns, and one period published
    auto dp = Rodar({{"pListarValorAcumulado", "2"}});
    QStringList periodos;
    // Picks the month columns by prefix in the order the dataset holds them, so a leftover January
    // or February column or a changed order breaks the comparison.
    for (const QString& f : dp->nClientDataSet->FieldNames())
        if (f.startsWith(QStringLiteral("Orcado")) || f.startsWith(QStringLiteral("Realizado")) || f.startsWith(QStringLiteral("Saldo"))
            || f.startsWith(QStringLiteral("Percent")))
            periodos << f;
    EXPECT_EQ(periodos, (QStringList{"OrcadoMarço", "RealizadoMarço", "SaldoMarço", "PercentMarço"}));
    // The query publishes its periods as an object inside a parameter, each month as its first
    // day. The last month is March, from the budget range, although the realised range ends in
    // February.
    const auto* lista = dp->npqPowerParam.Objeto<QList<QDate>>(QStringLiteral("FLstPeriodo"));
    ASSERT_TRUE(lista);
    EXPECT_EQ(*lista, QList<QDate>{QDate(2026, 3, 1)});
    TnClientDataSet* colunas = dp->CdsPeriodos();
    ASSERT_TRUE(colunas);
    QStringList ordem;
    // Each row pairs a field name with its caption. The two differ for the percentage: the field
    // starts with Percent and the caption reads "% Realizado".
    for (colunas->First(); !colunas->Eof(); colunas->Next())
        ordem << colunas->FieldByName(QStringLiteral("ORDEM"))->AsString() + u'/'
                     + colunas->FieldByName(QStringLiteral("DESCRICAOCAMPO"))->AsString();
    EXPECT_EQ(ordem, (QStringList{"OrcadoMarço/Orçado", "RealizadoMarço/Realizado", "SaldoMarço/Saldo", "PercentMarço/% Realizado"}));
}

TEST_F(ConsultaOrcamento, DatasRecusadasNoSeuParametro)
{
    struct Caso { const char* alias; const char* valor; const char* parametro; const char* mensagem; };
    // Each case changes one date against the defaults of Novo. For instance, a budget starting in
    // 04/2026 is later than the default end 03/2026, and a realised start of 03/2026 is later than
    // 02/2026. A reversed range is reported on the initial date, a change of year on the final
    // one.
    const Caso casos[] = {
        {"pDataFinalOrcado", "01/2027", "pDataFinalOrcado", "O ano da data início e fim orçado deve ser o mesmo."},
        {"pDataFinalRealizado", "01/2027", "pDataFinalRealizado", "O ano da data início e fim realizado deve ser o mesmo."},
        {"pDataInicialOrcado", "04/2026", "pDataInicialOrcado", "A data final não pode ser menor que a data inicial."},
        {"pDataInicialRealizado", "03/2026", "pDataInicialRealizado", "A data final não pode ser menor que a data inicial."},
        {"pDataInicialOrcado", "13/2026", "pDataInicialOrcado", "Informe um mês válido (mm/aaaa) em \"Data Inicial Orçado\"."},
    };
    for (const Caso& c : casos) {
        auto dp = Novo("TVornDPConsultaOrcamentoContabil", {{c.alias, QLatin1String(c.valor)}});
        QString parametro;
        // ErroDe takes the message, while the inner catch notes which parameter the error names
        // and throws it on. If validation accepted the dates, parametro would stay empty and the
        // second check would fail.
        const QString erro = ErroDe([&] {
            try {
                dp->ValidarDado();
            } catch (const EnParam& e) {
                parametro = e.Parametro();
                throw;
            }
        });
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.alias;
        EXPECT_EQ(parametro, QLatin1String(c.parametro)) << c.alias;
    }
}

TEST_F(ConsultaOrcamento, ContasSemOrcamentoESoSinteticas)
{
    auto semZeradas = Rodar();
    // Bancos has an entry but no budget, so by default its row is left out and Mes returns an
    // empty text.
    EXPECT_TRUE(Mes(*semZeradas->nClientDataSet, QStringLiteral("BANCOS"), QStringLiteral("Janeiro")).isEmpty());
    auto comZeradas = Rodar({{"pImprimirContaZerada", "1"}});
    // With no budget there is nothing to divide by, and a realised 30 is shown as 100%.
    EXPECT_EQ(Mes(*comZeradas->nClientDataSet, QStringLiteral("BANCOS"), QStringLiteral("Janeiro")), "0.00 30.00 30.00 100.00");
    auto sinteticas = Rodar({{"pImprimirTipoConta", "1"}});
    EXPECT_EQ(Descricoes(*sinteticas->nClientDataSet), (QStringList{"S ATIVO", "S DISPONIVEL"}));
    // The synthetic row adds up both accounts, 150 + 30 = 180 against a budget of 100. Bancos
    // counts here even though its own row would be hidden.
    EXPECT_EQ(Mes(*sinteticas->nClientDataSet, QStringLiteral("DISPONIVEL"), QStringLiteral("Janeiro")), "100.00 180.00 80.00 180.00");
    auto analiticas = Rodar({{"pImprimirTipoConta", "2"}});
    EXPECT_EQ(Descricoes(*analiticas->nClientDataSet), (QStringList{" CAIXA"}));
}

// Managerial: cost centre 10 of account 32 and of account 2^32 + 32 (which a 32-bit key would
// take for 32), each with its own budget.
class ConsultaOrcamentoGerencial : public ConsultaOrcamento
{
protected:
    // The chart library is started after the base data is in place and before the cost centres are
    // configured. TearDown undoes it in the reverse order, finishing the library before the base.
    void SetUp() override
    {
        ConsultaOrcamento::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        ConfigurarCentros();
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC) "
             "values (1, ?, 2, '3.4', 'CONTA LONGA', 1)",
             {kLonga});
        // Both accounts get the same debit of 40 on the same centre. The cost centre row refers to
        // its entry by the key Lancar returns, so the entry must be created first.
        for (qint64 conta : {qint64(32), kLonga}) {
            const qint64 chave = Lancar(1, QDate(2026, 1, 10), 1, conta, 111, QStringLiteral("40"));
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, ?, 1, 10, ?, ?, 40, 2)",
                 {chave, conta, QDate(2026, 1, 10)});
        }
        // Different budgets make a mix-up visible: merged accounts would show 70 or a single row
        // instead of 50 and 20.
        Ger(1, 1, 32, 10, jan, "50");
        Ger(1, 1, kLonga, 10, jan, "20");
    }
    void TearDown() override
    {
        BibliotecaVornCoreChart().Finalizar();
        ConsultaOrcamento::TearDown();
    }
    // 4294967296 + 32 = 4294967328, whose low 32 bits are exactly 32.
    static constexpr qint64 kLonga = (qint64(1) << 32) + 32;
};

TEST_F(ConsultaOrcamentoGerencial, ContasAlemDe32BitsNaoSeMisturam)
{
    auto dp = Rodar({{"pListarClassifConta", "0"}}, "TVornDPConsultaOrcamentoGerencial");
    TnClientDataSet& ds = *dp->nClientDataSet;
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.FieldByName(QStringLiteral("CodigoCentroCusto"))->AsLargeInt() == 10)
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(ds.FieldByName(QStringLiteral("ContaCtb"))->AsLargeInt())
                          .arg(ds.FieldByName(QStringLiteral("OrcadoJaneiro"))->AsDecimal().ToString(2),
                               ds.FieldByName(QStringLiteral("RealizadoJaneiro"))->AsDecimal().ToString(2));
    // Sorted as text, so the test does not depend on the order of the query's rows.
    linhas.sort();
    // The debits of 40 show as -40.00 on these accounts, and each line keeps its own budget.
    EXPECT_EQ(linhas, (QStringList{"32 50.00 -40.00", QStringLiteral("%1 20.00 -40.00").arg(kLonga)}));
}

} // namespace
