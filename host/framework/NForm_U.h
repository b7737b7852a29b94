// Form model free of widgets: what registers and processes put on their forms in
// AntesConfigurar/DepoisConfigurar (pages, detail registers, tool buttons, form actions,
// information bar, widget containers, panels, popup menus, link and history controls,
// field states, edit lock). The desktop host renders it; observers see every change.
#pragma once

#include "host/framework/NAction_U.h"
#include "host/framework/NGrade_U.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TnDM;

namespace Nutilform {

class TnForm;
class TnEventosForm;
class TnEditoresCampo;

enum class TnTipoControle {
    TabSheet, Detalhe, ToolButton, BarraInformacao, WidgetContainer, Painel, PopupMenu,
    ControleLink, ControleHistorico, Grade,
    PageControl, Rotulo
};

// Kinds of host forms.
enum class TnTipoForm { CadGrid, CadScrollBox, CadPaginas, ConGrid, PowerParam, PowerParamGrid, Visual, VisRepPower };

// Any element placed on a form; parent 0 = the form itself.
class TnControleForm
{
public:
    TnControleForm(TnForm* form, TnTipoControle tipo, const QString& nome);
    virtual ~TnControleForm() = default;

    TnTipoControle Tipo() const { return m_tipo; }
    const QString& Name() const { return m_nome; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    QString Hint() const { return m_hint; }
    void SetHint(const QString& h);
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    TnControleForm* Parent() const { return m_parent; }
    void SetParent(TnControleForm* p);
    TnForm* Form() const { return m_form; }
    // Free layout hints (top, height, align...) the renderer may honour.
    QVariant Layout(const QString& chave) const { return m_layout.value(chave); }
    void SetLayout(const QString& chave, const QVariant& v);
    // Look of the control's text (labels, bars, panels).
    TnEstilo Estilo() const { return m_estilo; }
    void SetEstilo(const TnEstilo& e);

protected:
    void Mudou();

private:
    TnForm* m_form;
    TnTipoControle m_tipo;
    QString m_nome;
    QString m_caption;
    QString m_hint;
    bool m_visible = true;
    bool m_enabled = true;
    TnControleForm* m_parent = nullptr;
    QHash<QString, QVariant> m_layout;
    TnEstilo m_estilo;
};

// A page of the form; fields may be placed on it by name.
class TnTabSheet : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    QStringList Campos;       // fields shown on this page
    int Colunas = 0;          // edit-page columns (0 = the form's)
};

// An embedded detail register linked by master fields.
class TnDetalhe : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    QString Classe;           // register class created by name
    QString CamposMestre;     // ";"-list of master fields
    QString CamposDetalhe;    // ";"-list of detail fields (same as master when empty)
    QString Sufixo;
    QVariant ValorFixo;       // AddInfoDetalhe: fixed value
    bool SomenteInfo = false; // declared with AddInfoDetalhe (no page built)
    TnDM* Instancia = nullptr;
};

// Tool button bound to an action of the form (or a menu action).
class TnToolButton : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    QString Acao;             // action name
    bool NovoGrupo = false;
};

// Information bar at the top of a form.
class TnBarraInformacao : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    QString Texto() const { return m_texto; }
    void SetTexto(const QString& t);
    int TipoMensagem = 4;

private:
    QString m_texto;
};

// Label + value boxes (value given, or computed from an expression over the row).
class TnWidgetContainer : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    struct Item { QString nome; QString caption; QString expressao; QVariant valor; QString formato; TnEstilo estilo; };
    void AddItem(const QString& nome, const QString& caption, const QString& expressao = QString(),
                 const QString& formato = QString());
    void SetValor(const QString& nome, const QVariant& valor);
    void SetEstiloValor(const QString& nome, const TnEstilo& estilo);
    const std::vector<Item>& Itens() const { return m_itens; }

private:
    std::vector<Item> m_itens;
};

class TnPainel : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
};

class TnPopupMenu : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    struct Item { QString caption; QString acao; bool separador = false; };
    void AddItem(const QString& caption, const QString& acao, bool separador = false);
    const std::vector<Item>& Itens() const { return m_itens; }
    QString Campo;            // field/grid it belongs to (empty = form)

private:
    std::vector<Item> m_itens;
};

// Link control: a field whose value opens a register (lookup with search).
class TnControleLink : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    QString Campo;
    QString Classe;
    QString CampoChave;
};

// History control: a field edited with the standard-description picker.
class TnControleHistorico : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    QString Campo;
    QString CampoComplemento;
};

// A grid bound to a named dataset of the module (behaviour in TnGradeBase).
class TnGrade : public TnControleForm, public TnGradeBase
{
public:
    using TnControleForm::TnControleForm;
    QString DataSet;          // component name ("nClientDataSet", "cdsSaldos")
    TnClientDataSet* DataSetGrade() const override;

protected:
    TnGrade* Grade() override { return this; }
};

