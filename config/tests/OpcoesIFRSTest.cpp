// IFRS option, adoption-model periods and fiscal-year status.
#include "ConfigComum.h"

#include "config/VornDMOpcaoIFRS_U.h"
#include "core/plan/VornDPDefLctoUsu_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"

#include <gtest/gtest.h>

namespace {

// Exercises three linked registers: the IFRS option of a company, the periods of its adoption
// models and the status of its fiscal years. Saving an option also opens a fiscal-year period and
// switches menu actions, while the models take their first allowed date from the option. Tests go
// through the register for the rule they check and seed the surrounding rows with SQL. Where a
// test loops over cases, it either clears the tables and destroys the registers each time or
// relies on the rows left by the case before.
class IFRS : public ConfigFixture
{
protected:
    // Records the option of company 1 through the register.
    TnDMClientDataSet* Opcao(const QDate& data)
    {
        // The register is returned still open on the saved option, so a test can go on to edit or
        // delete it.
        auto* dm = Abrir("TVornDMOpcaoIFRS");
        dm->nClientDataSet->Append();
        dm->Campo("DATAOPCAO")->SetAsDate(data);
        EXPECT_EQ(Gravar(dm), QString());
        return dm;
    }
    static void Modelo(const QDate& ini, const QDate& fim)
    {
        // Goes straight to the table, so periods can be set up even when no option exists.
        ProdutoTeste::Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) "
                           "values (1, ?, ?, 1)", {ini, fim});
    }
    static void Periodo(const QDate& ini, const QDate& fim, int situacao)
    {
        ProdutoTeste::Exec("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, "
                           "CODIGOUSUARIO, DATAHORALCTO) values (1, ?, ?, ?, 1, ?)",
                           {ini, fim, situacao, QDateTime(ini, QTime(8, 0))});
    }
};

TEST_F(IFRS, OpcaoCriaOPeriodoEmAbertoEPreencheOsPadroes)
{
    // Only the date is filled in. The open period found in STATUSEXERCSOCIALCTB and the 99 in
    // QTDMESSICLOOPER must therefore come from the register.
    Opcao(QDate(2026, 3, 1));
    EXPECT_EQ(Contar("select count(*) from STATUSEXERCSOCIALCTB where CODIGOEMPRESA = 1 and SITUACAO = 1 "
                     "and DATAINICIAL = ?", {QDate(2026, 3, 1)}),
              1);
    EXPECT_EQ(Contar("select QTDMESSICLOOPER from OPCAOIFRS where CODIGOEMPRESA = 1"), 99);
    // one option per company
    auto* outro = Abrir("TVornDMOpcaoIFRS");
    // The second option is refused as soon as the insert begins, before any field is filled.
    EXPECT_THROW(outro->nClientDataSet->Append(), EAbort);
}

// The option switches the IFRS actions of the menu and its own insert action.
TEST_F(IFRS, AcoesSeguemAOpcao)
{
    // This fixture builds no menu, so the action is added by hand. It starts disabled so that
    // finding it enabled later proves that saving the option did it.
    TnAction* relatorio = Nutilaction::AcoesMenu().Add(QStringLiteral("actVornRRBalancoAberturaIFRS"));
    relatorio->SetEnabled(false);
    auto* dm = Abrir("TVornDMOpcaoIFRS");
    Nutilform::TnForm* form = dm->CriarForm();
    EXPECT_TRUE(form->FindAction("actDataSetInsert")->Enabled());
    dm->nClientDataSet->Append();
    dm->Campo("DATAOPCAO")->SetAsDate(QDate(2026, 3, 1));
    EXPECT_EQ(Gravar(dm), QString());
    EXPECT_TRUE(relatorio->Enabled());
    EXPECT_FALSE(form->FindAction("actDataSetInsert")->Enabled());
    // the full register shows the models and the fiscal-year status; the hub's variant only the models
    EXPECT_EQ(form->ControlesDe<Nutilform::TnDetalhe>().size(), 2u);
    auto* detalhe = Abrir("TVornDMOpcaoIFRSDetalhe");
    EXPECT_EQ(detalhe->CriarForm()->ControlesDe<Nutilform::TnDetalhe>().size(), 1u);
    // Deleting the option must reverse both effects: the report is disabled again and a new option
    // may be inserted.
    dm->nClientDataSet->Delete();
    EXPECT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_FALSE(relatorio->Enabled());
    EXPECT_TRUE(form->FindAction("actDataSetInsert")->Enabled());
    Nutilform::DestruirTodosDM();
    // The action list is global to the process, so the action added here is removed before other
    // tests run.
    Nutilaction::AcoesMenu().Remove(QStringLiteral("actVornRRBalancoAberturaIFRS"));
}

