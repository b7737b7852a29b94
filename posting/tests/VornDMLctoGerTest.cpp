// Managerial split: the automatic apportionment totals the side to the cent (also with typed
// rows holding part of it), typed rows are validated, walks and direct inserts reach LCTOGER.
#include "BancoProdutoTeste.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/product/Nutilproduto_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <gtest/gtest.h>
#include <map>

using ProdutoTeste::Exec;

namespace {

// Amounts are parsed from decimal text, so a cent in a test is exactly a cent and carries no
// binary floating-point error.
Decimal Dec(const char* t) { return Decimal::FromText(QString::fromLatin1(t)); }

// Fixture around one cost-centre register for company 1. Tests point it at an entry side with
// Lado, add typed rows with Digitar and read LCTOGER back with Gravadas, so the checks see what
// reached the database and not just the dataset.
class LctoGerTest : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        // The register is created by class name, so the name must be known before Lado runs. The
        // check avoids a second registration, and TearDown takes the name out again.
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoGer")))
            Nutilform::nRegisterClass(TVornDMLctoGer::InfoClasse());
        SelecaoAtual().Limpar();
        // Cost centres are in use from 10/01/2026. Lado dates its entries 15/02, after that start;
        // the "antes do início" case uses 05/01 to fall before it.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO, "
             "INICIOUTILCENTROCUSTO) values (1, ?, ?, '1', ?)",
             {QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 10)});
        for (int cc : {10, 20, 30, 40})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, DESCRCENTROCUSTO) "
                 "values (1, ?, 2, ?)", {cc, QStringLiteral("CENTRO %1").arg(cc)});
        // Centre 99 has type 1 where the four above have type 2, and a row typed on it must be
        // refused.
        Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, DESCRCENTROCUSTO) "
             "values (1, 99, 1, 'SINTETICO')");
    }
    void TearDown() override
    {
        // As a member the register would outlive TearDown. It has to go while its class is still
        // registered and the base fixture still has its database.
        m_ger.reset();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoGer"));
        BancoProduto::TearDown();
    }
    // Adds percentages to an account. Calls accumulate because nothing is deleted first, and an
    // empty list inserts nothing.
    void Regras(qint64 conta, std::initializer_list<std::pair<int, const char*>> regras)
    {
        for (const auto& [cc, perc] : regras)
            Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, ?, ?, ?)",
                 {conta, cc, Dec(perc)});
    }
    // The register fed with one side, as the entry register does.
    TVornDMLctoGer* Lado(qint64 chave, qint64 conta, const Decimal& valor, int natureza = 1)
    {
        // The register is created once and then pointed at the side of the latest call. A pointer
        // from an earlier call is the same object and follows the newest side, until m_ger is
        // reset.
        if (!m_ger)
            m_ger.reset(Nutilform::CriarDMNovo<TVornDMLctoGer>(QStringLiteral("TVornDMLctoGer")));
        m_ger->ConfigurarSemTela();
        m_ger->SetCodigoEmpresa(1);
        m_ger->SetChaveLctoCtb(chave);
        m_ger->SetNaturLctoCtb(natureza);
        m_ger->SetContaCtb(conta);
        m_ger->SetDataLctoCtb(QDate(2026, 2, 15));
        m_ger->SetValorLctoCtb(valor);
        m_ger->SetValorLctoGer(Decimal());
        // Key and nature are set before the filter is refreshed and the totals come last, so that
        // they describe this side and not the one the register held before.
        m_ger->AtualizarFiltroChaveLctoCtb();
        m_ger->CalcularTotais();
        return m_ger.get();
    }
    // Types one row as a user would. A null value leaves VALORLCTOGER unset, which is different
    // from typing zero: the unset field takes the remainder of the side, while 0.00 is refused.
    void Digitar(TVornDMLctoGer* ger, int cc, const char* valor)
    {
        TnClientDataSet* ds = ger->nClientDataSet.get();
        ds->Append();
        try {
            ger->Campo(QStringLiteral("CODIGOCENTROCUSTO"))->SetAsLargeInt(cc);
            if (valor)
                ger->Campo(QStringLiteral("VALORLCTOGER"))->SetAsDecimal(Dec(valor));
            ds->Post();
        } catch (...) {
            // A refused row must not stay pending in the dataset, because the tests go on to
            // append further rows to the same register after a refusal.
            ds->Cancel();
            throw;
        }
    }
    // Rows of the entry in LCTOGER: cost centre -> (value, origin).
    static std::map<qint64, std::pair<Decimal, int>> Gravadas(qint64 chave, int natureza = 1)
    {
        // Keyed by cost centre, so size() counts distinct centres; a second row of the same centre
        // would replace the first here.
        std::map<qint64, std::pair<Decimal, int>> r;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(
                 QStringLiteral("select CODIGOCENTROCUSTO, VALORLCTOGER, ORIGEMDADO from LCTOGER "
                                "where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ? and NATURLCTOCTB = ?"),
                 {chave, natureza}))
            r[l.value(0).toLongLong()] = {Decimal::FromVariant(l.value(1)), l.value(2).toInt()};
        return r;
    }
    static Decimal Total(const std::map<qint64, std::pair<Decimal, int>>& m)
    {
        Decimal t;
        for (const auto& [cc, v] : m)
            t += v.first;
        return t;
    }
    std::unique_ptr<TVornDMLctoGer> m_ger;
};

