// Form elements beyond the basic ones: page controls with their changing/changed hooks, labels
// beside or above a field, panels aligned with a splitter holding field editors, tool buttons
// carrying their action's shortcuts and image, renamed standard actions, popups under a tool
// button and a process form's parameter area.
#pragma once

#include "host/framework/NForm_U.h"

#include <functional>
#include <vector>

namespace Nutilform {

// Pages of its own (tab sheets whose parent it is, in creation order).
class TnPageControl : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    std::vector<TnTabSheet*> Paginas() const;
    TnTabSheet* Pagina(int i) const;
    int PaginaAtiva() const { return m_ativa; }
    TnTabSheet* TabAtiva() const { return Pagina(m_ativa); }
    // The page set by the user or by code: OnChanging may refuse (false), then OnChange runs.
    bool SetPaginaAtiva(int i);
    bool SetTabAtiva(const TnTabSheet* tab);
    bool Proxima();
    bool Anterior();
    std::function<void(TnPageControl& pc, bool& permitir)> OnChanging;
    std::function<void(TnPageControl& pc)> OnChange;

private:
    int m_ativa = 0;
};

enum class TnPosicaoRotulo { Acima, Lado };

// A label beside or above a field's editor, or free in a panel (no field).
class TnRotulo : public TnControleForm
{
public:
    using TnControleForm::TnControleForm;
    QString Campo;
    TnPosicaoRotulo Posicao = TnPosicaoRotulo::Lado;
};

// Esquerda: a column at the form's left, beside the panel aligned to the client area.
enum class TnAlinhamento { Nenhum, Topo, Base, Cliente, Esquerda };

TnPageControl* CriarPageControl(TnForm* form, const QString& nome, TnControleForm* parent = nullptr);
// Label: its colour, bold and font are its style (SetEstilo).
TnRotulo* CriarRotulo(TnForm* form, const QString& nome, const QString& texto, const QString& campo = QString(),
                      TnPosicaoRotulo posicao = TnPosicaoRotulo::Lado, TnControleForm* parent = nullptr);
void SetAlinhamento(TnPainel* painel, TnAlinhamento alinhamento);
TnAlinhamento Alinhamento(const TnControleForm* painel);
// A splitter on the panel's inner edge (between it and the form's rest).
void SetSplitter(TnPainel* painel, bool v = true);
// The field's editor leaves its page for the panel.
void MoverCampoParaPainel(TnForm* form, const QString& campo, TnPainel* painel);
// Panel whose editors include the field (nullptr when on its page; a field list is no such panel).
TnPainel* PainelDoCampo(const TnForm* form, const QString& campo);

// A form action with its shortcut ("Ctrl+F9"), image index and handler, and its tool button.
TnToolButton* CriarToolButtonAcao(TnForm* form, const QString& nome, const QString& caption, const QString& hint,
                                  const QString& atalho, int imagem, const TnNotifyAction& fn, bool novoGrupo = false);
// A popup menu the tool button opens.
void SetPopupToolButton(TnToolButton* botao, const TnPopupMenu* popup);
TnPopupMenu* PopupDoToolButton(const TnToolButton* botao);
// A standard action renamed: caption, image (-1 keeps it) and a second shortcut (empty: none).
TnAction* RenomearAcao(TnForm* form, const QString& nome, const QString& caption, int imagem = -1,
                       const QString& atalhoSecundario = QString());

// The process form's parameter area "nScrollBoxParam": hide it or move it onto a page.
TnPainel* AreaParametros(TnForm* form);

} // namespace Nutilform
