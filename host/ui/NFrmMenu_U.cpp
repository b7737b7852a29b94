// Main window: menus from the action registry, toolbar, status bar, opening classes.
#include "host/ui/NFrmMenu_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDPConsultaPersonalizada_U.h"
#include "host/framework/NDMPowerParamAreaTrabalho_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmAreaTrabalhoQt_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/ui/NFrmLogin_U.h"
#include "host/ui/NFrmVisual_U.h"
#include "host/ui/Nutilselecao_U.h"
#include "host/ui/Nutilui_U.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

// A tooltip, with why the action is disabled when it is.
static QString ComMotivo(const QString& dica, const TnAction& a)
{
    // An enabled action, or a disabled one that gives no reason, keeps its tooltip; otherwise the
    // reason goes on a second line.
    if (a.Enabled() || a.MotivoDesabilitado().isEmpty())
        return dica;
    return dica + QLatin1Char('\n') + a.MotivoDesabilitado();
}

// An action without a hint falls back to its menu caption, so the tooltip always starts from
// something the user knows.
static QString DicaAcao(const TnAction& a) { return ComMotivo(a.Hint.isEmpty() ? Nutilaction::CaptionMenu(a) : a.Hint, a); }

namespace {
// Main windows alive, the latest last: the menu's actions open their forms in it, so a window
// built and closed beside another never leaves them pointing at a destroyed one.
std::vector<TnFrmMenu*>& MenusVivos()
{
    // A local static is built on first use, so no order of initialisation between files matters.
    static std::vector<TnFrmMenu*> vivos;
    return vivos;
}
} // namespace

// Builds the frame of the window, the host actions and the observers. The category menus and the
// toolbar's company button come only with Inicializar, which has to be called afterwards.
TnFrmMenu::TnFrmMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("nFrmMenu"));
    m_toolbar = addToolBar(QStringLiteral("Principal"));
    m_toolbar->setObjectName(QStringLiteral("nToolBar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setMovable(false);
    statusBar()->setObjectName(QStringLiteral("nStatusBar"));
    statusBar()->setSizeGripEnabled(false);
    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("nTreeMenu"));
    m_arvore->setHeaderHidden(true);
    // the tree is the first page; the tab bar shows once a work area opens beside it
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("nPageControlAreas"));
    m_paginas->setTabBarAutoHide(true);
    m_paginas->setTabsClosable(true);
    m_paginas->addTab(m_arvore, QStringLiteral("Menu"));
    // The menu page has no close button, and the handler below ignores index 0 as well.
    m_paginas->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
    connect(m_paginas, &QTabWidget::tabCloseRequested, this, [this](int i) {
        // Deleting the page also takes its tab away, and the page's destroyed handler then drops
        // it from m_abertos and destroys its data module.
        if (i > 0)
            delete m_paginas->widget(i);
    });
    setCentralWidget(m_paginas);
    connect(m_arvore, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Only leaf items carry an action name; a folder answers an empty string and does nothing.
        // The name is looked up at activation, so the tree holds no pointer to an action.
        const QString nome = item->data(0, Qt::UserRole).toString();
        TnAction* a = nome.isEmpty() ? nullptr : Nutilaction::AcoesMenu().Find(nome);
        try {
            if (a)
                a->Execute();
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e, this);
        }
    });
    // Panel 0 is for the user and panel 1 for the company; -1 means that no panel is elastic.
    SetPaineis({160, 260}, -1);
    CriarAcoesHost();
    // the whole screen until the user sizes it (a window manager may not maximise at once)
    if (const QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    else
        resize(1280, 800);
    m_observador = Nutilaction::AcoesMenu().Observar([this](TnAction* a) {
        // Inicializar raises this flag while classes register their actions, then builds the menus
        // once.
        if (m_montando)
            return;
        // A known action is refreshed in place. A null or unknown one means that the list itself
        // changed, so everything is rebuilt.
        if (a && m_qacoes.contains(a))
            AtualizarAcao(a);
        else
            MontarMenus();
    });
    // company, branch and flags changed anywhere: the menu's state is read again once
    m_observadorGlobais = nDMGlobal().Observar([this](const QString&, const QString&) {
        // Ten values changed in one turn cause one refresh: the first queues it and the others
        // return here.
        if (m_visualPendente || m_montando)
            return;
        m_visualPendente = true;
        QTimer::singleShot(0, this, [this] {
            // values the refresh itself writes do not ask for another one
            try {
                ConfigurarVisualMenu();
            } catch (const std::exception& e) {
                Nutilui::MostrarErro(e, this);
            }
            m_visualPendente = false;
        });
    });
}