struct CasoRateio
{
    const char* nome;
    const char* valor;
    std::vector<std::pair<int, const char*>> regras;
    std::vector<std::pair<int, const char*>> digitadas;
    std::vector<std::pair<int, const char*>> esperado;   // empty: only the total is checked
    bool totaliza;                                        // the split equals the value
};

TEST_F(LctoGerTest, RateioAutomaticoTotalizaOValorDoLado)
{
    // In "um centavo" a share of 33.33 % is 0.0033 and rounds to nothing, so a single row carries
    // the cent and no zero rows are written. In "centavo espalhado" the shares round to 0.03 three
    // times, 0.09 in all, and the missing cent goes to centre 10, which has the largest
    // percentage. In "digitada com parte" the typed 40.00 leaves 60.00 for centres 10 and 30.
    // Rules adding to 99.99 % leave 0.01 unassigned.
    const CasoRateio casos[] = {
        {"terços de 100", "100.00", {{10, "33.33"}, {20, "33.33"}, {30, "33.34"}}, {}, {{10, "33.33"}, {20, "33.33"}, {30, "33.34"}}, true},
        {"um centavo", "0.01", {{10, "33.33"}, {20, "33.33"}, {30, "33.34"}}, {}, {{30, "0.01"}}, true},
        {"parte mínima", "10.00", {{10, "33.33"}, {20, "33.33"}, {30, "33.33"}, {40, "0.01"}}, {},
         {{10, "3.33"}, {20, "3.33"}, {30, "3.33"}, {40, "0.01"}}, true},
        {"centavo espalhado", "0.10", {{10, "33.34"}, {20, "33.33"}, {30, "33.33"}}, {}, {{10, "0.04"}, {20, "0.03"}, {30, "0.03"}}, true},
        {"digitada com parte", "100.00", {{10, "33.33"}, {20, "33.33"}, {30, "33.34"}}, {{20, "40.00"}},
         {{10, "30.00"}, {20, "40.00"}, {30, "30.00"}}, true},
        {"digitada em valor alto", "1000000.00", {{10, "33.33"}, {20, "33.33"}, {30, "33.34"}}, {{20, "123456.78"}}, {}, true},
        {"regras abaixo de 100", "100.00", {{10, "33.33"}, {20, "33.33"}, {30, "33.33"}}, {},
         {{10, "33.33"}, {20, "33.33"}, {30, "33.33"}}, false},
        {"valor zero", "0.00", {{10, "50"}, {20, "50"}}, {}, {}, false},
    };
    qint64 chave = 0;
    for (const CasoRateio& c : casos) {
        SCOPED_TRACE(c.nome);
        // A separate entry key and account for each case, 1001 onwards, keep the rules and rows of
        // earlier cases out of this split.
        ++chave;
        const qint64 conta = 1000 + chave;
        Regras(conta, {});
        for (const auto& [cc, p] : c.regras)
            Regras(conta, {{cc, p}});
        m_ger.reset();
        TVornDMLctoGer* ger = Lado(chave, conta, Dec(c.valor));
        for (const auto& [cc, v] : c.digitadas)
            Digitar(ger, cc, v);
        // Typed rows go to the database before the automatic split, which has to take them off the
        // value it shares out. The call returns the number of rows that failed.
        ASSERT_EQ(ger->nClientDataSet->ApplyUpdates(0), 0);
        ger->InserirLctoGerAuto();
        const auto gravadas = Gravadas(chave);
        if (c.totaliza) {
            EXPECT_EQ(Total(gravadas), Dec(c.valor));
            EXPECT_EQ(ger->ValorLctoGer(), Dec(c.valor));
        }
        // An empty expectation is skipped for a case that totals, but with totaliza false it means
        // that no row may exist, as in "valor zero".
        if (!c.esperado.empty() || !c.totaliza) {
            std::map<qint64, Decimal> esperado, obtido;
            for (const auto& [cc, v] : c.esperado)
                esperado[cc] = Dec(v);
            for (const auto& [cc, v] : gravadas)
                obtido[cc] = v.first;
            EXPECT_EQ(obtido, esperado);
        }
        // The split must leave typed rows marked as typed. at() throws if the row has disappeared,
        // which fails the test as well.
        for (const auto& [cc, v] : c.digitadas)
            EXPECT_EQ(gravadas.at(cc).second, int(ogDigitado));
    }
}

