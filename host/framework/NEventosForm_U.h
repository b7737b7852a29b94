// Hooks of a form's field editors (enter, exit, key typed), focus requests, the close query
// chain and closing by code, with the calls that drive them: the desktop makes these calls
// from widget events, tests and the command line make them headless.
#pragma once

#include "host/framework/NForm_U.h"

#include <QHash>
#include <QString>
#include <functional>

class TField;

namespace Nutilform {

// The field's editor gained or lost the focus.
using TnEventoCampo = std::function<void()>;
// A character typed in a field's editor: `tecla` 0 consumes it, another code replaces it.
using TnTeclaPressionada = std::function<void(TnEditorCampo& editor, int& tecla, int shift)>;
// Close query: a handler sets `podeFechar` false to keep the form.
using TnCloseQuery = std::function<void(bool& podeFechar)>;
// The form's window took a new size (pixels).
using TnFormResize = std::function<void(int largura, int altura)>;
// A splitter of the form was moved: its name and the position of its handle (pixels).
using TnSplitterMovido = std::function<void(const QString& splitter, int posicao)>;
// Before a lookup lists its rows: the field's (parameter's) name and the filter text to extend.
using TnFiltroLookup = std::function<void(const QString& nome, QString& filtro)>;

// Size of a modal form relative to the main window: the main window's size minus these
// (a side at 0 keeps the form's own), centred on it when asked.
struct TnTamanhoRelativo
{
    int menosLargura = 0;
    int menosAltura = 0;
    bool centrar = true;
    bool Definido() const { return menosLargura > 0 || menosAltura > 0; }
};

// What code sends the focus to: a field's editor, a parameter's editor (process forms) or a grid.
enum class TnAlvoFoco { Nenhum, Campo, Parametro, Grade };
// A focus request; `numero` grows with each one, so the desktop applies each once.
struct TnPedidoFoco
{
    TnAlvoFoco alvo = TnAlvoFoco::Nenhum;
    QString nome;
    int numero = 0;
};

class TnEventosForm
{
public:
    explicit TnEventosForm(TnForm* form) : m_form(form) {}

    TnEventoCampo OnEnterCampo(const QString& campo) const { return m_entrar.value(campo.toUpper()); }
    void SetOnEnterCampo(const QString& campo, TnEventoCampo fn) { m_entrar.insert(campo.toUpper(), std::move(fn)); }
    TnEventoCampo OnExitCampo(const QString& campo) const { return m_sair.value(campo.toUpper()); }
    void SetOnExitCampo(const QString& campo, TnEventoCampo fn) { m_sair.insert(campo.toUpper(), std::move(fn)); }
    TnTeclaPressionada OnKeyPressCampo(const QString& campo) const { return m_teclas.value(campo.toUpper()); }
    void SetOnKeyPressCampo(const QString& campo, TnTeclaPressionada fn) { m_teclas.insert(campo.toUpper(), std::move(fn)); }

    TnCloseQuery OnCloseQuery() const { return m_closeQuery; }
    void SetOnCloseQuery(TnCloseQuery fn) { m_closeQuery = std::move(fn); }
    // Keeps the present handler and runs it first; `fn` is asked only when it allowed the close.
    void EncadearCloseQuery(TnCloseQuery fn);

    // Lookup filters (NLookup_U.h): the handler of one field or parameter; an empty name is the
    // handler of every lookup of the form, run before the field's own. Each answers the previous.
    TnFiltroLookup OnFiltroLookup(const QString& nome = QString()) const { return m_filtros.value(nome.toUpper()); }
    TnFiltroLookup SetOnFiltroLookup(const QString& nome, TnFiltroLookup fn);
    // Runs the handlers on `filtro` for the lookup of `nome`.
    void FiltrarLookup(const QString& nome, QString& filtro) const;

    // The desktop writes a field's editor into the field before its exit hook runs.
    std::function<void(const QString& campo)> GravarEditorPendente;

    // Geometry hooks of the form's owner.
    void SetOnFormResize(TnFormResize fn) { m_resize = std::move(fn); }
    void SetOnSplitterMovido(TnSplitterMovido fn) { m_splitter = std::move(fn); }
    // The modal size relative to the main window (ShowFormModal applies it).
    void SetTamanhoRelativoPrincipal(int menosLargura, int menosAltura, bool centrar = true)
    {
        m_relativo = {menosLargura, menosAltura, centrar};
    }
    TnTamanhoRelativo TamanhoRelativoPrincipal() const { return m_relativo; }
    // The form's size for a main window of `principalLargura` x `principalAltura`: `largura` and
    // `altura` come in as the form's own size and are replaced on each relative side (never
    // below 200 x 150).
    void TamanhoModal(int principalLargura, int principalAltura, int& largura, int& altura) const;