TnFrmMenu::~TnFrmMenu()
{
    // the open forms go first, while the members their destroyed handlers use still live
    const QList<QPointer<QWidget>> abertos = m_abertos.values();
    // The loop runs over a copy because each destroyed handler removes its entry from m_abertos. A
    // QPointer to a window already gone is null, and deleting null does nothing.
    for (const QPointer<QWidget>& w : abertos)
        delete w.data();
    // Both observers capture this and would be called on a destroyed window if they stayed
    // registered.
    Nutilaction::AcoesMenu().DeixarDeObservar(m_observador);
    nDMGlobal().DeixarDeObservar(m_observadorGlobais);
    auto& vivos = MenusVivos();
    // Menu actions now open their forms in the latest window still alive.
    vivos.erase(std::remove(vivos.begin(), vivos.end(), this), vivos.end());
}

// These actions live in the window's own list, not in the menu registry, so they are shown under
// Sistema and rescanning the classes does not touch them. Their handlers capture this, which is
// sound because the list is a member.
void TnFrmMenu::CriarAcoesHost()
{
    TnAction* sel = m_acoesHost.Add(QStringLiteral("actTnDMSelecao"));
    sel->Caption = QStringLiteral("Selecionar Empresa");
    sel->ShortCut = QStringLiteral("F11");
    sel->OnExecute = [this](TnAction&) {
        if (Nutilselecao::MostrarSelecaoEmpresa(this))
            ConfigurarVisualMenu();
    };
    TnAction* arvore = m_acoesHost.Add(QStringLiteral("actMenuTree"));
    arvore->Caption = QStringLiteral("Mostrar/Ocultar Árvore do Menu");
    arvore->OnExecute = [this](TnAction&) { m_arvore->setVisible(!m_arvore->isVisible()); };
    TnAction* logoff = m_acoesHost.Add(QStringLiteral("actFazerLogoff"));
    logoff->Caption = QStringLiteral("Trocar Usuário");
    logoff->OnExecute = [this](TnAction&) {
        // One form that refuses to close stops the change of user; the forms closed before it stay
        // closed. Closing deletes a form later, through the event loop, so the map does not change
        // under this loop.
        for (const QPointer<QWidget>& w : m_abertos)
            if (w && !w->close())
                return;
        TnFrmLogin login(ConexaoHost(), this);
        TnDialogosQt::AoExibir(&login);
        // Giving up the login asks the main window to close instead of going back to the former
        // user.
        if (login.exec() != QDialog::Accepted) {
            close();
            return;
        }
        ConfigurarVisualMenu();
    };
    TnAction* info = m_acoesHost.Add(QStringLiteral("actInfoConexao"));
    info->Caption = QStringLiteral("Informações da Conexão");
    info->OnExecute = [](TnAction&) { nShowMessage(Nutilselecao::TextoConexao()); };
    TnAction* sair = m_acoesHost.Add(QStringLiteral("actSair"));
    sair->Caption = QStringLiteral("Sair");
    sair->ShortCut = QStringLiteral("Ctrl+Q");
    sair->OnExecute = [this](TnAction&) { close(); };
}

