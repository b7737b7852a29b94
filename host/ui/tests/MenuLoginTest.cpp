// Main window over the action registry (categories, captions, enabled/visible state by
// class name, toolbar buttons), log-in against the stored password hash, company choice.
#include "FixtureUi.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/schema/Nusuario_U.h"
#include "host/ui/NFrmLogin_U.h"
#include "host/ui/NFrmMenu_U.h"
#include "host/ui/NFrmSelecaoEmpresa_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

// Drives the main window, the log-in dialog and the company choice through their public calls and
// checks what a user would then see or what the session holds. MenuTest builds a window on top of
// the base fixture for its tests, while the other two fixtures let each test build its own dialog.
// Actions are addressed by class name, and a change made that way has to show up in the menu
// entry, the menu tree and the toolbar button alike. Session, current selection and global
// variables are shared state outside the dialogs, so tests that depend on them set or clear them
// before acting.
class MenuTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The base SetUp has to run first, because the window is built on what the fixture
        // prepares; Inicializar then comes before any test looks up an action or a menu.
        m_menu = std::make_unique<TnFrmMenu>();
        m_menu->setWindowTitle(QStringLiteral("CTB - Orvane"));
        m_menu->Inicializar();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the window is destroyed while the fixture's environment still
        // exists.
        m_menu.reset();
        UiFixture::TearDown();
    }
    std::unique_ptr<TnFrmMenu> m_menu;
};

TEST_F(MenuTest, AcoesDoPacoteSobSuasCategorias)
{
    struct Caso { QString classe; QString categoria; QString caption; };
    const Caso casos[] = {
        {kCadastro, QStringLiteral("Cadastros\\Testes"), QStringLiteral("Clientes")},
        {kProcesso, QStringLiteral("Consultas\\Testes"), QStringLiteral("Resumo de Clientes")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        QAction* q = m_menu->AcaoQt(c.classe);
        // A fatal check, since the pointer is dereferenced on the next line; it ends the whole
        // test, not just this case.
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->text(), c.caption);
        QMenu* m = m_menu->MenuCategoria(c.categoria);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->actions().contains(q));
        // the order prefix is not shown
        EXPECT_EQ(m->title(), QStringLiteral("Testes"));
    }
    QStringList raiz;
    for (QAction* a : m_menu->menuBar()->actions())
        raiz << a->text();
    EXPECT_TRUE(raiz.indexOf(QStringLiteral("Cadastros")) < raiz.indexOf(QStringLiteral("Consultas")));
}

// The QAction pointer is fetched once and read after each change, so a change has to reach the
// existing action; replacing it with a new one would break the test.
TEST_F(MenuTest, SegueHabilitadoEVisivelPeloNomeDaClasse)
{
    QAction* q = m_menu->AcaoQt(kCadastro);
    ASSERT_NE(q, nullptr);
    QMenu* testes = m_menu->MenuCategoria(QStringLiteral("Cadastros\\Testes"));
    ASSERT_NE(testes, nullptr);

    // The lower-case name must find the same action, so the lookup by class name ignores case.
    m_menu->EdEnabledAction(kCadastro.toLower(), false);
    EXPECT_FALSE(q->isEnabled());
    // The free function is given no window, yet it has to reach this one and undo the disabling
    // above.
    Nutilaction::EdEnabledAction(kCadastro, true);
    EXPECT_TRUE(q->isEnabled());

    m_menu->EdVisibleAction(kCadastro, false);
    EXPECT_FALSE(q->isVisible());
    // Hiding also removes the entry from the tree, which is searched at all depths by its caption.
    EXPECT_TRUE(m_menu->ArvoreMenu()->findItems(QStringLiteral("Clientes"), Qt::MatchRecursive).isEmpty());
    // its only entry hidden: the category goes too
    EXPECT_FALSE(testes->menuAction()->isVisible());
    m_menu->EdVisibleAction(kCadastro, true);
    EXPECT_TRUE(q->isVisible());
    EXPECT_TRUE(testes->menuAction()->isVisible());

    // a menu by caption under its parent: only that branch
    m_menu->EdEnabledMenu(QStringLiteral("Testes"), QStringLiteral("Cadastros"), false);
    EXPECT_FALSE(q->isEnabled());
    EXPECT_TRUE(m_menu->AcaoQt(kProcesso)->isEnabled());
}

TEST_F(MenuTest, EmpresaTrocadaAtualizaABarraDeStatus)
{
    Nutilselecao::SelecionarEmpresa(Con(), CodigoEmpresa, 2);
    // Lets pending events run, so an update of the status bar that was queued by the change is
    // done before the panel is read.
    QCoreApplication::processEvents();
    // Establishment 2 is shown with two digits, hence "02".
    EXPECT_TRUE(m_menu->TextoPainel(1).contains(QStringLiteral("/ 02 - ")));
}

