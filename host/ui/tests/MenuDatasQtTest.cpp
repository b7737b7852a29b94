// The menu as a user opens it (offscreen, no database): an action its class registers under
// several categories listed once, a caption with "\" as nested submenus, category marks not
// shown, a disabled action saying why; date editors taking typed digits, in forms and in the
// host's period dialog; parameters with items drawn as combos of their captions.
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmMenu_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmVisual_U.h"
#include "host/ui/Nutilselecao_U.h"

#include "CliquesMenuTeste.h"
#include "PassosUsuarioTeste.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

// Follows the menu from registered actions to a user's clicks, then the date editors and item
// combos of forms and dialogs. One table of registrations feeds both the pure tree tests and a
// real main window, whose actions only note the class they would open. The window tests share a
// fixture that builds the menu from the global action registry and empties the registry
// afterwards. The remaining tests type into single editors, a parameter form and the host's period
// dialog, and compare the shown text with the stored value.
struct Registro
{
    const char* nome;
    const char* classe;
    const char* categoria;
    const char* caption;
    // Orders entries inside their category: Tabela has 1 and is shown before the chart, which has
    // 3, although the chart is registered first.
    int index;
};

// In the order the classes register them: the chart's first category sorts after its others
// by text, so only a menu built in registration order lists it there.
const Registro kRegistros[] = {
    {"actTDMPlano", "TDMPlano", "01 Cadastros\\07 Tabelas Contábeis", "Plano de Contas Específico", 3},
    {"actTDMPlano", "TDMPlano", "01 Cadastros\\02 Plano de Contas Específico", "Plano de Contas Específico", 1},
    {"actTDMPlano", "TDMPlano", "01 Cadastros\\06 Plano de Contas", "Plano de Contas Específico", 2},
    {"actTDMCentro", "TDMCentro", "01 Cadastros\\07 Centro de Custos", "Centro de Custos", 10},
    {"actTDMCentro", "TDMCentro", "01 Cadastros\\090 Contábeis", "Centro de Custos", 22},
    {"actTDMCentro", "TDMCentro", "01 Cadastros\\01 Centro de Custos", "Centro de Custos", 1},
    {"actTDMTabela", "TDMTabela", "01 Cadastros\\07 Tabelas Contábeis", "Tabela", 1},
    {"actTDPFolha", "TDPFolha", "15 Utilitários\\06 Integração",
     "Contabilidade\\Folha de Pagamento\\Outros Arquivos", 1},
    {"actTDPExercicio", "TDPExercicio", "15 Utilitários\\99 -Exercício Social", "Novo Período", 1},
    {"actTDMLote", "TDMLote", "02 Movimentos", "Lote de Lançamento", 1},
    {"actTDMLcto", "TDMLcto", "02 Movimentos", "Lançamentos", 2},
};

// Each table row becomes its own action, even when the name repeats, so the list ends up with 11
// entries for 7 distinct names. Without a handler the actions only serve to build the tree.
void Registrar(TnActionList& lista, const TnNotifyAction& aoExecutar = {})
{
    for (const Registro& r : kRegistros) {
        TnAction* a = lista.Add(QString::fromLatin1(r.nome));
        a->Classe = QString::fromLatin1(r.classe);
        a->Category = QString::fromUtf8(r.categoria);
        a->Caption = QString::fromUtf8(r.caption);
        a->Index = r.index;
        a->OnExecute = aoExecutar;
    }
}

// The tree as indented text: categories in brackets, then actions by their shown caption.
QString Texto(const Nutilaction::TnNoMenu& no, int nivel = 0)
{
    QString s;
    // A node's own actions are written before its subcategories, two spaces deeper per level, so
    // the text does not show how the two would interleave.
    for (const TnAction* a : no.Acoes)
        s += QString(nivel * 2, u' ') + Nutilaction::CaptionMenu(*a) + u'\n';
    for (const Nutilaction::TnNoMenu& f : no.Filhos)
        s += QString(nivel * 2, u' ') + u'[' + f.Caption + QStringLiteral("]\n") + Texto(f, nivel + 1);
    return s;
}

