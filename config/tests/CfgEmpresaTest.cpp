// Company accounting configuration and its hub: defaults, fiscal-year dates with and without
// entries, the standard plan frozen by a chart, the cost-centre start date, deletion, flags.
#include "ConfigComum.h"

#include "config/VornDMCfgEmpresaCtb_U.h"
#include "config/VornDMConfiguradorInteligente_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <gtest/gtest.h>

namespace {

// Runs the company accounting configuration through both screens that edit it, then tests the
// cards of the hub. The parameter is the class name of the screen, so each TEST_P body runs once
// per screen and must hold for both. Rows are usually planted by SQL, edited through the register
// and saved with Gravar, whose result is compared with the name of the field expected to be
// refused, or with an empty text when the save should succeed. Where it matters, the outcome is
// then read back from the table.
class CfgEmpresa : public ConfigFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    // The hub screen is handled through the type of the plain register as well, so the tests can
    // use the same members for both.
    TVornDMCfgEmpresaCtb* Registro() { return Abrir<TVornDMCfgEmpresaCtb>(QString::fromLatin1(GetParam())); }
    // Writes the row straight to the table, past the rules of the register, so a test can start
    // from any state. Without padrao the standard plan is stored as null.
    static void Linha(int empresa, const QDate& ini, const QDate& fim, const QVariant& padrao = QVariant())
    {
        ProdutoTeste::Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) "
                           "values (?, ?, ?, ?)",
                           {empresa, padrao, ini, fim});
    }
};

// Both screens over CFGEMPRESACTB follow the same rules.
INSTANTIATE_TEST_SUITE_P(Telas, CfgEmpresa,
                         ::testing::Values("TVornDMCfgEmpresaCtb", "TVornDMConfiguradorInteligente"));

TEST_P(CfgEmpresa, NovaLinhaTemOsPadroes)
{
    auto* dm = Registro();
    dm->nClientDataSet->Append();
    const int ano = QDate::currentDate().year();
    // Values are compared as text, so it does not matter whether a field holds the number 1 or the
    // string "1". The fiscal year is expected to be the current calendar year, hence the dates
    // built from ano.
    struct { const char* campo; QVariant valor; } casos[] = {
        {"CODIGOEMPRESA", 1}, {"FORMAGERACAOPLANOCONTA", 2}, {"DATAINICIALEXERC", QDate(ano, 1, 1)},
        {"DATAFINALEXERC", QDate(ano, 12, 31)}, {"INFORMAORIGEMLCTOCTB", "0"}, {"INFORMACODIGOVEK", "0"},
        {"NUMERODCTO", "0"}, {"UTILDIFERENCALCTOCTB", "1"}, {"UTILLOTE", "0"}, {"UTILLISTAULTIMOSLCTOCTB", "0"},
        {"EXIBEDESCTITDEBCRED", "1"}, {"UTILCENTROCUSTO", "0"}, {"CONTROLAFECHAM", 1}, {"CONSOLIDACONTACAIXA", "0"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dm->Campo(QString::fromLatin1(c.campo))->Value().toString(), c.valor.toString()) << c.campo;
    // The standard plan gets no default, and the row can still be saved without one.
    EXPECT_TRUE(dm->Campo("CODIGOPADRAO")->IsNull());
    EXPECT_EQ(Gravar(dm), QString());
    EXPECT_EQ(Contar("select count(*) from CFGEMPRESACTB where CODIGOEMPRESA = 1"), 1);
    // a second row for the company is abandoned without a word
    EXPECT_THROW(dm->nClientDataSet->Append(), EAbort);
    EXPECT_EQ(dm->nClientDataSet->State(), dsBrowse);
}

TEST_P(CfgEmpresa, DatasDoExercicio)
{
    // An empty campoErro means the save must succeed. Starting from 1 January to 31 December 2026,
    // the table shows that entries freeze the start and forbid an earlier end, but still allow a
    // later one: 31 March 2027 passes and 30 June 2026 is refused. Without entries, both moves are
    // free as long as the end falls after the start; equal dates are refused.
    struct Caso {
        const char* nome; bool comLancamentos; QDate ini, fim; const char* campoErro;
    } casos[] = {
        {"datas iguais", false, QDate(2026, 1, 1), QDate(2026, 1, 1), "DATAFINALEXERC"},
        {"fim antes do início", false, QDate(2026, 1, 1), QDate(2025, 12, 31), "DATAFINALEXERC"},
        {"sem lançamentos, antecipa o fim", false, QDate(2026, 1, 1), QDate(2026, 6, 30), ""},
        {"sem lançamentos, move o início", false, QDate(2026, 2, 1), QDate(2026, 12, 31), ""},
        {"com lançamentos, adia o fim", true, QDate(2026, 1, 1), QDate(2027, 3, 31), ""},
        {"com lançamentos, antecipa o fim", true, QDate(2026, 1, 1), QDate(2026, 6, 30), "DATAFINALEXERC"},
        {"com lançamentos, move o início", true, QDate(2026, 2, 1), QDate(2026, 12, 31), "DATAINICIALEXERC"},
    };
    for (const Caso& c : casos) {
        // Each case starts from the same row and no entries; otherwise the dates saved or the
        // entry added by one case would decide the next.
        ProdutoTeste::Exec("delete from CFGEMPRESACTB");
        ProdutoTeste::Exec("delete from LCTOCTB");
        Linha(1, QDate(2026, 1, 1), QDate(2026, 12, 31));
        auto* dm = Registro();
        // the entry arrives while the register is open: validation reads it anyway
        if (c.comLancamentos)
            Lancamento(1, 1, QDate(2026, 3, 10));
        dm->nClientDataSet->Edit();
        dm->Campo("DATAINICIALEXERC")->SetAsDate(c.ini);
        dm->Campo("DATAFINALEXERC")->SetAsDate(c.fim);
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.campoErro)) << c.nome;
        // Destroys the open register so that the next case opens a new one on the row it has just
        // inserted.
        Nutilform::DestruirTodosDM();
    }
}