TEST_F(MenuTest, BotoesDaBarraSoDeClassesDisponiveis)
{
    QAction* existe = m_menu->CriarToolButtonMain(kCadastro, QStringLiteral("Clientes de teste"), true, QStringLiteral("Clientes"));
    // No such class is available here. An action still has to come back, as it is dereferenced
    // below, but it stays hidden.
    QAction* falta = m_menu->CriarToolButtonMain(QStringLiteral("TnBrkDPBriskAgenda"), QStringLiteral("Agenda"), true,
                                                 QStringLiteral("Agenda Tributária"));
    EXPECT_TRUE(existe->isVisible());
    EXPECT_EQ(existe->toolTip(), QStringLiteral("Clientes de teste"));
    EXPECT_FALSE(falta->isVisible());
    // Disabling by class name must reach the toolbar button too, not just the menu entry.
    m_menu->EdEnabledAction(kCadastro, false);
    EXPECT_FALSE(existe->isEnabled());
}

TEST_F(MenuTest, PaineisDaBarraDeStatus)
{
    // Five widths, with 2 as the zero-based index of the elastic panel.
    m_menu->SetPaineis({70, 100, 50, 230, 190}, 2);
    ASSERT_EQ(m_menu->QuantidadePaineis(), 5);
    m_menu->SetTextoPainel(4, QStringLiteral("Período: Não Definido a Não Definido"));
    EXPECT_EQ(m_menu->TextoPainel(4), QStringLiteral("Período: Não Definido a Não Definido"));
    // Valid indexes are 0 to 4; reading past them gives an empty text instead of failing.
    EXPECT_EQ(m_menu->TextoPainel(9), QString());
    // the elastic panel: what the others leave
    m_menu->resize(900, 400);
    m_menu->show();
    // The bar must span the full window width of 900, otherwise the arithmetic below has no fixed
    // result.
    ASSERT_EQ(m_menu->LarguraBarraStatus(), 900);
    // The other four panels take 70 + 100 + 230 + 190 = 590, so the elastic one gets 900 - 590 - 2
    // = 308.
    m_menu->SetLarguraPainel(2, m_menu->LarguraBarraStatus() - (70 + 100 + 230 + 190) - 2);
    EXPECT_EQ(m_menu->LarguraPainel(2), 900 - 590 - 2);
}

TEST_F(MenuTest, TelaPrincipal)
{
    // The company is chosen before the window is configured, because panel 1 is expected to show
    // it, with the company code padded to four digits.
    Nutilselecao::SelecionarEmpresa(Con(), CodigoEmpresa, 1);
    m_menu->ConfigurarVisualMenu();
    EXPECT_EQ(m_menu->TextoPainel(0), QStringLiteral("Usuário: Teste"));
    EXPECT_TRUE(m_menu->TextoPainel(1).startsWith(QStringLiteral("0001 - EMPRESA TESTE")));
    m_menu->CriarToolButtonMain(kCadastro, QStringLiteral("Clientes"), true, QStringLiteral("Clientes"));
    m_menu->CriarToolButtonMain(kProcesso, QStringLiteral("Resumo de Clientes"), false, QStringLiteral("Resumo"));
    m_menu->resize(900, 520);
    m_menu->show();
    // Checks that a capture was produced; its pixels are not compared with anything.
    EXPECT_FALSE(VornTesteUi::SalvarTela(m_menu.get(), QStringLiteral("janela-principal.png"), false).isEmpty());
}

class LoginTest : public UiFixture
{
};

TEST_F(LoginTest, RecusaSenhaErradaEAceitaACorreta)
{
    // The returned code is what the session must hold after a successful log-in. The user also has
    // to exist before the dialog is built, or it would be a first access.
    const int codigo = Nusuario::CriarUsuario(Con(), QStringLiteral("maria"), QStringLiteral("Maria"), QStringLiteral("s3nh@-boa"));
    // Starts with no user in the session, so a code of 0 after a refusal shows that the attempt
    // changed nothing.
    Nutilsessao::SetUsuario(0, QString(), false);
    TnFrmLogin dlg(Con());
    ASSERT_FALSE(dlg.PrimeiroAcesso());
    struct Caso { QString login; QString senha; bool entra; };
    // The accepted pair comes last because the dialog result and the session are checked after the
    // loop. All cases use the same dialog, so a refusal must leave it usable.
    const Caso casos[] = {
        {QStringLiteral("maria"), QStringLiteral("errada"), false},
        {QStringLiteral("joao"), QStringLiteral("s3nh@-boa"), false},
        {QStringLiteral("maria"), QStringLiteral("s3nh@-boa"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login.toStdString() + "/" + c.senha.toStdString());
        dlg.EdtLogin()->setText(c.login);
        dlg.EdtSenha()->setText(c.senha);
        EXPECT_EQ(dlg.Entrar(), c.entra);
        // the typed password never stays on screen
        EXPECT_TRUE(dlg.EdtSenha()->text().isEmpty());
        if (!c.entra) {
            // An unknown login and a wrong password give the same message, so the text does not
            // tell which of the two was wrong.
            EXPECT_EQ(dlg.LblMensagem()->text(), QStringLiteral("Usuário ou senha inválidos."));
            EXPECT_EQ(Nutilsessao::CodigoUsuario(), 0);
        }
    }
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Nutilsessao::CodigoUsuario(), codigo);
}