TEST_F(IFRS, ControleDeAtividades)
{
    auto* dm = Abrir("TVornDMOpcaoIFRS");
    // The accepted case has to come last: a saved option would make the next Append abort, since a
    // company holds only one. The refused cases are cancelled and leave no row behind.
    struct { const char* ctrl; QDate inicio; const char* erro; } casos[] = {
        {"1", QDate(2026, 2, 1), "DATAINIATIVIDADE"},   // before the adoption date
        {"1", QDate(), "DATAINIATIVIDADE"},             // required while controlled
        {"0", QDate(2026, 2, 1), ""},                   // cleared when not controlled
    };
    for (const auto& c : casos) {
        dm->nClientDataSet->Append();
        dm->Campo("DATAOPCAO")->SetAsDate(QDate(2026, 3, 1));
        dm->Campo("CTRLAATIVIDADE")->SetAsString(QString::fromLatin1(c.ctrl));
        if (c.inicio.isValid())
            dm->Campo("DATAINIATIVIDADE")->SetAsDate(c.inicio);
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.erro)) << c.ctrl;
    }
    // One row in total with a null date shows that the last case was saved and that the start date
    // it had been given was discarded.
    EXPECT_EQ(Contar("select count(*) from OPCAOIFRS where DATAINIATIVIDADE is null"), 1);
}

TEST_F(IFRS, LancamentosDeAdocaoBloqueiamExclusaoEData)
{
    // Both cases place an entry on the adoption date and differ only in its origin code. "AI"
    // locks the option, while "XX" leaves it free to change and delete.
    struct { bool comAI; bool bloqueia; } casos[] = {{true, true}, {false, false}};
    for (const auto& c : casos) {
        ProdutoTeste::Exec("delete from OPCAOIFRS");
        ProdutoTeste::Exec("delete from LCTOCTB");
        // Saving the option creates a fiscal-year period, so this table must be cleared as well
        // before the option is recorded again.
        ProdutoTeste::Exec("delete from STATUSEXERCSOCIALCTB");
        auto* dm = Opcao(QDate(2026, 3, 1));
        Lancamento(1, 1, QDate(2026, 3, 1), c.comAI ? QStringLiteral("AI") : QStringLiteral("XX"));
        // The entry was written by SQL after the register was opened. Reopening it and configuring
        // the fields again makes Enabled reflect that entry.
        dm->Abrir();
        dm->ChecarConfigurarCampos();
        EXPECT_EQ(dm->Campo("DATAOPCAO")->Enabled, !c.bloqueia);
        dm->nClientDataSet->Edit();
        // The date is assigned from code even when the field is disabled, so the check made on
        // posting is tested apart from the state shown on the form.
        dm->Campo("DATAOPCAO")->SetAsDate(QDate(2026, 4, 1));
        EXPECT_EQ(Gravar(dm), c.bloqueia ? QStringLiteral("DATAOPCAO") : QString());
        if (c.bloqueia) {
            EXPECT_THROW(dm->nClientDataSet->Delete(), Exception);
            EXPECT_EQ(Contar("select count(*) from OPCAOIFRS"), 1);
        } else {
            // The accepted date change is already applied here, so the deletion acts on an option
            // dated 2026-04-01.
            dm->nClientDataSet->Delete();
            EXPECT_EQ(dm->ApplyUpdates(0), 0);
            EXPECT_EQ(Contar("select count(*) from OPCAOIFRS"), 0);
        }
        Nutilform::DestruirTodosDM();
    }
}