TEST_P(CfgEmpresa, PlanoPadraoCongeladoPeloPlanoEspecifico)
{
    Linha(1, QDate(2026, 1, 1), QDate(2026, 12, 31), 1);
    Linha(2, QDate(2026, 1, 1), QDate(2026, 12, 31), 1);
    // One account is enough to give company 1 a chart of its own. Company 2 has the same
    // configuration and no account, so any difference between the two comes from the chart.
    Conta(1, 100, QStringLiteral("1"), 1);
    // With no company in the selection, the register opened next can reach the rows of both
    // companies, which Locate depends on.
    SelecaoAtual().Delete(QStringLiteral("CodigoEmpresa"));
    auto* dm = Registro();
    struct { int empresa; bool congelado; } casos[] = {{1, true}, {2, false}};
    for (const auto& c : casos) {
        ASSERT_TRUE(dm->nClientDataSet->Locate("CODIGOEMPRESA", c.empresa));
        EXPECT_EQ(dm->TemPlanoEspec(), c.congelado);
        // Field states are worked out again for the company just located, since the previous one
        // may have left the field in the opposite state.
        dm->ChecarConfigurarCampos();
        EXPECT_EQ(dm->Campo("CODIGOPADRAO")->Enabled, !c.congelado) << c.empresa;
        dm->nClientDataSet->Edit();
        // The assignment from code works even on a disabled field, so this checks that validation
        // refuses the change on its own and does not rely on the screen alone.
        dm->Campo("CODIGOPADRAO")->SetAsInteger(2);
        EXPECT_EQ(Gravar(dm), c.congelado ? QStringLiteral("CODIGOPADRAO") : QString()) << c.empresa;
    }
}

TEST_P(CfgEmpresa, InicioDoCentroDeCusto)
{
    Linha(1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    auto* dm = Registro();
    // The cases run in order on one row. Using cost centres without a start date is refused on
    // that field; with 1 January 2026 it is saved and kept; switching the use off saves as well
    // but drops the date, although the case supplies one.
    struct { const char* usa; QDate inicio; const char* erro; bool ficaData; } casos[] = {
        {"1", QDate(), "INICIOUTILCENTROCUSTO", false},
        {"1", QDate(2026, 1, 1), "", true},
        {"0", QDate(2026, 1, 1), "", false},
    };
    for (const auto& c : casos) {
        dm->nClientDataSet->Edit();
        dm->Campo("UTILCENTROCUSTO")->SetAsString(QString::fromLatin1(c.usa));
        // Checked before saving: the start date must follow the flag as soon as it changes.
        EXPECT_EQ(dm->Campo("INICIOUTILCENTROCUSTO")->Enabled, QLatin1String(c.usa) == QLatin1String("1"));
        if (c.inicio.isValid())
            dm->Campo("INICIOUTILCENTROCUSTO")->SetAsDate(c.inicio);
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.erro)) << c.usa;
        // Read from the table only after a successful save. In the last case the previous one has
        // left a date stored, so finding none proves that it was cleared.
        if (!*c.erro)
            EXPECT_EQ(!Nutilproduto::ParaData(Nutilproduto::PegarValor(
                          "select INICIOUTILCENTROCUSTO from CFGEMPRESACTB where CODIGOEMPRESA = 1")).isValid(),
                      !c.ficaData);
    }
}

