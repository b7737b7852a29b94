// The VornCoreWorkArea plug-in loaded from its file: its class names and the field-expression
// functions arrive with it in start-up order, the custom-query runner by kind 8 only, all gone
// after unloading; vorn-cli over a folder holding it alone lists those classes.
#include "BancoProdutoTeste.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include "app/cli/VornCli_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// the library's classes in start-up order
const char* const kClasses[] = {
    "TVornDPConfiguradorConsultaPersonalizada",
    "TVornFMConsultaContaCtb",
    "TVornFPDemonstrativoIndices",
    "TVornFMConsultaZeramentosContabeis",
    "TVornFMConsultaLctoctb",
    "TVornFMConsultaDMPL",
    "TnFrmLctoCtbAnalitico",
    "TVornFMConsultaLctoGer",
    "TVornFMRecalcularSaldoCtbHistorico",
    "TVornFMNotaExplicaDemonstracoesContabeis",
    "TVornFMGrupoEmpresaRelacionarPlano",
    "TVornFMGrupoEmpresaConsultaBalancete",
    "TVornFMCfgDemonstracoesPlanoGrupoEmp",
    "TVornFMGrupoEmpresaConsultaBalanco",
    "TVornFMGrupoEmpConsultaDemonstracoes",
    "TVornFMConsultaOrcamentoContabil",
    "TVornFPConsultaOrcamentoGerencial",
    "TVornFPLctoOrcamentoCtbGer",
    "TVornFPGerarJustificativaRegK915_K935",
    "TVornDPGerarJustificativaRegK915_K935",
    "TVornFMConsultaBalanceteMovimento",
    "TVornFPGerarLancamentosQ100",
    "TVornFMConsultaDRE",
    "TVornDPAreaTrabalhoConciliacaoBancaria",
    "TVornDPAreaTrabalhoMoedaFuncional",
    "TVornFPConciliacaoBancaria",
    "TVornDPListaLctoCtb",
    "TVornDPDiferencaGeral",
    "TVornDPAtividadeConta",
    "TVornDPAreaTrabalhoProdutorRural",
    "TVornFMRelacionamentoContasLCDPR",
    "TVornFPAjustarApelidoPlanoEspec",
    "TVornFMLancamentoManualLCDPR",
    "TVornFPManutencaoContraparteLCDPR",
    "TVornFPManutencaoImoveisDuplicadosLCDPR",
    "TVornFPRateioLancamentoLCDPR",
    "TVornFMImportacaoNFeLCDPR",
    "TVornFMConsultaLCDPR",
    "TVornFPApuracaoResultadoLCDPR",
    "TVornFPRelacionarLctoFiscalSocietario",
    "TVornDPConsultaLctoExcluido",
    "TVornFPManutencaoContaCtbGeral",
    "TVornDPConsultaNiveisDRE",
    "TVornFPConsultaNiveisDRE",
    "TVornFPImportacaoECDRelacConta",
    "TVornFMConsultaBalancoPatrimonial",
    "TVornFPTrocaPlano",
    "TVornFPTrocaPlanoPreVisualiza",
};

// Loads the plug-in around each test on top of the product database. The load comes before the
// database is set up, and the unload after it is closed, so the library is present during both.
class PacoteWorkArea : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        // The path of the plug-in file comes from a macro set by the build, so the test works on
        // the library as built and not on classes linked into the test program.
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_WORKAREA_PLUGIN));
        // a second load of the same file starts nothing again
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_WORKAREA_PLUGIN));
        BancoProduto::SetUp();
    }
    void TearDown() override
    {
        // Modules must go while the library is still loaded, because their destructors are code
        // inside it.
        Nutilform::DestruirTodosDM();
        BancoProduto::TearDown();
        // The first test has already unloaded the packages by the time it gets here, so unloading
        // with nothing loaded has to be harmless.
        Nutilpacote::DescarregarPacotes();
    }
};

// The class table as a Qt list, for comparing whole lists at once. Such a comparison also fails on
// a repeated, additional or misplaced name, so a new class has to enter the table at its start-up
// position.
QStringList Esperadas()
{
    QStringList l;
    for (const char* c : kClasses)
        l << QString::fromLatin1(c);
    return l;
}