// The order matters: actions are registered first, then drawn as menus, and the toolbar and status
// panels follow. An empty title gets a default, while one set earlier is kept.
void TnFrmMenu::Inicializar()
{
    setWindowTitle(windowTitle().isEmpty() ? QStringLiteral("Vorn") : windowTitle());
    m_montando = true;
    try {
        EncontrarForms();
    } catch (...) {
        // If the flag stayed up, the observers would ignore every later change to actions and
        // globals.
        m_montando = false;
        throw;
    }
    m_montando = false;
    MontarMenus();
    CriarBtnToolBar();
    ConfigurarVisualMenu();
}

void TnFrmMenu::EncontrarForms()
{
    QStringList erros;
    auto& vivos = MenusVivos();
    // Removing before adding keeps the window in the list once, and last, even when this runs
    // again.
    vivos.erase(std::remove(vivos.begin(), vivos.end(), this), vivos.end());
    vivos.push_back(this);
    Nutilaction::GerarAcoesMenu(
        [](TnAction& a) {
            // The window is chosen when the action runs, not when it is registered; with no window
            // left the action does nothing.
            if (!MenusVivos().empty())
                MenusVivos().back()->actShowForm(a);
        },
        &erros);
    // Problems gathered while generating the actions are logged and do not stop the menu from
    // opening.
    for (const QString& e : erros)
        qWarning("Menu: %s", qUtf8Printable(e));
}

QString TnFrmMenu::CaptionCategoria(const QString& segmento) { return Nutilaction::CaptionCategoria(segmento); }

// Builds one category and, by recursion, those below it. The key joins the parent's key and its
// own with a backslash, so a parent P and a child F are stored as P\F, the form in which
// MenuCategoria looks menus up.
QMenu* TnFrmMenu::MontarNo(const Nutilaction::TnNoMenu& no, QMenu* pai, const QString& chavePai)
{
    const QString chave = chavePai.isEmpty() ? Nutilaction::ChaveCategoria(no.Caption)
                                             : chavePai + QLatin1Char('\\') + Nutilaction::ChaveCategoria(no.Caption);
    QMenu* m = pai ? pai->addMenu(no.Caption) : menuBar()->addMenu(no.Caption);
    m->setObjectName(QStringLiteral("mnu") + no.Caption);
    m->setToolTipsVisible(true);
    m->setProperty("categoria", no.Segmentos.value(0));
    m_menus.insert(chave, m);
    if (!pai)
        m_menusRaiz.push_back(m);
    for (TnAction* a : no.Acoes) {
        // No separator is drawn at the top of a menu, where it would divide nothing.
        if (a->Separador && !m->actions().isEmpty())
            m->addSeparator();
        QAction* q = m->addAction(Nutilaction::CaptionMenu(*a));
        q->setObjectName(a->Name);
        q->setToolTip(DicaAcao(*a));
        if (!a->ShortCut.isEmpty()) {
            // The main shortcut comes first and the secondary ones follow; without a main shortcut
            // the secondary ones are not used.
            QList<QKeySequence> atalhos{QKeySequence(a->ShortCut)};
            for (const QString& s : a->SecondaryShortCuts)
                atalhos << QKeySequence(s);
            q->setShortcuts(atalhos);
        }
        // The handler keeps a plain pointer, so the action has to live as long as this entry.
        // Errors stop here because an exception must not pass through Qt's event loop.
        connect(q, &QAction::triggered, this, [a] {
            try {
                a->Execute();
            } catch (const std::exception& e) {
                Nutilui::MostrarErro(e);
            }
        });
        // AtualizarAcao and AcaoQt find the drawn entry through this map.
        m_qacoes.insert(a, q);
        q->setEnabled(a->Enabled());
        q->setVisible(a->Visible());
    }
    // Subcategories are added after the actions, so they stand below them in the menu.
    for (const Nutilaction::TnNoMenu& f : no.Filhos)
        MontarNo(f, m, chave);
    return m;
}