    // ---- calls that drive the hooks
    // The window took a new size: it is kept and the owner's hook runs (only on a change).
    void FormResize(int largura, int altura);
    int Largura() const { return m_largura; }
    int Altura() const { return m_altura; }
    // A splitter's handle was moved by the user.
    void SplitterMovido(const QString& splitter, int posicao);
    // The field whose editor has the focus (empty: none).
    QString CampoAtual() const { return m_atual; }
    // Whether the field can take the focus: it exists, is visible and enabled, not read-only,
    // and its page and panel are visible.
    bool CampoPodeFocar(const QString& campo) const;
    // Gives the field the focus when it can take it (leaving the current field first).
    bool FocarCampo(const QString& campo) { return Entrar(campo, true); }
    // The same from a widget: the field's editor got the focus (no request for the desktop).
    bool EntrarCampo(const QString& campo) { return Entrar(campo, false); }
    // The current field's editor loses the focus; an exception of its exit hook keeps it current.
    void SairCampo();
    // Whether the parameter's editor can take the focus: the parameter exists, is visible and
    // enabled, not read-only, and the parameter area is visible.
    bool ParametroPodeFocar(const QString& alias) const;
    // Sends the focus to the parameter's editor when it can take it (leaving the current field).
    bool FocarParametro(const QString& alias);
    // Whether a grid of the form can take the focus: visible and enabled, its parents visible.
    bool GradePodeFocar(const QString& nome) const;
    bool FocarGrade(const QString& nome);
    // The last focus request of code (FocarCampo, FocarParametro, FocarGrade, the focus on show).
    TnPedidoFoco PedidoFoco() const { return m_pedido; }
    // What takes the focus each time the form shows (Nenhum: the desktop's own choice).
    void SetFocoAoExibir(TnAlvoFoco alvo, const QString& nome) { m_aoExibir = {alvo, nome, 0}; }
    TnPedidoFoco FocoAoExibir() const { return m_aoExibir; }
    // The form was shown: the focus goes to FocoAoExibir when it can take it.
    bool Exibido();
    // A character typed in the field's editor through the key hook; answers the key to apply
    // (0 = consumed).
    int TeclarCampo(const QString& campo, TnEditorCampo& editor, int tecla, int shift = 0);
    // Key released in the field's editor (the form's key-up hook).
    void SoltarTecla(const QString& campo, TnEditorCampo& editor, int tecla, int shift = 0);
    // Types a text into a field as a user does (enter, each key through both hooks, the text into
    // the field, exit); answers whether the field took a new text.
    bool DigitarCampo(const QString& campo, const QString& texto);

    // Runs the close query chain; closing ends an insertion.
    bool PodeFechar();
    // Code closes the form (confirmed or not); the desktop closes its window.
    void Fechar(bool confirmado = true);
    bool FechamentoPedido() const { return m_fechar; }
    bool Confirmado() const { return m_confirmado; }
    // The window was closed (or shown again): clears the request, ends an insertion.
    void Fechado();
    void Reabrir() { m_fechar = false; m_confirmado = false; }

private:
    TField* Campo(const QString& nome) const;
    bool Entrar(const QString& campo, bool pedido);
    bool Pedir(TnAlvoFoco alvo, const QString& nome);
    TnForm* m_form;
    QHash<QString, TnEventoCampo> m_entrar;
    QHash<QString, TnEventoCampo> m_sair;
    QHash<QString, TnTeclaPressionada> m_teclas;
    QHash<QString, TnFiltroLookup> m_filtros;
    TnCloseQuery m_closeQuery;
    TnFormResize m_resize;
    TnSplitterMovido m_splitter;
    TnTamanhoRelativo m_relativo;
    int m_largura = 0;
    int m_altura = 0;
    QString m_atual;
    TnPedidoFoco m_pedido;
    TnPedidoFoco m_aoExibir;
    bool m_fechar = false;
    bool m_confirmado = false;
};

} // namespace Nutilform
