// The program runner end to end: options, start-up on a database, log-in through the
// dialog, company chosen, the main window with the program's title and the plug-in's menu.
#include "FixtureUi.h"

#include "host/framework/Nutilpacote_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmLogin_U.h"
#include "host/ui/NFrmMenu_U.h"
#include "host/ui/Nutilprojeto_U.h"
#include "host/schema/Nusuario_U.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

TEST(OpcoesProgramaTest, LinhaDeComando)
{
    struct Caso { QStringList args; QString db; QString pg; QString plugins; bool ajuda; bool erro; };
    const Caso casos[] = {
        {{"vorn", "--db", "a.db", "--plugins", "p"}, "a.db", "", "p", false, false},
        {{"vorn", "--pg", "host=x dbname=y"}, "", "host=x dbname=y", "", false, false},
        {{"vorn", "-platform", "offscreen", "--db", "a.db"}, "a.db", "", "", false, false},
        {{"vorn", "--help"}, "", "", "", true, false},
        {{"vorn", "--db"}, "", "", "", false, true},
        {{"vorn", "--db", "a", "--pg", "b"}, "a", "b", "", false, true},
        {{"vorn", "--xyz"}, "", "", "", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const auto o = Nutilprojeto::LerOpcoes(c.args);
        EXPECT_EQ(o.erro.isEmpty(), !c.erro) << o.erro.toStdString();
        if (c.erro)
            continue;
        EXPECT_EQ(o.db, c.db);
        EXPECT_EQ(o.pg, c.pg);
        EXPECT_EQ(o.plugins, c.plugins);
        EXPECT_EQ(o.ajuda, c.ajuda);
    }
}

class ProjetoTest : public UiFixture
{
protected:
    void TearDown() override
    {
        UiFixture::TearDown();
        // the runner unloads the plug-ins when it ends
        SetUpTestSuite();
    }
};

TEST_F(ProjetoTest, EntraEMostraAJanelaPrincipal)
{
    if (EhPG())
        GTEST_SKIP() << "o programa de teste abre o arquivo SQLite";
    Nusuario::CriarUsuario(Con(), QStringLiteral("maria"), QStringLiteral("Maria"), QStringLiteral("senha-da-maria"));
    QString titulo;
    QStringList menus;
    QString cancelar;
    int tentativas = 0;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* login = dynamic_cast<TnFrmLogin*>(d);
        if (!login)
            return;
        QTimer::singleShot(0, login, [&, login] {
            // a wrong password first: the dialog stays
            login->EdtLogin()->setText(QStringLiteral("maria"));
            login->EdtSenha()->setText(QStringLiteral("errada"));
            tentativas += login->Entrar() ? 0 : 1;
            login->EdtSenha()->setText(QStringLiteral("senha-da-maria"));
            login->Entrar();
        });
        QTimer::singleShot(300, qApp, [&] {
            cancelar = QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = dynamic_cast<TnFrmMenu*>(w); m && m->isVisible()) {
                    titulo = m->windowTitle();
                    if (QAction* a = m->AcaoQt(kCadastro))
                        menus << a->text();
                    m->close();
                }
        });
    });
    QByteArray db = Banco().Config().arquivo.toLocal8Bit();
    QByteArray plugins = QByteArray(VORN_TEST_PLUGIN_DIR);
    char a0[] = "vorn", a1[] = "--db", a3[] = "--plugins";
    char* argv[] = {a0, a1, db.data(), a3, plugins.data(), nullptr};
    int argc = 5;
    Nutilprojeto::SetArgumentos(argc, argv);
    TnFrmMenu* principal = nullptr;
    const int codigo = Nutilprojeto::ExecutarProjeto(QStringLiteral("CTB - Orvane"), {}, {}, &principal, nullptr);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(titulo, QStringLiteral("CTB - Orvane"));
    EXPECT_EQ(menus, QStringList{QStringLiteral("Clientes")});
    EXPECT_EQ(principal, nullptr);   // cleared when the run ends
    EXPECT_EQ(cancelar, QStringLiteral("Cancelar"));   // Qt's own buttons in Portuguese
    // the runner leaves no host connection: the fixture takes its own back
    SetnDMConexao(&Con());
}

} // namespace