TEST_F(LctoGerTest, RefazerRateioMantemDigitadasETrocaAutomaticas)
{
    Regras(3, {{10, "50"}, {20, "50"}});
    TVornDMLctoGer* ger = Lado(1, 3, Dec("100.00"));
    ger->InserirLctoGerAuto();
    // The 5.00 is typed while the automatic rows already hold 50.00 + 50.00, so the side stands at
    // 105.00 until the split is redone.
    Digitar(Lado(1, 3, Dec("100.00")), 30, "5.00");
    ger->AplicarAtualizacoesGerenciais();
    // the entry's value changed: automatic rows go, typed stay, automatic come back for the rest
    ger->SetValorLctoCtb(Dec("80.00"));
    ger->RefazerRateioAutomatico();   // headless: no question
    const auto g = Gravadas(1);
    EXPECT_EQ(Total(g), Dec("80.00"));
    // The typed 5.00 is taken off the new value first: (80.00 - 5.00) x 50 % = 37.50 for each
    // rule.
    EXPECT_EQ(g.at(10).first, Dec("37.50"));
    EXPECT_EQ(g.at(30).second, int(ogDigitado));
    EXPECT_EQ(ger->ConsultaPercentuaisConta(),
              (QStringList{"Centro Custo: 10 - CENTRO 10 (50,00 %)", "Centro Custo: 20 - CENTRO 20 (50,00 %)",
                           "Rateio Total: 100,00 %"}));
    ger->SetContaCtb(4);
    EXPECT_EQ(ger->ConsultaPercentuaisConta(),
              QStringList{"Não existem rateios automáticos para esta conta contábil!"});
}

TEST_F(LctoGerTest, LinhaDigitadaValidadaEComRestoPorPadrao)
{
    // Account 3 has no rules in this test, so the rows come from typing alone.
    TVornDMLctoGer* ger = Lado(7, 3, Dec("100.00"));
    Digitar(ger, 10, "60.00");
    Digitar(ger, 20, nullptr);   // takes the remainder
    ASSERT_EQ(ger->nClientDataSet->ApplyUpdates(0), 0);
    const auto g = Gravadas(7);
    EXPECT_EQ(g.at(20).first, Dec("40.00"));
    EXPECT_EQ(ger->Diferenca(), Decimal());
    EXPECT_TRUE(ger->VerificarFechamento());   // nothing left: no question

    struct Caso { const char* nome; int cc; const char* valor; QDate data; QString campo; QString msg; };
    // The field named by the error matters as much as the message, since it tells which input is
    // at fault. A date before the start of cost centres is blamed on the centre, not on the date.
    const Caso casos[] = {
        {"centro inexistente", 55, "1.00", QDate(2026, 2, 15), "CODIGOCENTROCUSTO",
         QStringLiteral("O Centro de Custo informado para esta tabela contábil, é diferente do configurado!")},
        {"sintético", 99, "1.00", QDate(2026, 2, 15), "CODIGOCENTROCUSTO", Woconsts::VornSTipoCentroCustoSintetico()},
        {"valor zero", 30, "0.00", QDate(2026, 2, 15), "VALORLCTOGER", Woconsts::VornSLctoDebCredZerado()},
        {"antes do início", 30, "1.00", QDate(2026, 1, 5), "CODIGOCENTROCUSTO", Woconsts::VornSDataCentroCustoInicial()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ger->SetDataLctoCtb(c.data);
        try {
            Digitar(ger, c.cc, c.valor);
            ADD_FAILURE() << "aceitou";
        } catch (const EnField& e) {
            EXPECT_EQ(e.Campo(), c.campo);
            EXPECT_EQ(e.Message(), c.msg);
        }
    }
    // a user limited to a posting window
    Usuario(5);
    // The last case above left 05/01 in the register, which would be refused for another reason.
    ger->SetDataLctoCtb(QDate(2026, 2, 15));
    // With no window configured the error must be a plain Exception. EnField is caught first
    // because it would also match the general handler.
    try {
        Digitar(ger, 30, "1.00");
        ADD_FAILURE() << "aceitou sem janela";
    } catch (const EnField&) {
        ADD_FAILURE() << "janela ausente é erro da configuração";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Woconsts::VornSPeriodoLancUsuNaoEspecificado());
    }
    // The window is March, so 15/02 is refused on the date field and 10/03 is accepted.
    Exec("update CFGEMPRESACTB set DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? where CODIGOEMPRESA = 1",
         {QDate(2026, 3, 1), QDate(2026, 3, 31)});
    try {
        Digitar(ger, 30, "1.00");
        ADD_FAILURE() << "aceitou fora da janela";
    } catch (const EnField& e) {
        EXPECT_EQ(e.Campo(), QStringLiteral("DATALCTOCTB"));
    }
    ger->SetDataLctoCtb(QDate(2026, 3, 10));
    // The side already holds 60.00 + 40.00 = 100.00, so this also shows that a row going beyond
    // the value of the side can be posted.
    EXPECT_NO_THROW(Digitar(ger, 30, "1.00"));
    // Leaves user 5, whose March window would also answer 15/02 with an EnField and hide what the
    // last check is about.
    Usuario(1, {QStringLiteral("DireitoLctoCtb")});

    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0' where CODIGOEMPRESA = 1");
    // The register keeps the configuration it has read; without this call the switched-off cost
    // centres would go unnoticed.
    ger->LimparChaveConfig();
    ger->SetDataLctoCtb(QDate(2026, 2, 15));
    EXPECT_THROW(Digitar(ger, 30, "1.00"), EnField);
}

