// Main window of the program (the host's menu form): the menu tree built from the
// session's menu actions (category paths, captions, index order, separators) kept in
// step with their enabled/visible state, the toolbar of class buttons, the status bar
// panels, and the virtual operations a program's menu class overrides.
#pragma once

#include "host/framework/NAction_U.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <vector>

class QLabel;
class QMenu;
class QToolBar;
class QAction;
class QTreeWidget;
class QTabWidget;

class TnFrmMenu : public QMainWindow
{
public:
    explicit TnFrmMenu(QWidget* parent = nullptr);
    ~TnFrmMenu() override;

    // Builds everything in order: EncontrarForms, menus, CriarBtnToolBar, ConfigurarVisualMenu.
    void Inicializar();
    // Shows the window maximised the first time, then at the geometry saved when it closed.
    void Mostrar();

    // ---- virtual operations of program menus
    // OnExecute of every menu action: checks the selection and opens the class.
    virtual void actShowForm(TnAction& sender);
    // Builds the menu actions of every registered class.
    virtual void EncontrarForms();
    // Refreshes enabling and status texts (host panels 0 and 1: user and company).
    virtual void ConfigurarVisualMenu();
    // The host's own toolbar buttons.
    virtual void CriarBtnToolBar();
    // Form activation: refreshes the menu's state.
    virtual void FormActivate();
    // Status bar resized.
    virtual void nStatusBarResize() {}

    // ---- operations of the base
    // Toolbar button opening a class; shown only when the class has a menu action.
    QAction* CriarToolButtonMain(const QString& classe, const QString& hint, bool novoGrupo, const QString& caption);
    // `motivo`: why the disabled action is, in its tooltip.
    void EdEnabledAction(const QString& classe, bool habilitado, const QString& motivo = QString());
    void EdVisibleAction(const QString& classe, bool visivel);
    void EdEnabledMenu(const QString& caption, const QString& captionPai, bool habilitado);
    // Opens a registered class modally; true when the user confirmed.
    virtual bool ShowFormModal(TnAction* sender, const QString& classe);
    // Opens a class in its own window (or raises the one already open).
    QWidget* AbrirClasse(const QString& classe, TnAction* sender = nullptr);
    // Opens a saved custom query's form from its menu action (or raises the one already open).
    QWidget* AbrirConsultaSalva(TnAction& acao);

    // Host actions of the menu form (actTnDMSelecao, actMenuTree, actFazerLogoff, actInfoConexao, actSair).
    TnActionList& nActionList() { return m_acoesHost; }

    // ---- status bar
    // Panels with widths in pixels, widened to their texts (shown whole in a tooltip too);
    // `elastico` takes the remaining width (-1 none).
    void SetPaineis(const QList<int>& larguras, int elastico = -1);
    int QuantidadePaineis() const { return int(m_paineis.size()); }
    void SetTextoPainel(int painel, const QString& texto);
    QString TextoPainel(int painel) const;
    int LarguraPainel(int painel) const;
    void SetLarguraPainel(int painel, int largura);
    int LarguraBarraStatus() const;

    // ---- for tests and subclasses
    // Qt action of a menu action (by action name or class name), nullptr when absent.
    QAction* AcaoQt(const QString& nomeOuClasse) const;
    // Menu of a category path, registered or shown ("01 Cadastros\\Plano" or "cadastros\\plano").
    QMenu* MenuCategoria(const QString& caminho) const;
    QToolBar* BarraFerramentas() const { return m_toolbar; }
    // Tree of the menu actions in the main area (double click opens).
    QTreeWidget* ArvoreMenu() const { return m_arvore; }
    // Pages of the main area: the menu tree first, then the work areas opened.
    QTabWidget* Paginas() const { return m_paginas; }
    // Caption shown for a category segment ("01 Cadastros" -> "Cadastros").
    static QString CaptionCategoria(const QString& segmento);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void MontarMenus();
    void MontarArvore();
    void AtualizarAcao(TnAction* a);
    void AtualizarMenus();
    void CriarAcoesHost();
    void AjustarPaineis();
    int LarguraEfetiva(int painel) const;
    QMenu* MontarNo(const Nutilaction::TnNoMenu& no, QMenu* pai, const QString& chavePai);
    // Raises the window open under that key (false when none is).
    bool MostrarAberto(const QString& chave);

    TnActionList m_acoesHost;
    QToolBar* m_toolbar;
    QTreeWidget* m_arvore;
    QTabWidget* m_paginas;
    QHash<TnAction*, QAction*> m_qacoes;
    QHash<QString, QMenu*> m_menus;           // shown path (ChaveCaminho) -> menu
    std::vector<QMenu*> m_menusRaiz;
    std::vector<std::pair<QString, QAction*>> m_botoes;   // toolbar buttons by class
    std::vector<QLabel*> m_paineis;
    QList<int> m_larguras;
    int m_elastico = -1;
    int m_observador = 0;
    int m_observadorGlobais = 0;
    bool m_visualPendente = false;
    bool m_montando = false;
    QHash<QString, QPointer<QWidget>> m_abertos;
};
