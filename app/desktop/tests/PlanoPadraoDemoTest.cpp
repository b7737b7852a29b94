// The standard chart of accounts register on the demo database (offscreen): opened from its menu
// entry as a page form with its pages and the detail pages of the registers installed; a new
// account started from "Inserir especiais" / "Nova Conta no Grupo" / "Grupo 1", the focus on its
// type, the classification typed without separators and laid on the group's mask, then saved.
#include "CliquesMenuTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NFrmCadastro_U.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class PlanoPadraoDemo : public TesteProgramaDemo
{
protected:
    PlanoPadraoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("plano-padrao-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    static QToolButton* Botao(QWidget* tela, const QString& texto)
    {
        for (QToolBar* barra : tela->findChildren<QToolBar*>())
            for (QAction* a : barra->actions())
                if (QString(a->text()).remove(u'&') == texto)
                    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a)); b && b->isVisible())
                        return b;
        return nullptr;
    }
    // Hovers the item shown as `texto`: its submenu opens; clicks it when it has none.
    static QMenu* Escolher(QMenu* menu, const QString& texto)
    {
        QAction* q = VornTesteUi::ItemDoMenu(menu->actions(), texto);
        if (!q)
            return nullptr;
        const QPoint centro = menu->actionGeometry(q).center();
        QTest::mouseMove(menu, centro);
        QTest::mouseClick(menu, Qt::LeftButton, {}, centro);
        if (q->menu() && !QTest::qWaitFor([&] { return q->menu()->isVisible(); }, 2000))
            return nullptr;
        return q->menu();
    }
    // The editor has the focus, at once or once the desktop has handed it over.
    static bool Foco(QWidget* w)
    {
        return w && QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 2000);
    }
    static std::string NomeFoco()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string("(nenhum)");
    }
    QString Linha(const QString& sql)
    {
        auto c = s_con->ExecuteQuery(sql);
        QStringList l;
        if (c->Next())
            for (int i = 0; i < c->FieldNames().size(); ++i)
                l << c->Value(i).toString();
        return l.join(u',');
    }
};

TEST_F(PlanoPadraoDemo, PaginasENovaContaNoGrupo)
{
    ASSERT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), {QStringLiteral("Cadastros"), QStringLiteral("Plano de Contas Padrão"),
                                                          QStringLiteral("Plano de Contas")}),
              nullptr);
    TnFrmCadastro* tela = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (tela = VornTesteUsuario::Janela<TnFrmCadastro>()) != nullptr; }, 3000));
    tela->resize(1000, 700);
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela));
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Plano de Contas Padrão"));

    // the account's pages, and a page per detail register this installation has
    QStringList abas;
    for (int i = 0; i < tela->Paginas()->count(); ++i)
        abas << tela->Paginas()->tabText(i);
    for (const char* p : {"Conta Contábil", "Demonstrações Contábeis", "IFRS"})
        EXPECT_TRUE(abas.contains(QString::fromUtf8(p))) << p << ": " << abas.join(", ").toStdString();
    struct Detalhe { const char* classe; const char* pagina; };
    for (const Detalhe& d : {Detalhe{"TVornDMPlanoPadraoDescr", "Orientações (&4)"}, {"TVornDMPlanoPadraoIdioma", "Idiomas (&5)"},
                             {"TVornDMPlanoPadraoPlanoRefer", "Plano Referencial (&6)"},
                             {"TVornDMPlanoGrupoEmpRelacPadrao", "Plano Grupo de Empresas (&7)"},
                             {"TVornDMPlanoPadraoSubConta", "Subcontas Correlatas (&8)"}})
        EXPECT_EQ(abas.contains(QString::fromUtf8(d.pagina)), Nutilform::ClasseRegistrada(QString::fromLatin1(d.classe)))
            << d.classe << ": " << abas.join(", ").toStdString();

    // the special inserts' menu drops down from the button's arrow; it runs its own event loop,
    // where the items are chosen
    QToolButton* especiais = Botao(tela, QStringLiteral("Inserir especiais"));
    ASSERT_NE(especiais, nullptr);
    ASSERT_NE(especiais->menu(), nullptr);
    int grupos = -1;
    QTimer::singleShot(0, tela, [&] {
        QMenu* menu = especiais->menu();
        if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 2000))
            return;
        QMenu* sub = Escolher(menu, QStringLiteral("Nova Conta no Grupo"));
        grupos = sub ? int(sub->actions().size()) : 0;
        if (sub)
            Escolher(sub, QStringLiteral("Grupo 1"));
        if (menu->isVisible())
            menu->close();
    });
    QTest::mouseClick(especiais, Qt::LeftButton, {}, QPoint(especiais->width() - 4, especiais->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(grupos, 9);
    // the next number of group 1, the focus on the account's type
    QWidget* tipo = tela->Editor(QStringLiteral("TIPOCONTA"));
    ASSERT_NE(tipo, nullptr);
    ASSERT_TRUE(Foco(tipo)) << NomeFoco();
    QTest::keyClick(tipo, Qt::Key_A);   // "Analítica"
    QTest::keyClick(tipo, Qt::Key_Tab);
    QWidget* classif = tela->Editor(QStringLiteral("CLASSIFCONTA"));
    ASSERT_TRUE(Foco(classif)) << NomeFoco();
    QTest::keyClicks(classif, QStringLiteral("1101"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(classif)->text(), QStringLiteral("1.1.01"));   // laid on 9.9.99 while typed
    QWidget* descricao = tela->Editor(QStringLiteral("DESCRCONTA"));
    QTest::mouseClick(descricao, Qt::LeftButton);
    ASSERT_TRUE(Foco(descricao)) << NomeFoco();
    QTest::keyClicks(descricao, QStringLiteral("CAIXA GERAL"));
    QTest::keyClick(descricao, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(tela, QStringLiteral("plano-padrao.png")).isEmpty());
    QToolButton* gravar = Botao(tela, QStringLiteral("Gravar"));
    ASSERT_NE(gravar, nullptr);
    QTest::mouseClick(gravar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Linha(QStringLiteral("select CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, NATURSALDO from PLANOPADRAO "
                                   "where DESCRCONTA = 'CAIXA GERAL'")),
              QStringLiteral("1,7,2,1.1.01,1"))
        << m_janelas.join(u'\n').toStdString();
    tela->close();
    QApplication::processEvents();
}

} // namespace