// Rebuilds the whole menu bar. The maps are emptied along with it, since they would otherwise keep
// pointing at entries that are no longer shown.
void TnFrmMenu::MontarMenus()
{
    menuBar()->clear();
    m_menus.clear();
    m_menusRaiz.clear();
    m_qacoes.clear();
    // categories that show the same name are one menu
    // in the order the classes registered them: an action listed once goes under its first category
    const Nutilaction::TnNoMenu raiz = Nutilaction::MontarArvoreMenu(Nutilaction::AcoesMenu().Acoes());
    for (const Nutilaction::TnNoMenu& no : raiz.Filhos)
        MontarNo(no, nullptr, QString());
    // host menu: company selection, connection, exit
    QMenu* sistema = menuBar()->addMenu(QStringLiteral("Sistema"));
    sistema->setObjectName(QStringLiteral("mnuSistema"));
    // The Sistema menu is not added to m_menusRaiz, so it is left out of the tree and of the
    // category rules in AtualizarMenus.
    for (TnAction* a : m_acoesHost.Acoes()) {
        QAction* q = sistema->addAction(a->Caption);
        q->setObjectName(a->Name);
        if (!a->ShortCut.isEmpty())
            q->setShortcut(QKeySequence(a->ShortCut));
        connect(q, &QAction::triggered, this, [a] {
            try {
                a->Execute();
            } catch (const std::exception& e) {
                Nutilui::MostrarErro(e);
            }
        });
    }
    // Settles which categories show and, as its last step, redraws the tree.
    AtualizarMenus();
}

// The menu as a tree of the same category folders; hidden entries stay out.
void TnFrmMenu::MontarArvore()
{
    // The tree is copied from the finished menus, so their visible and enabled state must be
    // settled before this runs.
    m_arvore->clear();
    std::function<void(QMenu*, QTreeWidgetItem*)> copiar = [&](QMenu* m, QTreeWidgetItem* pai) {
        for (QAction* q : m->actions()) {
            if (q->isSeparator() || !q->isVisible())
                continue;
            auto* item = new QTreeWidgetItem(pai);
            item->setText(0, q->text());
            // A tooltip that only repeats the caption is dropped.
            item->setToolTip(0, q->toolTip() == q->text() ? QString() : q->toolTip());
            item->setDisabled(!q->isEnabled());
            if (QMenu* sub = q->menu()) {
                item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
                copiar(sub, item);
            } else {
                // The object name of an entry is its action's name, which itemActivated uses to
                // find the action.
                item->setData(0, Qt::UserRole, q->objectName());
                item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
            }
        }
    };
    for (QMenu* m : m_menusRaiz) {
        if (!m->menuAction()->isVisible())
            continue;
        auto* raiz = new QTreeWidgetItem(m_arvore);
        raiz->setText(0, m->title());
        raiz->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        raiz->setDisabled(!m->menuAction()->isEnabled());
        copiar(m, raiz);
    }
    m_arvore->expandAll();
}

// Carries an action's state to its menu entry and to the toolbar buttons of its class, then
// settles the categories, since hiding the last visible entry of a menu hides the menu too.
void TnFrmMenu::AtualizarAcao(TnAction* a)
{
    if (QAction* q = m_qacoes.value(a, nullptr)) {
        q->setEnabled(a->Enabled());
        q->setVisible(a->Visible());
        q->setText(Nutilaction::CaptionMenu(*a));
        q->setToolTip(DicaAcao(*a));
    }
    // A button belongs to the action if the class matches or the action is named act plus the
    // class, in either case without regard to letter case.
    for (auto& [classe, botao] : m_botoes)
        if (a->Classe.compare(classe, Qt::CaseInsensitive) == 0
            || a->Name.compare(QStringLiteral("act") + classe, Qt::CaseInsensitive) == 0) {
            botao->setEnabled(a->Enabled());
            botao->setVisible(a->Visible());
            // Starts from the stored hint, not from the current tooltip, so reasons do not pile up
            // over repeated updates.
            botao->setToolTip(ComMotivo(botao->property("dica").toString(), *a));
        }
    AtualizarMenus();
}

