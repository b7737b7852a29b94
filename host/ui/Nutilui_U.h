// Forms by name: result and custom forms register a factory under a name (GetFormClass
// names them); a data module opens in the form of its kind (register, consultation,
// process) unless a form was registered under its class name.
#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QWidget;
class TnDM;

namespace Nutilui {

using TnFabricaForm = std::function<QWidget*(TnDM* dm, QWidget* parent)>;

void RegistrarForm(const QString& nome, TnFabricaForm fabrica);
void RemoverForm(const QString& nome);
bool FormRegistrado(const QString& nome);
// nullptr when no form is registered under that name.
QWidget* CriarFormPorNome(const QString& nome, TnDM* dm, QWidget* parent);
// The window of a data module: a form registered under its class name, else the
// register form or the process form; nullptr for other kinds.
QWidget* CriarFormDM(TnDM* dm, QWidget* parent);
// Opens a registered class modally (a private instance); true when the user confirmed.
// Errors are shown and answer false.
bool ShowFormModal(const QString& classe, QWidget* parent, const QString& selecao = QString());
// Shows a module the caller made and keeps in its window, modally; true when the user confirmed.
// Errors are shown and answer false.
bool ShowFormModal(TnDM* dm, QWidget* parent);

// Size and position of a window in the program ini ("Janelas", one key per form class).
// Restaurar answers false when nothing was saved for that key.
bool RestaurarGeometria(QWidget* janela, const QString& chave);
void GuardarGeometria(const QWidget* janela, const QString& chave);
// Restores the saved geometry now (when there is one) and saves it whenever the window closes.
void LembrarGeometria(QWidget* janela, const QString& chave);

// A window sized to what it shows: its layout's size, its grids' whole columns and up to
// `linhas` rows, at least `minimo`, and no larger than the main window it opens over (the
// screen when that is hidden). A dialog then opens centred over its parent.
void AjustarAoConteudo(QWidget* janela, const QSize& minimo = QSize(), int linhas = 16);

} // namespace Nutilui