TEST_F(LctoGerTest, FecharComRestoPergunta)
{
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    // The dialogs are shared beyond this test, so the previous object is kept and put back at the
    // end.
    auto anteriores = SetDialogos(dialogos);
    TVornDMLctoGer* ger = Lado(3, 3, Dec("100.00"));
    Digitar(ger, 10, "60.00");
    // One scripted answer per question: "Sim" lets the register close with a remainder, "Não"
    // keeps it open.
    for (const auto& [resposta, fecha] : {std::pair{"Sim", true}, std::pair{"Não", false}}) {
        dialogos->Responder(QString::fromUtf8(resposta));
        EXPECT_EQ(ger->VerificarFechamento(), fecha) << resposta;
    }
    ASSERT_EQ(dialogos->Transcricao().size(), 2u);
    // The difference is shown as assigned less value, 60.00 - 100.00 = -40,00, with a decimal
    // comma.
    const QString texto = dialogos->Transcricao().at(0).texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("-40,00"))) << texto.toStdString();
    EXPECT_EQ(dialogos->Falhas(), 0);
    SetDialogos(anteriores);
}

TEST_F(LctoGerTest, ExclusaoDeAutomaticasPorPeriodoECentro)
{
    Regras(3, {{10, "50"}, {20, "50"}});
    Lado(1, 3, Dec("10.00"))->InserirLctoGerAuto();
    Digitar(Lado(2, 3, Dec("10.00")), 10, "10.00");
    m_ger->AplicarAtualizacoesGerenciais();
    // Entry 1 has automatic rows on centres 10 and 20, entry 2 a typed row on centre 10. The
    // centre filter and the origin together leave one row in each.
    m_ger->ExcluirLctoGer(QStringLiteral("1"), QDate(2026, 2, 1), QDate(2026, 2, 28), QStringLiteral("10"));
    EXPECT_EQ(Gravadas(1).size(), 1u);   // the automatic row of centre 20 stays
    EXPECT_EQ(Gravadas(2).size(), 1u);   // typed rows stay
    // Company 1 lies outside the range 2..5, so its remaining row must survive.
    m_ger->ExcluirLctoGer(QStringLiteral("2..5"), QDate(2026, 2, 1), QDate(2026, 2, 28), QString());
    EXPECT_EQ(Gravadas(1).size(), 1u);
}

TEST_F(LctoGerTest, CaminhadasTrocamDataEExcluem)
{
    Regras(3, {{10, "50"}, {20, "50"}});
    Regras(4, {{30, "100"}});
    TVornDMLctoGer* ger = Lado(5, 3, Dec("10.00"));
    ger->InserirLctoGerAuto();
    Lado(5, 4, Dec("10.00"), -1)->InserirLctoGerAuto();
    // The register now stands on the credit side, yet both sides of the entry must move: two rows
    // of account 3 and one of account 4 make the 3 counted.
    ger->TrocarDataLctoCtb(QDate(2026, 3, 1));
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOGER where CHAVELCTOCTB = 5 and DATALCTOCTB = ?"),
                                       {QDate(2026, 3, 1)}).toInt(), 3);
    // Deletes the side the register stands on; the credit row of the same entry has to remain.
    Lado(5, 3, Dec("10.00"))->ExcluirLctoGerDebCred();
    EXPECT_TRUE(Gravadas(5, 1).empty());
    EXPECT_EQ(Gravadas(5, -1).size(), 1u);
    Lado(5, 4, Dec("10.00"), -1)->ExcluirChaveLctoCtb();
    EXPECT_TRUE(Gravadas(5, -1).empty());
}