// A category menu shows when one of its entries does, and is enabled when one of them is.
void TnFrmMenu::AtualizarMenus()
{
    // Answers whether a menu has a visible entry and whether one of the visible entries is
    // enabled, setting submenus on the way back up. A submenu whose only visible entry is disabled
    // gives true and false: it shows, but greyed, and does not enable its parent.
    std::function<std::pair<bool, bool>(QMenu*)> estado = [&](QMenu* m) {
        bool visivel = false, habilitado = false;
        for (QAction* q : m->actions()) {
            if (q->isSeparator())
                continue;
            if (QMenu* sub = q->menu()) {
                const auto [v, h] = estado(sub);
                sub->menuAction()->setVisible(v);
                sub->menuAction()->setEnabled(h);
                visivel |= v;
                habilitado |= v && h;
            } else {
                visivel |= q->isVisible();
                habilitado |= q->isVisible() && q->isEnabled();
            }
        }
        return std::pair{visivel, habilitado};
    };
    for (QMenu* m : m_menusRaiz) {
        const auto [v, h] = estado(m);
        m->menuAction()->setVisible(v);
        m->menuAction()->setEnabled(h);
    }
    MontarArvore();
}

// The action named after the class wins; failing that, the first in the list whose Classe matches.
// Answers nullptr when neither exists.
static TnAction* AcaoMenuDaClasse(const QString& classe)
{
    TnActionList& l = Nutilaction::AcoesMenu();
    if (TnAction* a = l.Find(QStringLiteral("act") + classe))
        return a;
    for (TnAction* a : l.Acoes())
        if (a->Classe.compare(classe, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

// Accepts an action name or a class name, the action name being tried first; answers nullptr when
// the menu has no entry for it.
QAction* TnFrmMenu::AcaoQt(const QString& nomeOuClasse) const
{
    TnAction* a = Nutilaction::AcoesMenu().Find(nomeOuClasse);
    if (!a)
        a = AcaoMenuDaClasse(nomeOuClasse);
    return a ? m_qacoes.value(a, nullptr) : nullptr;
}

QMenu* TnFrmMenu::MenuCategoria(const QString& caminho) const
{
    return m_menus.value(Nutilaction::ChaveCaminho(caminho), nullptr);
}

void TnFrmMenu::CriarBtnToolBar()
{
    // The button runs the same host action as the entry under Sistema, so both behave alike.
    if (TnAction* sel = m_acoesHost.Find(QStringLiteral("actTnDMSelecao"))) {
        QAction* q = m_toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Empresa"));
        q->setObjectName(QStringLiteral("btnSelecao"));
        q->setToolTip(sel->Caption);
        connect(q, &QAction::triggered, this, [sel] { sel->Execute(); });
    }
}

QAction* TnFrmMenu::CriarToolButtonMain(const QString& classe, const QString& hint, bool novoGrupo, const QString& caption)
{
    if (novoGrupo && !m_toolbar->actions().isEmpty())
        m_toolbar->addSeparator();
    QAction* q = m_toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), caption);
    q->setObjectName(QStringLiteral("btn") + classe);
    // Keeps the plain hint for AtualizarAcao, which adds the reason while the action is disabled.
    q->setProperty("dica", hint);
    q->setToolTip(hint);
    connect(q, &QAction::triggered, this, [classe] {
        // Looked up at each click, so the button keeps no pointer to an action.
        TnAction* a = AcaoMenuDaClasse(classe);
        try {
            if (a)
                a->Execute();
        } catch (const std::exception& e) {
            Nutilui::MostrarErro(e);
        }
    });
    m_botoes.emplace_back(classe, q);
    // only as far as the class is available
    TnAction* a = AcaoMenuDaClasse(classe);
    // A class without a menu action leaves the button hidden and disabled; AtualizarAcao shows it
    // if such an action is updated later.
    q->setVisible(a && a->Visible());
    q->setEnabled(a && a->Enabled());
    if (a)
        q->setToolTip(ComMotivo(hint, *a));
    return q;
}

void TnFrmMenu::EdEnabledAction(const QString& classe, bool habilitado, const QString& motivo)
{
    Nutilaction::EdEnabledAction(classe, habilitado, motivo);
}
void TnFrmMenu::EdVisibleAction(const QString& classe, bool visivel) { Nutilaction::EdVisibleAction(classe, visivel); }

void TnFrmMenu::EdEnabledMenu(const QString& caption, const QString& captionPai, bool habilitado)
{
    // categories carry an order prefix ("01 Cadastros"): compare their shown names
    const QString chave = Nutilaction::ChaveCategoria(caption), chavePai = Nutilaction::ChaveCategoria(captionPai);
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes()) {
        const QStringList partes = a->Category.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        for (int i = 0; i < partes.size(); ++i) {
            // With the category "01 Cadastros\02 Clientes", the caption Clientes and the parent
            // Cadastros match at i = 1. When a parent is given, a first-level category never
            // matches, as nothing stands before it.
            const bool paiOk = captionPai.isEmpty() || (i > 0 && Nutilaction::ChaveCategoria(partes[i - 1]) == chavePai);
            if (paiOk && Nutilaction::ChaveCategoria(partes[i]) == chave) {
                a->SetEnabled(habilitado);
                // One matching level is enough; the action is set once.
                break;
            }
        }
    }
}

