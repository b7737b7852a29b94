// GUI test fixture.
#include "FixtureUi.h"

#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"


namespace VornTesteUi {

// Gives each GUI test a known session and puts the shared state back afterwards. The plug-in is
// loaded once per suite, while SetUp replaces the dialogs, clears the selection and sets company
// and user for each test. Scripted dialogs count the questions nobody expected, and TearDown fails
// the test if there were some.
void UiFixture::SetUpTestSuite()
{
    // the plug-in registers its classes and the migration of its table
    Nutilpacote::CarregarPacote(QStringLiteral(VORN_TEST_PLUGIN_DIR "/VornTestePacoteCadastro.so"));
}

void UiFixture::SetUp()
{
    Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-ui"));
    EmpresaTesteFixture::SetUp();
    m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    // SetDialogos answers the dialogs it replaced, which TearDown restores.
    m_anteriores = SetDialogos(m_dialogos);
    nDMGlobal().Limpar();
    SelecaoAtual().Limpar();
    SetEmpresaAtiva(CodigoEmpresa, 1);
    Nutilsessao::SetUsuario(1, QStringLiteral("Teste"), true);
}

void UiFixture::TearDown()
{
    TnDialogosQt::SetAoExibir({});
    // Comes before the count, so a question asked while modules are destroyed is caught too.
    Nutilform::DestruirTodosDM();
    EXPECT_EQ(m_dialogos->Falhas(), 0) << "pergunta inesperada";
    SetDialogos(m_anteriores);
    Nutilsessao::SetUsuario(0, QString(), false);
    EmpresaTesteFixture::TearDown();
}

// Writes by SQL, so the register's rules are not applied.
void UiFixture::InserirCliente(int codigo, const QString& nome, const QString& limite)
{
    Con().ExecuteDirect(QStringLiteral("insert into TESTECLIENTE (CODIGOEMPRESA, CODIGOCLIENTE, NOME, LIMITE, ATIVO) "
                                       "values (:e, :c, :n, :l, 1)"),
                        {{QStringLiteral("e"), CodigoEmpresa}, {QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome},
                         {QStringLiteral("l"), limite}});
}

} // namespace VornTesteUi