TEST(MenuArvore, AcaoDeVariasCategoriasUmaVezSubmenusDaCaptionSemMarcas)
{
    TnActionList lista;
    Registrar(lista);
    // sorted by category text the chart would come under "Plano de Contas Específico"
    const Nutilaction::TnNoMenu raiz = Nutilaction::MontarArvoreMenu(lista.Acoes());
    // The first registered category wins: the chart stays under "07 Tabelas Contábeis", and its
    // "02" and "06" categories vanish because nothing else fills them. Categories themselves
    // follow their numbers, so "02 Movimentos" precedes "15 Utilitários" although it is registered
    // later.
    EXPECT_EQ(Texto(raiz), QStringLiteral("[Cadastros]\n"
                                          "  [Centro de Custos]\n"
                                          "    Centro de Custos\n"
                                          "  [Tabelas Contábeis]\n"
                                          "    Tabela\n"
                                          "    Plano de Contas Específico\n"
                                          "[Movimentos]\n"
                                          "  Lote de Lançamento\n"
                                          "  Lançamentos\n"
                                          "[Utilitários]\n"
                                          "  [Integração]\n"
                                          "    [Contabilidade]\n"
                                          "      [Folha de Pagamento]\n"
                                          "        Outros Arquivos\n"
                                          "  [Exercício Social]\n"
                                          "    Novo Período\n"));
    // every registration stays for rights and the text tree
    EXPECT_EQ(lista.Count(), int(std::size(kRegistros)));
    // The text tree, unlike the menu, shows the chart under each of its three categories.
    EXPECT_EQ(Nutilaction::ArvoreMenu(lista).count(QStringLiteral("Plano de Contas Específico  [TDMPlano]")), 3);
}

TEST(MenuArvore, NomesMostradosDasCategorias)
{
    // A leading number is dropped together with a dash after it, with or without spaces around the
    // dash. "2024" has no text after its digits and is shown whole.
    const struct
    {
        const char* segmento;
        const char* mostrado;
    } casos[] = {
        {"99 -Exercício Social", "Exercício Social"},
        {"99-Exercício Social", "Exercício Social"},
        {"05 - Integrações", "Integrações"},
        {"01 Cadastros", "Cadastros"},
        {"090 Contábeis", "Contábeis"},
        {"Ajuda", "Ajuda"},
        {"2024", "2024"},
        {"10 Configurações", "Configurações"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Nutilaction::CaptionCategoria(QString::fromUtf8(c.segmento)), QString::fromUtf8(c.mostrado))
            << c.segmento;
    // the two marked forms of a category are one menu
    EXPECT_EQ(Nutilaction::ChaveCategoria(QStringLiteral("99 -Exercício Social")),
              Nutilaction::ChaveCategoria(QStringLiteral("12 Exercicio Social")));
}

// The main window over the test's actions in the session's registry.
class TMenuTeste : public TnFrmMenu
{
public:
    void EncontrarForms() override
    {
        // The registry is shared by the whole process, so earlier actions are removed before the
        // test's own go in. The handlers capture this window and must not outlive it in use.
        Nutilaction::AcoesMenu().Clear();
        Registrar(Nutilaction::AcoesMenu(), [this](TnAction& a) { abertas << a.Classe; });
    }
    // Classes in the order they were opened, repeats included, so an action that fires twice shows
    // up in the comparisons.
    QStringList abertas;
};

class MenuQt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        // Set before the window is created, so that configuration used while it starts is looked
        // for in the temporary folder.
        Nutilarquivo::SetPastaConfiguracao(m_pasta.path());
        m_menu = std::make_unique<TMenuTeste>();
        m_menu->Inicializar();
        m_menu->resize(1024, 700);
        m_menu->show();
        m_menu->activateWindow();
        // The tests send real mouse clicks, which need the window to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_menu.get()));
    }
    void TearDown() override
    {
        // The window goes before the registry it was built from. Clearing the registry next
        // removes the handlers that still point to the destroyed window.
        m_menu.reset();
        Nutilaction::AcoesMenu().Clear();
        Nutilarquivo::SetPastaConfiguracao(QString());
    }
    static QStringList Textos(const QMenu* m)
    {
        QStringList t;
        // A category that was not found yields an empty list, so the caller's comparison fails
        // with a message instead of dereferencing null.
        if (!m)
            return t;
        for (const QAction* q : m->actions())
            if (!q->isSeparator())
                t << q->text();
        return t;
    }
    // Every menu item (not submenus) of the menu bar that opens `nome`.
    int ItensDaAcao(const QString& nome) const
    {
        int n = 0;
        // The search is recursive, so nested submenus are visited too; the action that heads a
        // submenu is excluded by its menu pointer.
        for (const QMenu* m : m_menu->menuBar()->findChildren<QMenu*>())
            for (const QAction* q : m->actions())
                n += !q->menu() && q->objectName() == nome ? 1 : 0;
        return n;
    }
    int ItensDaArvore(const QString& texto) const
    {
        // Matches the whole text at any depth and counts categories as well as entries.
        return int(m_menu->ArvoreMenu()->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive).size());
    }
    QTemporaryDir m_pasta;
    std::unique_ptr<TMenuTeste> m_menu;
};