// An import register keeps the cost centres it read; reconfigured, it reads them again.
TEST_F(LctoGerTest, ImportacaoReconfiguradaLeCentrosDeNovo)
{
    TVornDMLctoGer* ger = Lado(11, 3, Dec("100.00"));
    ger->SetImportacao(true);
    Digitar(ger, 30, "1.00");
    Exec("update CENTROCUSTO set TIPOCENTROCUSTO = 1 where CODIGOEMPRESA = 1 and CODIGOCENTROCUSTO = 30");
    ger->LimparChaveConfig();
    try {
        Digitar(ger, 30, "2.00");
        ADD_FAILURE() << "aceitou um centro sintético";
    } catch (const EnField& e) {
        // In an import the message also names the centre, which the interactive refusal of centre
        // 99 does not do.
        EXPECT_EQ(e.Message(), Woconsts::VornSTipoCentroCustoSintetico() + QStringLiteral(" Centro de Custo = 30"));
    }
}

TEST_F(LctoGerTest, InsercaoDiretaPelasRegrasDaConta)
{
    Regras(3, {{10, "33.33"}, {20, "33.33"}, {30, "33.34"}});
    Regras(4, {{40, "100"}});
    // The register is left on key 0 with no account or value, so the direct inserts must work from
    // their arguments alone.
    auto* ger = Lado(0, 0, Decimal());
    EXPECT_EQ(ger->InserirLctoGer(1, 8, 1, 3, QDate(2026, 2, 15), Dec("0.10")), Dec("0.10"));
    const auto g = Gravadas(8);
    EXPECT_EQ(g.size(), 3u);   // not the rules of account 4
    EXPECT_EQ(Total(g), Dec("0.10"));
    // a row that cannot be written fails the whole split
    Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
         "VALORLCTOGER, ORIGEMDADO) values (1, 9, 1, 20, 3, ?, 1, 2)", {QDate(2026, 2, 15)});
    // Centre 20 already has a row for this entry, so one insert of the split collides. The count
    // of 1 below shows that the rows for centres 10 and 30 were not left behind.
    EXPECT_ANY_THROW(ger->InserirLctoGer(1, 9, 1, 3, QDate(2026, 2, 15), Dec("50.00")));
    EXPECT_EQ(Gravadas(9).size(), 1u);
    ger->ExcluirLctoGer(1, 9, 2);
    EXPECT_TRUE(Gravadas(9).empty());
    // rules short of 100 %: the last row gets its share, not the whole remainder
    Regras(5, {{10, "25"}, {20, "25"}});
    ger->LimparChaveConfig();
    // Two rules of 25 % give 2.50 + 2.50 = 5.00, and the return value is what was distributed.
    // Giving the last row the remainder would have returned 10.00.
    EXPECT_EQ(ger->InserirLctoGer(Dec("10.00"), 1, 10, 1, 5, QDate(2026, 2, 15), QString()), Dec("5.00"));
}

} // namespace

namespace {

// The configuration follows the side's company, and is read again once dropped.
TEST_F(LctoGerTest, ConfiguracaoSegueAEmpresaDoLado)
{
    m_ger.reset(Nutilform::CriarDMNovo<TVornDMLctoGer>(QStringLiteral("TVornDMLctoGer")));
    struct Caso { int empresa; bool usa; QDate inicio; };
    // Going 1, 2, 1 shows that values kept for one company are not used for another; the repeated
    // 1 covers a call with the company unchanged.
    const Caso casos[] = {{1, true, QDate(2026, 1, 10)}, {2, false, QDate()}, {1, true, QDate(2026, 1, 10)}, {1, true, QDate(2026, 1, 10)}};
    for (const Caso& c : casos) {
        m_ger->SetCodigoEmpresa(c.empresa);
        EXPECT_EQ(m_ger->UsaCentroCusto(), c.usa) << c.empresa;
        EXPECT_EQ(m_ger->DataInicialCentroCusto(), c.inicio) << c.empresa;
    }
    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0' where CODIGOEMPRESA = 1");
    EXPECT_TRUE(m_ger->UsaCentroCusto());   // as read
    m_ger->LimparChaveConfig();
    EXPECT_FALSE(m_ger->UsaCentroCusto());
}

} // namespace