// Writes the user to panel 0, left empty when nobody is logged in, and the active company to panel
// 1. It is cheap to repeat, since SetTextoPainel ignores an unchanged text.
void TnFrmMenu::ConfigurarVisualMenu()
{
    const QString usuario = Nutilsessao::NomeUsuario();
    SetTextoPainel(0, usuario.isEmpty() ? QString() : QStringLiteral("Usuário: ") + usuario);
    SetTextoPainel(1, Nutilselecao::TextoEmpresaAtiva());
}

void TnFrmMenu::FormActivate() { ConfigurarVisualMenu(); }

void TnFrmMenu::actShowForm(TnAction& sender)
{
    // Actions of saved queries carry a code above zero and open by action, not by class.
    if (Nconsultasalva::CodigoDaAcao(sender) > 0) {
        AbrirConsultaSalva(sender);
        return;
    }
    // Without a class of its own the action's name supplies it: dropping the three letters of act
    // turns actTnDMSelecao into TnDMSelecao.
    const QString classe = sender.Classe.isEmpty() ? sender.Name.mid(3) : sender.Classe;
    AbrirClasse(classe, &sender);
}

// Brings a form already open to the front instead of opening a second one. Keys are stored in
// upper case, so the class may be written in any case.
bool TnFrmMenu::MostrarAberto(const QString& chave)
{
    QWidget* aberto = m_abertos.value(chave.toUpper());
    if (!aberto)
        return false;
    // Work areas are tabs from index 1 on, while forms in their own window answer -1.
    if (m_paginas->indexOf(aberto) > 0) {
        m_paginas->setCurrentWidget(aberto);
        return true;
    }
    aberto->showNormal();
    aberto->raise();
    aberto->activateWindow();
    return true;
}

// Saved queries are keyed by action name, while AbrirClasse keys by class. Failures are shown to
// the user and answer nullptr.
QWidget* TnFrmMenu::AbrirConsultaSalva(TnAction& acao)
{
    const QString chave = acao.Name.toUpper();
    if (MostrarAberto(chave))
        return m_abertos.value(chave);
    try {
        // The unique_ptr frees the query if no form can be made or an error is thrown meanwhile.
        std::unique_ptr<TnDPConsultaPersonalizada> dm = ::AbrirConsultaSalva(acao);
        QWidget* w = Nutilui::CriarFormDM(dm.get(), this);
        if (!w)
            throw Exception(QStringLiteral("A consulta \"%1\" não tem formulário.").arg(acao.Caption));
        // From here the window's destroyed handler owns the query and deletes it, so that closing
        // the form also frees its data.
        TnDPConsultaPersonalizada* processo = dm.release();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlag(Qt::Window);
        connect(w, &QObject::destroyed, this, [this, chave, processo] {
            m_abertos.remove(chave);
            delete processo;
        });
        m_abertos.insert(chave, w);
        Nutilui::LembrarGeometria(w, acao.Classe);
        w->show();
        return w;
    } catch (const std::exception& e) {
        Nutilui::MostrarErro(e, this);
        return nullptr;
    }
}

