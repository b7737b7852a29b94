// Base of the host's forms on screen (TnFrmVisual): renders a data module's form model:
// toolbar of form actions and tool buttons, information bars, widget containers, and
// follows the model's changes; errors of actions are shown, never swallowed.
#pragma once

#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QToolBar;
class QVBoxLayout;
class QGroupBox;
class TnDM;

class TnFrmVisual : public QDialog
{
public:
    TnFrmVisual(TnDM* dm, QWidget* parent = nullptr);
    ~TnFrmVisual() override;

    TnDM* DM() const { return m_dm; }
    Nutilform::TnForm* Modelo() const { return m_modelo; }
    QToolBar* BarraFerramentas() const { return m_toolbar; }
    // Tool button bound to a form action (or a menu action by name).
    QAction* CriarToolButton(const QString& acao, const QString& caption, const QString& hint = QString(),
                             bool novoGrupo = false);
    QAction* AcaoQt(const QString& nome) const { return m_botoes.value(nome.toUpper(), nullptr); }
    // Runs a form action by name; errors are shown (TratarErro). False when it failed.
    bool ExecutarAcao(const QString& nome);
    // Whether the user confirmed (ran a process, closed a register without pending work).
    bool Confirmado() const { return m_confirmado; }
    void SetConfirmado(bool v) { m_confirmado = v; }
    // Texts of the information bars, for tests.
    QString TextoInformacao() const;

protected:
    // Builds the toolbar, information bars and widget containers; subclasses call it.
    void MontarBase(QVBoxLayout* layout);
    // A control of the model (or the form, nullptr) changed.
    virtual void ModeloMudou(Nutilform::TnControleForm* controle);
    // The model's background colour on the form.
    void AplicarCorFundo();
    // Shows an error of an action; subclasses place field and parameter errors.
    virtual void TratarErro(const std::exception& e);
    // Called before any action runs (pending editor texts are written).
    virtual void AntesAcao() {}
    // Called after an action ran without error.
    virtual void DepoisAcao(const QString& /*nome*/) {}
    // Action enabled by the model and by the form's state.
    virtual bool AcaoHabilitada(const QString& nome, TnAction* acao) const;
    void AtualizarAcoes();
    void AtualizarWidgets();
    QVBoxLayout* LayoutTopo() const { return m_topo; }
    // Stops following the model (a subclass about to free the module that owns it).
    void DesligarModelo();
    // The widget of a field or a parameter that code focuses (nullptr: none on this form).
    virtual QWidget* WidgetDoFoco(Nutilform::TnAlvoFoco alvo, const QString& nome) const;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TnAction* AcaoDoModelo(const QString& nome) const;
    // Gives the widget the focus the model last asked for, once per request.
    void AplicarFoco();
    TnDM* m_dm;
    Nutilform::TnForm* m_modelo;
    QToolBar* m_toolbar = nullptr;
    QVBoxLayout* m_topo = nullptr;
    QHash<QString, QAction*> m_botoes;          // upper-case action name -> button
    QHash<Nutilform::TnControleForm*, QWidget*> m_widgets;
    int m_observador = 0;
    int m_focoAplicado = 0;
    int m_corFundoAplicada = -1;
    bool m_confirmado = false;
};

namespace Nutilui {
// Standard form actions and the TnActionForm bit that allows each.
unsigned BitAcaoPadrao(const QString& nome);
} // namespace Nutilui

class QLineEdit;
namespace Nutilui {
// Date editor: text "dd/mm/aaaa" (empty = no date) with a calendar button; digits typed
// get their slashes ("01012026" -> "01/01/2026"), and it is wide enough for the whole mask.
QLineEdit* CriarEditorData(QWidget* parent);
// The text of a date editor after a user's edit: digits in day, month and year ("0101" ->
// "01/01", "1/" -> "01/"), a separator shown once its part is closed, other characters dropped.
QString FormatarDataDigitada(const QString& texto);
// Text editor with a search button that runs `aoBuscar`.
QLineEdit* CriarEditorBusca(QWidget* parent, const std::function<void()>& aoBuscar);
// Text of a value for display (Decimal in pt-BR with `formato`, dates dd/mm/yyyy).
QString TextoValor(const QVariant& v, const QString& formato = QString());
} // namespace Nutilui