TEST_F(PacoteWorkArea, ClassesEFuncoesChegamESaemComOPacote)
{
    // Checked before unloading as well as after; otherwise the later absence would prove nothing
    // about the plug-in.
    EXPECT_TRUE(FieldExpressionFunctions().Existe(QStringLiteral("SUGERIRDATAINIFIMEXERC")));
    // The registry also holds classes from elsewhere in the program, so they are picked out by the
    // library recorded with each one, keeping the order of the registry.
    QStringList daBiblioteca;
    for (const QString& c : Nutilform::ClassesRegistradas())
        if (Nutilform::FindClassInfo(c)->biblioteca == QLatin1String("VornCoreWorkArea"))
            daBiblioteca << c;
    EXPECT_EQ(daBiblioteca, Esperadas());
    // the custom-query runner is reached through kind 8 only
    EXPECT_EQ(Nutilform::GetActionPowerInfo(8), QStringLiteral("TVornDPConsultaPersonalizada"));
    // The kind gives the class name, yet that name is not in the registry, so asking for it
    // directly must fail.
    EXPECT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TVornDPConsultaPersonalizada")));
    // The delete is there for the case where no exception comes: the module created by mistake is
    // then freed while the test reports the failure.
    EXPECT_ANY_THROW(delete Nutilform::CriarDMNovo(QStringLiteral("TVornDPConsultaPersonalizada")));
    // Unloading happens in the middle of the test so that the absence of everything can be
    // checked; the class names compared below are the test's own texts and stay valid without the
    // library.
    Nutilpacote::DescarregarPacotes();
    for (const char* c : kClasses)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(FieldExpressionFunctions().Existe(QStringLiteral("SUGERIRDATAINIFIMEXERC")));
    EXPECT_TRUE(Nutilform::GetActionPowerInfo(8).isEmpty());
}

// vorn-cli over a folder holding the work-area library alone lists its classes, nothing more.
TEST(PacoteWorkAreaCli, ClassesListadasPeloProgramaComSoAWorkArea)
{
    // A plain test without the fixture: the program has to find and load the library by itself
    // from the folder it is given.
    const QString pasta = VornTestKit::PastaTemporaria() + QStringLiteral("/plugins-workarea");
    // Leftovers of an interrupted run are cleared first, since creating the link fails if one of
    // that name already exists.
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString plugin = QStringLiteral(VORN_WORKAREA_PLUGIN);
    // A link is enough to make the library the sole plug-in in the folder, without copying it.
    ASSERT_TRUE(QFile::link(plugin, pasta + QLatin1Char('/') + QFileInfo(plugin).fileName()));
    // The plug-in folder is a setting of the whole process and the command line below changes it,
    // so the old value is kept.
    const QString anterior = Nutilpacote::PastaPlugins();
    QString saida, erros;
    QTextStream s(&saida), e(&erros);
    const int codigo = Vorncli::Executar({QStringLiteral("--plugins"), pasta, QStringLiteral("classes")}, s, e);
    // The setting and the folder are put back before any result is asserted, because a fatal
    // assertion leaves the test at once and would skip the clean-up.
    Nutilpacote::SetPastaPlugins(anterior);
    QDir(pasta).removeRecursively();
    // On failure the program's error text is shown, since a wrong exit code alone does not tell
    // what happened.
    ASSERT_EQ(codigo, 0) << erros.toStdString();
    QStringList daBiblioteca;
    // Each class line starts with the class name and ends with the library, separated by tabs.
    // Matching the ending together with its tab avoids a library whose name merely ends the same
    // way; the name is the text before the first tab.
    for (const QString& l : saida.split(u'\n', Qt::SkipEmptyParts))
        if (l.endsWith(QStringLiteral("\tVornCoreWorkArea")))
            daBiblioteca << l.section(u'\t', 0, 0);
    EXPECT_EQ(daBiblioteca, Esperadas()) << saida.toStdString();
}

} // namespace