// Opens a class once: it checks that the class is registered, settles the selection, creates the
// data module and then its form, as a tab for a work area or as a window otherwise. A refused
// selection answers nullptr without a message, while an error is shown.
QWidget* TnFrmMenu::AbrirClasse(const QString& classe, TnAction* sender)
{
    if (MostrarAberto(classe))
        return m_abertos.value(classe.toUpper());
    const QString selecao = sender ? sender->VerificaSelecao : QString();
    TnDM* dm = nullptr;
    try {
        if (!Nutilform::ClasseRegistrada(classe))
            throw Exception(QStringLiteral("Classe \"%1\" não registrada.").arg(classe));
        QString nomes = selecao;
        if (nomes.isEmpty()) {
            // With no selection named by the action, a temporary data module is created only to
            // ask which one the class needs, and is freed at the end of this block.
            std::unique_ptr<TnDM> prototipo(Nutilform::CriarDMNovo(classe));
            nomes = prototipo ? prototipo->PegarVerificaSelecao() : QString();
        }
        if (!Nutilselecao::VerificarSelecao(nomes, this))
            return nullptr;
        // rights, selection, rows and the form model, as the host opens classes
        dm = Nutilform::AbrirPeloMenu(classe);
        if (auto* area = dynamic_cast<TnDMPowerParamAreaTrabalho*>(dm)) {
            auto* pagina = new TnFrmAreaTrabalho(area, this);
            connect(pagina, &QObject::destroyed, this, [this, classe] {
                // The data module lives as long as its page; both the entry and the module go when
                // the page is destroyed.
                m_abertos.remove(classe.toUpper());
                Nutilform::DestruirDM(classe);
            });
            m_abertos.insert(classe.toUpper(), pagina);
            m_paginas->setCurrentIndex(m_paginas->addTab(pagina, pagina->windowTitle()));
            return pagina;
        }
        QWidget* w = Nutilui::CriarFormDM(dm, this);
        if (!w)
            throw Exception(QStringLiteral("A classe \"%1\" não tem formulário.").arg(classe));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlag(Qt::Window);
        connect(w, &QObject::destroyed, this, [this, classe] {
            m_abertos.remove(classe.toUpper());
            Nutilform::DestruirDM(classe);
        });
        m_abertos.insert(classe.toUpper(), w);
        // each form class opens where the user left it, else at the size it asked for
        Nutilui::LembrarGeometria(w, classe);
        w->show();
        return w;
    } catch (const std::exception& e) {
        // Once the form is in m_abertos its destroyed handler destroys the module; doing it here
        // as well would destroy it twice.
        if (dm && !m_abertos.contains(classe.toUpper()))
            Nutilform::DestruirDM(classe);
        Nutilui::MostrarErro(e, this);
        return nullptr;
    }
}

bool TnFrmMenu::ShowFormModal(TnAction* sender, const QString& classe)
{
    return Nutilui::ShowFormModal(classe, this, sender ? sender->VerificaSelecao : QString());
}