TEST_F(LoginTest, DesisteAposTentativasErradas)
{
    Nusuario::CriarUsuario(Con(), QStringLiteral("maria"), QStringLiteral("Maria"), QStringLiteral("certa"));
    TnFrmLogin dlg(Con());
    // The limit is read from the class, so the test follows a change of it. The password is typed
    // again in each round because Entrar empties the field.
    for (int i = 0; i < TnFrmLogin::MaxTentativas; ++i) {
        dlg.EdtLogin()->setText(QStringLiteral("maria"));
        dlg.EdtSenha()->setText(QStringLiteral("errada"));
        EXPECT_FALSE(dlg.Entrar());
    }
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(LoginTest, PrimeiroAcessoCriaOAdministrador)
{
    Nutilsessao::SetUsuario(0, QString(), false);
    TnFrmLogin dlg(Con());
    // No user was created in this test, which is what puts the dialog in first-access mode.
    ASSERT_TRUE(dlg.PrimeiroAcesso());
    dlg.EdtSenha()->setText(QStringLiteral("nova-senha"));
    dlg.EdtConfirmacao()->setText(QStringLiteral("outra"));
    EXPECT_FALSE(dlg.Entrar());
    // A confirmation that differs must be refused before anything is stored.
    EXPECT_FALSE(Nutillogin::ExistemUsuarios(Con()));
    // Both fields are filled again, so the second attempt does not depend on what the refusal left
    // in them.
    dlg.EdtSenha()->setText(QStringLiteral("nova-senha"));
    dlg.EdtConfirmacao()->setText(QStringLiteral("nova-senha"));
    EXPECT_TRUE(dlg.Entrar());
    EXPECT_TRUE(Nutilsessao::UsuarioAdministrador());
    // The test types no login: the dialog itself creates the account as "admin", and the typed
    // password must verify against it.
    EXPECT_TRUE(Nusuario::VerificarSenha(Con(), QStringLiteral("admin"), QStringLiteral("nova-senha")));
}

class SelecaoEmpresaTest : public UiFixture
{
};

TEST_F(SelecaoEmpresaTest, EscolhaDefineEmpresaEstabelecimentoESelecao)
{
    // Both stores are emptied, so the values read after Confirmar can come from the dialog alone.
    nDMGlobal().Limpar();
    SelecaoAtual().Limpar();
    TnFrmSelecaoEmpresa dlg(Con());
    ASSERT_TRUE(dlg.SelecionarCodigo(CodigoEmpresa, 2));
    EXPECT_FALSE(dlg.SelecionarCodigo(99));
    // Selected again after the failed search for 99, so Confirmar does not depend on which row
    // that search left current.
    dlg.SelecionarCodigo(CodigoEmpresa, 2);
    dlg.Confirmar();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")), QStringLiteral("1"));
    EXPECT_EQ(ExternalVar(QStringLiteral("gCodigoEmpresa")), QStringLiteral("1"));
    EXPECT_EQ(ExternalVar(QStringLiteral("gCodigoEstabAtiva")), QStringLiteral("2"));
    // The selection keeps the codes under its own names, next to the global variables checked
    // above; both must agree on company 1 and establishment 2.
    EXPECT_EQ(SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt(), 1);
    EXPECT_EQ(SelecaoAtual().Valor(QStringLiteral("CodigoEstab")).toInt(), 2);
    // no accounting configuration for the company: the flags read "0"
    EXPECT_EQ(ExternalVar(QStringLiteral("gUTILLOTE")), QStringLiteral("0"));
    EXPECT_EQ(ExternalVar(QStringLiteral("gUTILCENTROCUSTO")), QStringLiteral("0"));
    EXPECT_TRUE(Nutilselecao::TextoEmpresaAtiva().startsWith(QStringLiteral("0001 - ")));
}

TEST_F(SelecaoEmpresaTest, SelecaoJaFeitaNaoPergunta)
{
    // the scripted dialogs fail on any question: everything comes from the selection
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(2026, 1, 1));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(2026, 1, 31));
    // Names are separated by semicolons. CodigoEmpresa is not added here, so it must already be in
    // the selection when the test starts.
    EXPECT_TRUE(Nutilselecao::VerificarSelecao(QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL"), nullptr));
}

TEST_F(SelecaoEmpresaTest, NomeQueFaltaEPerguntado)
{
    // The answer is queued beforehand because the question is asked inside VerificarSelecao.
    m_dialogos->ResponderTexto(QStringLiteral("77"));
    EXPECT_TRUE(Nutilselecao::VerificarSelecao(QStringLiteral("CodigoEmpresa;CHAVELCTOCTB"), nullptr));
    // The answer is kept in the selection under the name that was asked for.
    EXPECT_EQ(SelecaoAtual().Valor(QStringLiteral("CHAVELCTOCTB")).toString(), QStringLiteral("77"));
}

} // namespace