TEST_F(MenuQt, ClasseDeVariasCategoriasAbreDaPrimeira)
{
    QMenuBar* barra = m_menu->menuBar();
    EXPECT_EQ(Textos(m_menu->MenuCategoria(QStringLiteral("Cadastros"))),
              (QStringList{QStringLiteral("Centro de Custos"), QStringLiteral("Tabelas Contábeis")}));
    // A nested category is addressed by its shown captions joined with a backslash, without the
    // numbers used at registration.
    EXPECT_EQ(Textos(m_menu->MenuCategoria(QStringLiteral("Cadastros\\Tabelas Contábeis"))),
              (QStringList{QStringLiteral("Tabela"), QStringLiteral("Plano de Contas Específico")}));
    EXPECT_NE(ClicarMenu(barra, {QStringLiteral("Cadastros"), QStringLiteral("Tabelas Contábeis"),
                                 QStringLiteral("Plano de Contas Específico")}),
              nullptr);
    // The handler may run after the click returns, so the test waits up to two seconds. Comparing
    // the whole list also catches an extra opening.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_menu->abertas == QStringList{QStringLiteral("TDMPlano")}; }, 2000)) << "m_menu->abertas";
    // the other categories are no menus of their own
    EXPECT_EQ(ClicarMenu(barra, {QStringLiteral("Cadastros"), QStringLiteral("Plano de Contas Específico")}), nullptr);
    EXPECT_EQ(ClicarMenu(barra, {QStringLiteral("Cadastros"), QStringLiteral("Contábeis")}), nullptr);
    EXPECT_NE(ClicarMenu(barra, {QStringLiteral("Cadastros"), QStringLiteral("Centro de Custos"), QStringLiteral("Centro de Custos")}),
              nullptr);
    // A total of two proves that the two failed clicks in between opened nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_menu->abertas.size() == 2; }, 2000)) << "m_menu->abertas.size()";
    EXPECT_EQ(m_menu->abertas.last(), QStringLiteral("TDMCentro"));
    // once in the menu bar and in the tree
    EXPECT_EQ(ItensDaAcao(QStringLiteral("actTDMPlano")), 1);
    EXPECT_EQ(ItensDaAcao(QStringLiteral("actTDMCentro")), 1);
    EXPECT_EQ(ItensDaArvore(QStringLiteral("Plano de Contas Específico")), 1);
    EXPECT_EQ(ItensDaArvore(QStringLiteral("Centro de Custos")), 2);   // the category and its one entry
    // The match is exact, so the existing "Tabelas Contábeis" does not count here.
    EXPECT_EQ(ItensDaArvore(QStringLiteral("Contábeis")), 0);
}