// Replaces all panels. A position of -1 for the elastic one leaves every panel at its own width.
void TnFrmMenu::SetPaineis(const QList<int>& larguras, int elastico)
{
    for (QLabel* l : m_paineis) {
        // removeWidget only takes the label out of the bar, so it is deleted separately.
        statusBar()->removeWidget(l);
        delete l;
    }
    m_paineis.clear();
    m_larguras = larguras;
    m_elastico = elastico;
    for (int i = 0; i < larguras.size(); ++i) {
        auto* l = new QLabel(statusBar());
        l->setObjectName(QStringLiteral("nStatusPanel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(l, i == elastico ? 1 : 0);
        m_paineis.push_back(l);
    }
    AjustarPaineis();
}

// A panel is as wide as asked, or as its text needs; the elastic one takes what is left.
int TnFrmMenu::LarguraEfetiva(int painel) const
{
    const QLabel* l = m_paineis[size_t(painel)];
    // The extra 8 pixels leave room around the text. For a panel asked at 160, a text 180 wide in
    // a frame 1 wide needs 180 + 2 + 8 = 190, so 190 is used.
    const int texto = l->text().isEmpty() ? 0 : l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + 8;
    return std::max(m_larguras[painel], texto);
}

void TnFrmMenu::AjustarPaineis()
{
    int soma = 0;
    for (int i = 0; i < m_larguras.size(); ++i)
        if (i != m_elastico)
            soma += LarguraEfetiva(i);
    for (int i = 0; i < int(m_paineis.size()); ++i) {
        // On a bar 1000 wide with other panels of 160 and 260, the elastic one gets at least 1000
        // - 420 - 2 = 578; it never goes below zero.
        if (i == m_elastico)
            m_paineis[size_t(i)]->setMinimumWidth(std::max(0, statusBar()->width() - soma - 2));
        else
            m_paineis[size_t(i)]->setFixedWidth(LarguraEfetiva(i));
    }
}

void TnFrmMenu::SetTextoPainel(int painel, const QString& texto)
{
    if (painel < 0 || painel >= int(m_paineis.size()))
        return;
    QLabel* l = m_paineis[size_t(painel)];
    // An unchanged text skips the new layout and the call to nStatusBarResize.
    if (l->text() == texto)
        return;
    l->setText(texto);
    l->setToolTip(texto);
    AjustarPaineis();
    nStatusBarResize();
}

QString TnFrmMenu::TextoPainel(int painel) const
{
    return painel >= 0 && painel < int(m_paineis.size()) ? m_paineis[size_t(painel)]->text() : QString();
}

// Answers the width in use, which can be larger than the one set when the text needs more room.
int TnFrmMenu::LarguraPainel(int painel) const
{
    return painel >= 0 && painel < m_larguras.size() ? LarguraEfetiva(painel) : 0;
}

void TnFrmMenu::SetLarguraPainel(int painel, int largura)
{
    if (painel < 0 || painel >= m_larguras.size())
        return;
    // A negative width becomes zero, and a text still widens the panel through LarguraEfetiva.
    m_larguras[painel] = std::max(0, largura);
    if (painel == m_elastico)
        m_elastico = -1;   // an explicit width wins
    AjustarPaineis();
}

int TnFrmMenu::LarguraBarraStatus() const { return statusBar()->width(); }

void TnFrmMenu::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The elastic panel depends on the width of the bar, so it is worked out again at each resize.
    AjustarPaineis();
    nStatusBarResize();
}

void TnFrmMenu::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The event comes on losing activation too; only gaining it refreshes the panels.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        try {
            FormActivate();
        } catch (const std::exception& ex) {
            Nutilui::MostrarErro(ex, this);
        }
    }
}

void TnFrmMenu::closeEvent(QCloseEvent* e)
{
    // Open forms are asked first, and one that refuses keeps the main window open, though forms
    // closed before it stay closed.
    for (const QPointer<QWidget>& w : m_abertos)
        if (w && !w->close()) {
            e->ignore();
            return;
        }
    // Saved only after every form has agreed to close.
    Nutilui::GuardarGeometria(this, objectName());
    QMainWindow::closeEvent(e);
}

void TnFrmMenu::Mostrar()
{
    // When no saved geometry can be restored, the window opens maximised.
    if (Nutilui::RestaurarGeometria(this, objectName()))
        show();
    else
        showMaximized();
}