TEST_F(IFRS, PeriodosDosModelos)
{
    // With the option on 2026-01-01, the first model must start exactly that day, and each later
    // one on the day after the latest end. After a period ending 2026-12-31, a start on 2027-01-01
    // passes and 2027-01-02 is refused as a gap. With two periods, the end of the second counts:
    // 2026-07-01 passes, while 2026-04-01, the day after the first ends, is refused. Unlike
    // currency options, a period that starts and ends on the same day is refused.
    struct Caso {
        const char* nome; bool comOpcao; std::vector<std::pair<QDate, QDate>> existentes; QDate ini, fim; const char* erro;
    } casos[] = {
        {"sem opção", false, {}, QDate(2026, 1, 1), QDate(2026, 12, 31), "DATAINICIAL"},
        {"primeiro na data da opção", true, {}, QDate(2026, 1, 1), QDate(2026, 12, 31), ""},
        {"primeiro depois da opção", true, {}, QDate(2026, 2, 1), QDate(2026, 12, 31), "DATAINICIAL"},
        {"antes da opção", true, {}, QDate(2025, 12, 1), QDate(2026, 12, 31), "DATAINICIAL"},
        {"início igual ao fim", true, {}, QDate(2026, 1, 1), QDate(2026, 1, 1), "DATAINICIAL"},
        {"dia seguinte ao anterior", true, {{QDate(2026, 1, 1), QDate(2026, 12, 31)}}, QDate(2027, 1, 1),
         QDate(2027, 12, 31), ""},
        {"lacuna", true, {{QDate(2026, 1, 1), QDate(2026, 12, 31)}}, QDate(2027, 1, 2), QDate(2027, 12, 31),
         "DATAINICIAL"},
        {"sobreposto", true, {{QDate(2026, 1, 1), QDate(2026, 12, 31)}}, QDate(2026, 6, 1), QDate(2027, 12, 31),
         "DATAINICIAL"},
        {"dentro de outro", true, {{QDate(2026, 1, 1), QDate(2026, 12, 31)}}, QDate(2026, 3, 1), QDate(2026, 5, 31),
         "DATAINICIAL"},
        {"envolve outro", true, {{QDate(2026, 1, 1), QDate(2026, 3, 31)}, {QDate(2026, 4, 1), QDate(2026, 6, 30)}},
         QDate(2026, 3, 31), QDate(2026, 12, 31), "DATAINICIAL"},
        {"terceiro contra o segundo", true,
         {{QDate(2026, 1, 1), QDate(2026, 3, 31)}, {QDate(2026, 4, 1), QDate(2026, 6, 30)}}, QDate(2026, 7, 1),
         QDate(2026, 12, 31), ""},
        {"terceiro colado no primeiro", true,
         {{QDate(2026, 1, 1), QDate(2026, 3, 31)}, {QDate(2026, 4, 1), QDate(2026, 6, 30)}}, QDate(2026, 4, 1),
         QDate(2026, 12, 31), "DATAINICIAL"},
    };
    for (const Caso& c : casos) {
        ProdutoTeste::Exec("delete from OPCAOIFRS");
        ProdutoTeste::Exec("delete from OPCAOIFRSMODELO");
        // Seeding the option by SQL lets the "sem opção" case leave it out and keeps the option
        // register out of this test.
        if (c.comOpcao)
            ProdutoTeste::Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO, CTRLAATIVIDADE, CTRLAATIVBIOLOGICO) "
                               "values (1, ?, '0', '0')", {QDate(2026, 1, 1)});
        for (const auto& [i, f] : c.existentes)
            Modelo(i, f);
        auto* dm = Abrir("TVornDMOpcaoIFRSModelo");
        dm->nClientDataSet->Append();
        dm->Campo("DATAINICIAL")->SetAsDate(c.ini);
        dm->Campo("DATAFINAL")->SetAsDate(c.fim);
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.erro)) << c.nome;
        Nutilform::DestruirTodosDM();
    }
}

TEST_F(IFRS, EncurtarOUltimoModeloNaoSobrepoeASiMesmo)
{
    ProdutoTeste::Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO, CTRLAATIVIDADE, CTRLAATIVBIOLOGICO) "
                       "values (1, ?, '0', '0')", {QDate(2026, 1, 1)});
    Modelo(QDate(2026, 1, 1), QDate(2026, 6, 30));
    Modelo(QDate(2026, 7, 1), QDate(2026, 12, 31));
    auto* dm = Abrir("TVornDMOpcaoIFRSModelo");
    // The period being edited must not be compared with its own stored dates, or shortening it
    // would count as an overlap. Ending the first period on 2026-05-31 would leave June uncovered
    // before the second starts on 2026-07-01, so that edit is refused on DATAFINAL.
    struct { QDate inicio, fim; const char* erro; } casos[] = {
        {QDate(2026, 7, 1), QDate(2026, 10, 31), ""},           // the last one may shrink
        {QDate(2026, 1, 1), QDate(2026, 5, 31), "DATAFINAL"},   // the first would leave a gap
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(dm->nClientDataSet->Locate("DATAINICIAL", c.inicio));
        dm->nClientDataSet->Edit();
        dm->Campo("DATAFINAL")->SetAsDate(c.fim);
        EXPECT_EQ(Gravar(dm), QString::fromLatin1(c.erro));
    }
}