TEST_P(CfgEmpresa, ExcluirNaoFazNada)
{
    Linha(1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    auto* dm = Registro();
    // The deletion is abandoned through EAbort. The following checks make sure nothing of it
    // remains: the row is still in the data set, applying updates reports no errors, the table
    // keeps its row and no dialog was shown.
    EXPECT_THROW(dm->nClientDataSet->Delete(), EAbort);
    EXPECT_EQ(dm->nClientDataSet->RecordCount(), 1);
    EXPECT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_EQ(Contar("select count(*) from CFGEMPRESACTB"), 1);
    EXPECT_TRUE(m_dialogos->Transcricao().empty());
}

TEST_P(CfgEmpresa, GravarAtualizaAsOpcoesDaEmpresa)
{
    Linha(1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    auto* dm = Registro();
    // The two cases hold opposite values, so each flag is seen both on and off. A variable that
    // was not refreshed after the second save would still carry the first value.
    struct { const char* lote; const char* centro; } casos[] = {{"1", "0"}, {"0", "1"}};
    for (const auto& c : casos) {
        dm->nClientDataSet->Edit();
        dm->Campo("UTILLOTE")->SetAsString(QString::fromLatin1(c.lote));
        dm->Campo("UTILCENTROCUSTO")->SetAsString(QString::fromLatin1(c.centro));
        // Needed by the second case, where cost centres are in use and the save would otherwise be
        // refused for lack of a start date.
        dm->Campo("INICIOUTILCENTROCUSTO")->SetAsDate(QDate(2026, 1, 1));
        ASSERT_EQ(Gravar(dm), QString());
        EXPECT_EQ(ExternalVar("gUTILLOTE"), QString::fromLatin1(c.lote));
        EXPECT_EQ(ExternalVar("gUTILCENTROCUSTO"), QString::fromLatin1(c.centro));
    }
}

// The hub's cards: a register not loaded yet shows no card; opening one binds the company.
TEST_F(ConfigFixture, CardsDoConfigurador)
{
    ProdutoTeste::Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (3, ?, ?)",
                       {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    // The hub is opened for company 3, the one with the row inserted above.
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 3);
    auto* dm = Nutilform::CriarDM<TVornDMConfiguradorInteligente>(QStringLiteral("TVornDMConfiguradorInteligente"));
    dm->Abrir();
    Nutilform::TnForm* form = dm->CriarForm();
    struct { const char* acao; bool visivel; } casos[] = {
        {"nActAbrirPlanoRefer", false},          // referential plans belong to the chart library
        {"nActAbrirOpcaoIFRSDetalhe", true},    {"nActAbrirStatusExercSocialCTB", true},
        {"nActAbrirOpcaoMoedaFuncional", true}, {"nActAbrirCfgZeramentoCtb", true},
        {"nActCopiarCFG", false},               // the copy process of the general registers
    };
    for (const auto& c : casos) {
        TnAction* a = form->FindAction(QString::fromLatin1(c.acao));
        // A hidden card must still exist as an action on the form; it is only invisible and
        // disabled. The assertion also keeps the next lines from using a null pointer.
        ASSERT_NE(a, nullptr) << c.acao;
        EXPECT_EQ(a->Visible(), c.visivel) << c.acao;
        EXPECT_EQ(a->Enabled(), c.visivel) << c.acao;
    }
    EXPECT_EQ(form->FindAction("nActAbrirOpcaoMoedaFuncional")->Caption, QStringLiteral("Optante Moeda Funcional"));
    // while the card runs, the selection carries the hub's company
    QVariant vista;
    // Stands in for the screen opener: instead of showing a form it records the company selected
    // at that moment and reports success, so the card can be executed without a user.
    struct Abridor : Nutilform::TnAbridorClassesSemTela {
        QVariant* vista;
        bool ShowFormModal(const QString&) override
        {
            *vista = SelecaoAtual().Valor(QStringLiteral("CODIGOEMPRESA"));
            return true;
        }
    };
    auto abridor = std::make_shared<Abridor>();
    abridor->vista = &vista;
    // The opener is global, so the previous one is kept and put back right after the card has run.
    auto anterior = Nutilform::SetAbridorClasses(abridor);
    // The selection is deliberately moved to company 9 before the card is executed. Seeing 3
    // inside the opener proves that the card sets the company from the hub's own row; without that
    // it would see 9.
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 9);
    EXPECT_TRUE(form->FindAction("nActAbrirCfgZeramentoCtb")->Execute());
    Nutilform::SetAbridorClasses(anterior);
    EXPECT_EQ(vista.toInt(), 3);
    EXPECT_EQ(dm->PegarVerificaSelecao(), QString());
}

} // namespace