// Screen state of a field (rules and Ed*Field calls).
struct TnEstadoCampo
{
    bool habilitado = true;
    bool visivel = true;
    bool requerido = false;
    QString pagina;
    int ordemFim = 0;         // > 0: after the page's other fields, by this order
};

// Editor of a field while it is typed: its text and the caret position; key hooks may change both.
struct TnEditorCampo
{
    QString texto;
    int cursor = 0;
};
// Key-release hook of a field's editor: the virtual key code and the shift state.
using TnTeclaCampo = std::function<void(TnEditorCampo& editor, int tecla, int shift)>;

// Host form-action options (ConfigurarActionForm).
enum TnActionForm : unsigned {
    nafInsert = 1u << 0, nafEdit = 1u << 1, nafDelete = 1u << 2, nafPost = 1u << 3, nafCancel = 1u << 4,
    nafRefresh = 1u << 5, nafPrint = 1u << 6, nafExecutar = 1u << 7, nafConsultar = 1u << 8,
    nafTodas = 0x1FFu
};

class TnForm
{
public:
    explicit TnForm(TnDM* dm);
    ~TnForm();
    TnForm(const TnForm&) = delete;
    TnForm& operator=(const TnForm&) = delete;

    TnDM* DM() const { return m_dm; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    // Background colour of the form (host colour number or system colour; -1 the default).
    int CorFundo() const { return m_corFundo; }
    void SetCorFundo(int cor);
    TnTipoForm TipoForm() const { return m_tipo; }
    void SetTipoForm(TnTipoForm t) { m_tipo = t; }
    int ColunasEdicao() const { return m_colunas; }
    void SetColunasEdicao(int c) { m_colunas = c; }

    // Pages
    TnTabSheet* CriarTabSheet(const QString& caption, const QString& nome = QString(), TnControleForm* parent = nullptr);
    // Detail register inside a parent (page, panel): created by name when the form opens.
    TnDetalhe* CriarDetalhe(const QString& classe, const QString& camposMestre, TnControleForm* parent = nullptr,
                            const QString& sufixo = QString());
    // Detail register on a page of its own.
    TnDetalhe* CriarDetalheEmPage(const QString& classe, const QString& camposLink, const QString& caption);
    // Detail declared without building pages (cloud/web front ends).
    TnDetalhe* AddInfoDetalhe(const QString& classe, const QString& camposMestre, const QString& camposDetalhe,
                              const QString& nome, const QString& caption, const QVariant& valorFixo = QVariant());
    TnToolButton* CriarToolButton(const QString& acao, const QString& caption, const QString& hint = QString(),
                                  bool novoGrupo = false);
    TnBarraInformacao* CriarBarraInformacao(const QString& nome, const QString& texto);
    TnWidgetContainer* CriarWidgetContainer(const QString& nome, TnControleForm* parent = nullptr);
    TnPainel* CriarPainel(const QString& nome, TnControleForm* parent = nullptr);
    TnPopupMenu* CriarPopupMenu(const QString& nome, const QString& campo = QString());
    TnControleLink* CriarControleLink(const QString& campo, const QString& classe, const QString& campoChave = QString());
    TnControleHistorico* CriarControleHistorico(const QString& campo, const QString& campoComplemento = QString());
    TnGrade* CriarGrade(const QString& nome, const QString& dataSet, TnControleForm* parent = nullptr);

    // An element of a kind another unit defines (page controls, labels).
    template<class T> T* CriarControle(TnTipoControle tipo, const QString& nome, TnControleForm* parent = nullptr)
    {
        return static_cast<T*>(Adicionar(std::make_unique<T>(this, tipo, NomeLivre(nome)), parent));
    }

    TnControleForm* FindControle(const QString& nome) const;
    // Moves a control ahead of all the others (a tool button to the front of the tool bar).
    void MoverParaFrente(TnControleForm* controle);
    template<class T> T* Find(const QString& nome) const { return dynamic_cast<T*>(FindControle(nome)); }
    std::vector<TnControleForm*> Controles() const;
    template<class T> std::vector<T*> ControlesDe() const
    {
        std::vector<T*> v;
        for (auto* c : Controles())
            if (auto* t = dynamic_cast<T*>(c))
                v.push_back(t);
        return v;
    }

    // Form actions (actDataSetInsert, actDataSetPost, actExecutar, ActSalvarProcesso...).
    TnActionList& Acoes() { return m_acoes; }
    TnAction* AddAcao(const QString& nome, const QString& caption, const TnNotifyAction& fn = {});
    TnAction* FindAction(const QString& nome) const { return m_acoes.Find(nome); }
    // Form action that opens a process with preset parameters ("pAlias=valor").
    TnActAbrirProcesso* CriarActAbrirProcesso(const QString& nome, const QString& caption, const QString& classe,
                                              const QStringList& parametros = {});
    // Keeps enabled only the standard actions in `permitidas` (TnActionForm bits).
    void ConfigurarActionForm(unsigned permitidas, unsigned opcoes = 0);
    unsigned ActionsPermitidas() const { return m_permitidas; }
    // Hides the standard actions.
    void EsconderActions();
    bool ActionsEscondidas() const { return m_acoesEscondidas; }

    // Field states shown by the renderer.
    TnEstadoCampo EstadoCampo(const QString& campo) const;
    void SetCampoHabilitado(const QString& campo, bool v);
    void SetCampoVisivel(const QString& campo, bool v);
    void SetCampoRequerido(const QString& campo, bool v);
    void SetCampoPagina(const QString& campo, const QString& pagina);
    QStringList CamposComEstado() const { return m_campos.keys(); }
    // Moves a field to the end of its page: after the fields not moved, the moved ones by
    // `ordem` (ties in the order of the calls); 0 puts it back in its place.
    void MoverCampoParaFim(const QString& campo, int ordem);
    // `campos` (a page's, in their own order) as the page shows them.
    QStringList OrdenarCampos(const QStringList& campos) const;
    // Text colour of a field's editor by a rule on the row shown: a host colour number or a
    // system colour, -1 the default. The desktop asks again whenever the row or its values change.
    void SetRegraCorCampo(const QString& campo, std::function<int()> regra);
    int CorCampo(const QString& campo) const;

    // Key-release hooks of the fields' editors (empty when the field has none).
    TnTeclaCampo OnKeyUpCampo(const QString& campo) const { return m_teclas.value(campo.toUpper()); }
    void SetOnKeyUpCampo(const QString& campo, TnTeclaCampo fn) { m_teclas.insert(campo.toUpper(), std::move(fn)); }

    // Edit lock (interactive connection only).
    bool EditLock() const { return m_editLock; }
    void SetEditLock(bool v);
    bool CheckEditLock() const { return m_editLock; }

    // Insertion form (new rows are being typed).
    bool Insercao() const { return m_insercao; }
    void SetInsercao(bool v) { m_insercao = v; }
    // Shown maximised by the desktop's modal display.
    bool Maximizado() const { return m_maximizado; }
    void SetMaximizado(bool v) { m_maximizado = v; }
    // Size the desktop gives the form when it shows it modally (0 x 0: its own).
    int LarguraModal() const { return m_larguraModal; }
    int AlturaModal() const { return m_alturaModal; }
    void SetTamanhoModal(int largura, int altura) { m_larguraModal = largura; m_alturaModal = altura; }

    // Field hooks, focus, close query and closing by code (NEventosForm_U.h).
    TnEventosForm& Eventos();
    // Control kinds, editor buttons and texts of the fields (NEditoresCampo_U.h).
    TnEditoresCampo& EditoresCampo();

    // Change notifications: the control that changed (nullptr = the form itself).
    using Observador = TnObservadores<TnForm&, TnControleForm*>::Observador;
    int Observar(Observador fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }
    void Notificar(TnControleForm* c) { m_observadores.Notificar(*this, c); }

private:
    template<class T> T* Novo(TnTipoControle tipo, const QString& nome, TnControleForm* parent);
    TnControleForm* Adicionar(std::unique_ptr<TnControleForm> c, TnControleForm* parent);
    std::unique_ptr<TnEventosForm> m_eventos;
    std::unique_ptr<TnEditoresCampo> m_editoresCampo;
    QString NomeLivre(const QString& base) const;
    TnDM* m_dm;
    QString m_caption;
    int m_corFundo = -1;
    TnTipoForm m_tipo = TnTipoForm::CadScrollBox;
    int m_colunas = 1;
    std::vector<std::unique_ptr<TnControleForm>> m_controles;
    TnActionList m_acoes;
    unsigned m_permitidas = nafTodas;
    bool m_acoesEscondidas = false;
    QHash<QString, TnEstadoCampo> m_campos;
    int m_movidosParaFim = 0;
    QHash<QString, std::function<int()>> m_coresCampo;
    QHash<QString, TnTeclaCampo> m_teclas;
    bool m_editLock = false;
    bool m_insercao = false;
    int m_larguraModal = 0;
    int m_alturaModal = 0;
    bool m_maximizado = false;
    TnObservadores<TnForm&, TnControleForm*> m_observadores;
};

// Free forms of the form calls the Parts use.
TnDetalhe* CriarDetalheEmPage(TnForm* form, const QString& classe, const QString& camposLink, const QString& caption);
// Whether the register's form is typing new rows.
bool GetFormInsercao(TnDM* dm);

} // namespace Nutilform