TEST_F(IFRS, SituacaoDoExercicio)
{
    // One period in each of three states: 2025 closed, 2024 in closing and 2026 open. The open one
    // is what makes reopening 2025 a second open period.
    Periodo(QDate(2025, 1, 1), QDate(2025, 12, 31), nseFechado);
    Periodo(QDate(2024, 1, 1), QDate(2024, 12, 31), nseZeramento);
    Periodo(QDate(2026, 1, 1), QDate(2026, 12, 31), nseAberto);
    auto* dm = Abrir("TVornDMSTatusExercSocialCTB");
    // Accepted changes stay in the table for the following cases. The last case can still start
    // from a closed 2025 because both earlier attempts on it were cancelled.
    struct { QDate inicio; int situacao; bool habilitado; bool recusa; } casos[] = {
        {QDate(2025, 1, 1), nseZeramento, true, true},   // closed cannot go back to closing
        {QDate(2025, 1, 1), nseAberto, true, true},      // a second open period
        {QDate(2024, 1, 1), nseFechado, true, false},    // closing may close
        {QDate(2025, 1, 1), nseReelaborado, true, false},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(dm->nClientDataSet->Locate("DATAINICIAL", c.inicio));
        dm->nClientDataSet->Edit();
        // Whether SITUACAO may be edited depends on the current row, so the field is configured
        // again after each Locate.
        dm->ChecarConfigurarCampo("SITUACAO");
        EXPECT_EQ(dm->Campo("SITUACAO")->Enabled, c.habilitado);
        dm->Campo("SITUACAO")->SetAsInteger(c.situacao);
        if (c.recusa) {
            // The refusal is expected as a general Exception. Gravar handles only EnField, so the
            // post and the cancel are done directly here.
            EXPECT_THROW(dm->nClientDataSet->Post(), Exception) << c.situacao;
            dm->nClientDataSet->Cancel();
        } else {
            EXPECT_EQ(Gravar(dm), QString());
        }
    }
    // the open period itself stays disabled; users create no periods
    ASSERT_TRUE(dm->nClientDataSet->Locate("DATAINICIAL", QDate(2026, 1, 1)));
    dm->ChecarConfigurarCampo("SITUACAO");
    EXPECT_FALSE(dm->Campo("SITUACAO")->Enabled);
    EXPECT_THROW(dm->nClientDataSet->Append(), EAbort);
    Nutilform::TnForm* form = dm->CriarForm();
    EXPECT_FALSE(form->FindAction("actDataSetInsert")->Enabled());
    EXPECT_FALSE(form->FindAction("actDataSetDelete")->Enabled());
}

TEST_F(IFRS, FecharOfereceOsLimitesDoPeriodo)
{
    // Both answers must save the closed status; they differ only in whether the process is opened
    // with the period's dates.
    for (const char* resposta : {"Não", "Sim"}) {
        SCOPED_TRACE(resposta);
        ProdutoTeste::Exec("delete from STATUSEXERCSOCIALCTB");
        Periodo(QDate(2024, 1, 1), QDate(2024, 12, 31), nseZeramento);
        // The process must be registered under its name because the opener below creates it from
        // the class name it receives.
        Nutilform::nRegisterClass<TVornDPDefLctoUsu>(QStringLiteral("TVornDPDefLctoUsu"), Nutilform::TnTipoClasse::Processo);
        // the form is left to the user; the process itself takes each parameter as named
        struct Abridor : Nutilform::TnAbridorClassesSemTela {
            // Stays empty when the process is never opened, which is the result expected for
            // "Não".
            QStringList pares;
            bool ShowPowerParam(const QString& classe, const QStringList& p, const QVariantList&) override
            {
                // A real instance of the process is created to confirm that it knows each
                // parameter. Only the part before the equals sign is looked up, so
                // "pDataInicial=01/01/2024" is checked as "pDataInicial".
                std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(classe));
                for (const QString& par : p)
                    EXPECT_NE(dp->npqPowerParam.VerificaParametro(par.section(QLatin1Char('='), 0, 0)), nullptr) << par.toStdString();
                pares = p;
                return true;
            }
        };
        auto abridor = std::make_shared<Abridor>();
        auto anterior = Nutilform::SetAbridorClasses(abridor);
        // The answer is queued before saving because the question comes up while Gravar is
        // running.
        m_dialogos->Responder(QString::fromUtf8(resposta));
        auto* dm = Abrir("TVornDMSTatusExercSocialCTB");
        // No Locate is needed, as the table was cleared and holds just the 2024 period.
        dm->nClientDataSet->Edit();
        dm->Campo("SITUACAO")->SetAsInteger(nseFechado);
        EXPECT_EQ(Gravar(dm), QString());
        // The opener is global, so the previous one is put back before the next answer is tried.
        Nutilform::SetAbridorClasses(anterior);
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPDefLctoUsu"));
        // declining still saves the row
        EXPECT_EQ(abridor->pares, QLatin1String(resposta) == QLatin1String("Sim")
                                      ? (QStringList{"pDataInicial=01/01/2024", "pDataFinal=31/12/2024"})
                                      : QStringList());
        // 3 is the stored value of nseFechado, expected after either answer.
        EXPECT_EQ(Contar("select SITUACAO from STATUSEXERCSOCIALCTB where DATAINICIAL = ?", {QDate(2024, 1, 1)}), 3);
        Nutilform::DestruirTodosDM();
    }
}

} // namespace