TEST_F(MenuQt, CaptionComBarraViraSubmenusEMarcasNaoAparecem)
{
    EXPECT_EQ(Textos(m_menu->MenuCategoria(QStringLiteral("Utilitários"))),
              (QStringList{QStringLiteral("Integração"), QStringLiteral("Exercício Social")}));
    // Of the caption's three parts the first two become submenus, and only the last is an item
    // that can be clicked.
    EXPECT_NE(ClicarMenu(m_menu->menuBar(), {QStringLiteral("Utilitários"), QStringLiteral("Integração"),
                                             QStringLiteral("Contabilidade"), QStringLiteral("Folha de Pagamento"),
                                             QStringLiteral("Outros Arquivos")}),
              nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_menu->abertas == QStringList{QStringLiteral("TDPFolha")}; }, 2000)) << "m_menu->abertas";
    EXPECT_EQ(ItensDaArvore(QStringLiteral("Folha de Pagamento")), 1);
    // Guards against removing the number but leaving the dash in the caption.
    EXPECT_EQ(ItensDaArvore(QStringLiteral("-Exercício Social")), 0);
    EXPECT_EQ(ItensDaArvore(QStringLiteral("Exercício Social")), 1);
    // messages name the path as the menu shows it
    EXPECT_EQ(Wosfuncoes_u::GetMenuAction(QStringLiteral("actTDPFolha")),
              QStringLiteral("Utilitários > Integração > Contabilidade > Folha de Pagamento > Outros Arquivos"));
}

