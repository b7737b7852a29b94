// Menu and form actions: TnAction (name "act"+class, category path, caption, index,
// rights control), TnActionList, and the session's menu action registry whose
// enabled/visible state business code sets by class name.
#pragma once

#include "host/framework/NObservadores_U.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TnAction;
class TnDM;
using TnNotifyAction = std::function<void(TnAction&)>;

class TnAction
{
public:
    virtual ~TnAction() = default;
    QString Name;             // "act" + class name for menu actions
    QString Category;         // "02 Movimentos\\03 Lançamentos Automáticos"
    QString Caption;
    QString Hint;
    int Index = 0;            // order inside the category; number of a right
    int ImageIndex = -1;
    QString ShortCut;         // "Shift+Ctrl+L", "F8"
    QStringList SecondaryShortCuts;
    bool Separador = false;   // separator before the item
    int Tag = 0;
    bool CriarMenu = true;
    bool ControlaDireito = true;
    QString VerificaSelecao;  // selection names asked before opening
    QString Pacote;           // library the action belongs to
    QString Classe;           // class the action opens
    QString Modulo = QStringLiteral("Vorn");
    QString ClasseAreaTrabalho;
    QString ClasseWizard;
    QString CondicaoVisivel;  // e.g. "condMAIOR(CHAVELCTOCTB;0)"
    bool Checked = false;
    TnNotifyAction OnExecute;

    bool Enabled() const { return m_enabled; }
    bool Visible() const { return m_visible; }
    void SetEnabled(bool v);
    void SetVisible(bool v);
    // Why the action is disabled, shown with its hint while it is (empty: no reason given).
    QString MotivoDesabilitado() const { return m_motivo; }
    void SetMotivoDesabilitado(const QString& motivo);
    void SetControlaDireito(bool v) { ControlaDireito = v; }
    void SetCriarMenu(bool v) { CriarMenu = v; }
    // Runs OnExecute when enabled; answers whether it ran.
    bool Execute();

    // Called after Enabled/Visible change.
    std::function<void(TnAction&)> OnChange;

private:
    bool m_enabled = true;
    bool m_visible = true;
    QString m_motivo;
};

class TnActionList
{
public:
    TnActionList() = default;
    TnActionList(const TnActionList&) = delete;
    TnActionList& operator=(const TnActionList&) = delete;

    // A new action owned by the list.
    TnAction* Add(const QString& nome = QString());
    // Takes an action of a derived kind (TnActAbrirCadastro, ...).
    TnAction* Add(std::unique_ptr<TnAction> acao);
    // Case-insensitive look-up by name; nullptr when absent.
    TnAction* Find(const QString& nome) const;
    bool Remove(const QString& nome);
    void Clear();
    int Count() const { return int(m_acoes.size()); }
    TnAction* operator[](int i) const { return m_acoes[size_t(i)].get(); }
    std::vector<TnAction*> Acoes() const;
    // Actions ordered by category path, then Index (menu order).
    std::vector<TnAction*> OrdenadasPorMenu() const;

    // Observers of any change (added, removed, enabled, visible; nullptr = several).
    using Observador = TnObservadores<TnAction*>::Observador;
    int Observar(Observador fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }

private:
    void Notificar(TnAction* a) { m_observadores.Notificar(a); }
    std::vector<std::unique_ptr<TnAction>> m_acoes;
    TnObservadores<TnAction*> m_observadores;
};

// Form action that opens a register on the master row (its own selection ignored).
class TnActAbrirCadastro : public TnAction
{
public:
    QString CamposMestre;     // ";"-list of the master dataset's fields
    QString CamposDetalhe;    // matching fields of the register opened
};

// Form action that opens a process, optionally with preset parameters.
class TnActAbrirProcesso : public TnAction
{
public:
    QStringList Parametros;   // "pAlias=value"
};

// Form action that works on rows of a dataset: the grid over it hands over the rows chosen
// (1-based, ascending; the current row when none is chosen) each time it runs.
class TnActOperacaoDataset : public TnAction
{
public:
    QString DataSet;          // component name of the dataset
    QString CampoSelecao;     // field the chosen rows are marked in (empty: none)
    std::vector<int> Linhas;
};

namespace Nutilaction {
// The session's menu actions.
TnActionList& AcoesMenu();
// Builds the menu actions from every registered class (GerarPrincAction of a prototype);
// classes that fail to build are skipped and reported in `erros`.
void GerarAcoesMenu(const TnNotifyAction& onExecute = {}, QStringList* erros = nullptr);
// Enable/show the menu actions of a class by class name (case-insensitive); `motivo` says why
// a disabled one is (its tooltip).
void EdEnabledAction(const QString& classe, bool habilitado, const QString& motivo = QString());
void EdVisibleAction(const QString& classe, bool visivel);
// Enables every action whose category path is `caption` under `captionPai`.
void EdEnabledMenu(const QString& caption, const QString& captionPai, bool habilitado);
// Text rendering of the menu tree (category folders, then captions).
QString ArvoreMenu(const TnActionList& lista, bool comClasse = true);

// One category of the menu as the user sees it: registered segments that show the same
// name ("01 Utilitários", "15 utilitarios") merged into one.
struct TnNoMenu
{
    QString Caption;                 // shown name, from the first segment merged
    QStringList Segmentos;           // registered segments merged here
    int Ordem = 0;                   // lowest order prefix among them (none: after all)
    std::vector<TnAction*> Acoes;    // by Index, then by caption, each action once
    std::vector<TnNoMenu> Filhos;    // by Ordem, then by name
};
// Shown name of a category segment ("01 Cadastros" -> "Cadastros", "99 -Exercício" -> "Exercício").
QString CaptionCategoria(const QString& segmento);
// Shown name of a menu action: the last part of a caption "A\\B\\Item", whose first parts are submenus.
QString CaptionMenu(const TnAction& acao);
// What two segments are compared by: shown name without letter case and accents.
QString ChaveCategoria(const QString& segmento);
// What actions tied on category and Index are ordered by: shown name without letter case and accents.
QString ChaveCaption(const TnAction& acao);
// The same for a whole path ("01 Cadastros\\Plano" -> "CADASTROS\\PLANO").
QString ChaveCaminho(const QString& caminho);
// The menu tree of the actions with CriarMenu (root: no caption); actions with no
// category go under "Outros"; an action a class registered under several categories (same
// name and class) only under the first of `acoes`.
TnNoMenu MontarArvoreMenu(const std::vector<TnAction*>& acoes);
// One action per user process file with one of the extensions found in the folders
// ("a|b"), under `categoria`; the action's Classe holds the file path. Answers how many.
int GerarActionPower(const QString& pastas, TnActionList& lista, const TnNotifyAction& onExecute, int imagem,
                     const QString& categoria, const QStringList& extensoes);

// Main toolbar: buttons for registered classes, in order.
struct TnBotaoToolbar
{
    QString classe;
    QString hint;
    bool novoGrupo = false;
    QString caption;
};
// Adds a button for a class; a class that is not registered shows no button (false).
bool CriarToolButtonMain(const QString& classe, const QString& hint, bool novoGrupo, const QString& caption = QString());
std::vector<TnBotaoToolbar>& BotoesToolbar();
} // namespace Nutilaction

namespace Wosfuncoes_u {
// Menu path of an action ("Cadastros > Plano de Contas > Configuração"), for messages.
QString GetMenuAction(const QString& nomeAction);
} // namespace Wosfuncoes_u