TEST_F(MenuQt, AcaoDesabilitadaDizPorque)
{
    const QString motivo = QStringLiteral("Esta empresa não utiliza lotes de lançamento.");
    // The action is addressed by its class name, not by its action name actTDMLote.
    m_menu->EdEnabledAction(QStringLiteral("TDMLote"), false, motivo);
    QMenu* mov = m_menu->MenuCategoria(QStringLiteral("Movimentos"));
    ASSERT_NE(mov, nullptr);
    // Qt menus do not show the tooltips of their actions unless this is switched on, so the reason
    // would stay hidden.
    EXPECT_TRUE(mov->toolTipsVisible());
    // a click on it opens nothing
    QAction* lote = ClicarMenu(m_menu->menuBar(), {QStringLiteral("Movimentos"), QStringLiteral("Lote de Lançamento")});
    ASSERT_NE(lote, nullptr);
    // Gives a queued handler the chance to run, so that the empty list below means more than "not
    // yet".
    QApplication::processEvents();
    EXPECT_TRUE(m_menu->abertas.isEmpty());
    EXPECT_FALSE(lote->isEnabled());
    EXPECT_TRUE(lote->toolTip().contains(motivo)) << lote->toolTip().toStdString();
    // The side tree shows the same action in an item of its own, so its state and reason are
    // checked separately from the menu's.
    const auto itens = m_menu->ArvoreMenu()->findItems(QStringLiteral("Lote de Lançamento"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_TRUE(itens[0]->isDisabled());
    EXPECT_TRUE(itens[0]->toolTip(0).contains(motivo));
    // enabled again, the reason goes
    m_menu->EdEnabledAction(QStringLiteral("TDMLote"), true, motivo);
    EXPECT_TRUE(lote->isEnabled());
    EXPECT_FALSE(lote->toolTip().contains(motivo));
}

// ---------------------------------------------------------------- dates and choices

TEST(EditorData, DigitosGanhamAsBarras)
{
    // A slash appears only when the next digit needs it: "3112" stops at "31/12". A typed slash
    // closes the part and pads it, so "1/1/2026" becomes "01/01/2026". Digits beyond the eighth
    // are dropped, and letters, dashes and dots are ignored.
    const struct
    {
        const char* digitado;
        const char* texto;
    } casos[] = {
        {"01012026", "01/01/2026"},
        {"01/01/2026", "01/01/2026"},
        {"1/1/2026", "01/01/2026"},
        {"3112", "31/12"},
        {"31122025999", "31/12/2025"},
        {"01/", "01/"},
        {"0a1-0x2.2026", "01/02/2026"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QLineEdit* e = Nutilui::CriarEditorData(nullptr);
        // The editor is created without a parent, so the test has to own it.
        std::unique_ptr<QLineEdit> dono(e);
        EXPECT_EQ(e->placeholderText(), QStringLiteral("dd/mm/aaaa"));
        QTest::keyClicks(e, QString::fromLatin1(c.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.texto));
        // Formatting the whole text at once must give the same result as typing it key by key.
        EXPECT_EQ(Nutilui::FormatarDataDigitada(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.texto));
    }
    // erasing goes back over the slash as over a digit
    std::unique_ptr<QLineEdit> e(Nutilui::CriarEditorData(nullptr));
    QTest::keyClicks(e.get(), QStringLiteral("010"));
    EXPECT_EQ(e->text(), QStringLiteral("01/0"));
    // The three keys take "01/0" to "01/", then "01", then "0". If the slash were put back after
    // "01", erasing could never get past it.
    QTest::keyClick(e.get(), Qt::Key_Backspace);
    QTest::keyClick(e.get(), Qt::Key_Backspace);
    QTest::keyClick(e.get(), Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("0"));
    // the whole mask fits beside the calendar button
    EXPECT_GE(e->minimumWidth(), e->fontMetrics().horizontalAdvance(QStringLiteral("dd/mm/aaaa")) + 16);
}

class TTesteDPEscolhas : public TnDMPowerParam
{
public:
    TTesteDPEscolhas()
    {
        using T = TnTipoParam;
        // Items are written as caption=value pairs separated by semicolons. The default "0" of
        // pTipoProcesso is deliberately none of its values 1 to 3, while the default "2" of pNivel
        // selects Segundo; pNome has no items and stays a text box.
        npqPowerParam.Add({
            TnDefParam(QStringLiteral("pTipoProcesso"), QStringLiteral("Tipo Operação"), T::Texto, QStringLiteral("0"))
                .Itens(QStringLiteral("Pela Seqüência Disponível=1;Pelo Código=2;Pelo Plano de Contas=3")),
            TnDefParam(QStringLiteral("pNivel"), QStringLiteral("Nível"), T::Inteiro, QStringLiteral("2"))
                .Itens(QStringLiteral("Primeiro=1;Segundo=2")),
            TnDefParam(QStringLiteral("pNome"), QStringLiteral("Nome"), T::Texto),
            TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Data Inicial"), T::Data),
        });
        // Puts the defaults in as current values before a form is built on the process, so the
        // editors have them to show.
        npqPowerParam.RestaurarPadroes();
    }
};

TEST(ParametroEscolha, ItensSaoUmaCaixaDeSuasCaptionsEDataTomaDigitos)
{
    TTesteDPEscolhas proc;
    TnFrmPowerParam frm(&proc);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    auto* tipo = qobject_cast<QComboBox*>(frm.Controle(QStringLiteral("pTipoProcesso")));
    // The cast gives null for any other widget, which is how a parameter drawn as a plain text box
    // is detected.
    ASSERT_NE(tipo, nullptr) << "drawn as a text box";
    EXPECT_EQ(tipo->count(), 3);
    EXPECT_EQ(tipo->itemText(0), QStringLiteral("Pela Seqüência Disponível"));
    // a default outside the items shows nothing chosen and stays the value
    EXPECT_EQ(tipo->currentIndex(), -1);
    EXPECT_EQ(tipo->currentText(), QString());
    EXPECT_EQ(proc.npqPowerParam.Param(QStringLiteral("pTipoProcesso")).GetAsString(), QStringLiteral("0"));
    auto* nivel = qobject_cast<QComboBox*>(frm.Controle(QStringLiteral("pNivel")));
    ASSERT_NE(nivel, nullptr);
    EXPECT_EQ(nivel->currentText(), QStringLiteral("Segundo"));
    EXPECT_NE(qobject_cast<QLineEdit*>(frm.Controle(QStringLiteral("pNome"))), nullptr);

    // the user picks an item with the keyboard: the value is the item's
    VornTesteUsuario::Escolher(tipo, QStringLiteral("Pelo Código"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Pelo Código"));
    // The parameter receives the value behind the caption: "Pelo Código" stores "2", not its text
    // or its position 1.
    EXPECT_EQ(proc.npqPowerParam.Param(QStringLiteral("pTipoProcesso")).GetAsString(), QStringLiteral("2"));

    auto* data = qobject_cast<QLineEdit*>(frm.Controle(QStringLiteral("pDataInicial")));
    ASSERT_NE(data, nullptr);
    VornTesteUsuario::Digitar(data, QStringLiteral("01012026"));
    EXPECT_EQ(data->text(), QStringLiteral("01/01/2026"));
    // The slashes added while typing must not disturb the stored value, which is read back here as
    // a real date.
    EXPECT_EQ(proc.npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate(), QDate(2026, 1, 1));
    EXPECT_TRUE(proc.npqPowerParam.Param(QStringLiteral("pDataInicial")).ValorValido());
}

TEST(DialogoPeriodo, OsDoHostTomaDigitosEMostraOTituloInteiro)
{
    // a base no program dialog took: the host's own dialog, with the date editors of every form
    SelecaoAtual().Delete(QStringLiteral("DATAVENCTO_MAIORIGUAL"));
    SelecaoAtual().Delete(QStringLiteral("DATAVENCTO_MENORIGUAL"));
    QStringList vistos;
    // Each title is noted as its dialog opens, so the list also tells how many dialogs appeared.
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        vistos << d->windowTitle();
        // The width must hold the title plus 100 pixels, otherwise the window's title bar could
        // cut it short.
        EXPECT_GE(d->minimumWidth(), d->fontMetrics().horizontalAdvance(d->windowTitle()) + 100);
        // The typing is deferred to the event loop, so this callback returns first. Using the
        // dialog as context cancels the call if the dialog is destroyed before it runs.
        QTimer::singleShot(0, d, [d] {
            for (const auto& [nome, digitos] : {std::pair{"edtDataInicial", "01012026"}, std::pair{"edtDataFinal", "31012026"}}) {
                auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(nome));
                // A missing editor is recorded as a failure and skipped rather than ending the
                // function, so that OK is still clicked and the dialog does not stay open and
                // block the test.
                if (!e) {
                    ADD_FAILURE() << nome;
                    continue;
                }
                EXPECT_EQ(e->placeholderText(), QStringLiteral("dd/mm/aaaa"));
                // With the text selected, the first digit replaces any date the dialog proposes
                // instead of being added to it.
                e->selectAll();
                QTest::keyClicks(e, QString::fromLatin1(digitos));
            }
            auto* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    });
    // The names are passed in mixed case and read back in capitals below, so the selection has to
    // find them regardless of case.
    EXPECT_TRUE(Nutilselecao::VerificarSelecao(QStringLiteral("DataVencto_MAIORIGUAL;DataVencto_MENORIGUAL"), nullptr));
    // The callback refers to the local list vistos, so it is removed before that list goes out of
    // scope.
    TnDialogosQt::SetAoExibir({});
    // Both limits are asked for in one dialog, hence a single title.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Selecionar Período")});
    EXPECT_EQ(SelecaoAtual().Valor(QStringLiteral("DATAVENCTO_MAIORIGUAL")).toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(SelecaoAtual().Valor(QStringLiteral("DATAVENCTO_MENORIGUAL")).toDate(), QDate(2026, 1, 31));
    // The selection is shared state, so both dates are removed to keep later tests from finding
    // them already answered.
    SelecaoAtual().Delete(QStringLiteral("DATAVENCTO_MAIORIGUAL"));
    SelecaoAtual().Delete(QStringLiteral("DATAVENCTO_MENORIGUAL"));
}

} // namespace
