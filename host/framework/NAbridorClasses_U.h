// Opening classes by name for the user (ShowForm, ShowFormModal, ShowPowerParam,
// ShowConsulta) behind an installable interface: the desktop program shows forms; the
// headless one runs processes with the preset values and answers "not confirmed" to
// modal forms and consultations.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class TnDM;

namespace Nutilform {

class TnForm;

class ITnAbridorClasses
{
public:
    virtual ~ITnAbridorClasses() = default;
    virtual void ShowForm(const QString& classe, int tag) = 0;
    // True when the user confirmed the form.
    virtual bool ShowFormModal(const QString& classe) = 0;
    // A module the caller made and keeps, shown modally (its form built when missing); true when
    // the user confirmed. Inherited: the headless answer (ShowFormModalSemTela).
    virtual bool ShowFormModal(TnDM* dm);
    // Opens a process with parameter values preset ("pAlias=valor"); true when it ran.
    virtual bool ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList& opcoes) = 0;
    // Lookup of a register: the key of the chosen row, null when none.
    virtual QVariant ShowConsulta(const QString& classe, const QString& campoChave) = 0;
    // The same over the rows a dataset filter text leaves (empty: all); base: headless.
    virtual QVariant ShowConsultaFiltro(const QString& classe, const QString& campoChave, const QString& filtro);
};

// Headless realisation.
class TnAbridorClassesSemTela : public ITnAbridorClasses
{
public:
    using ITnAbridorClasses::ShowFormModal;
    void ShowForm(const QString& classe, int tag) override;
    bool ShowFormModal(const QString& classe) override;
    bool ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList& opcoes) override;
    QVariant ShowConsulta(const QString& classe, const QString& campoChave) override;
};

ITnAbridorClasses& AbridorClasses();
std::shared_ptr<ITnAbridorClasses> SetAbridorClasses(std::shared_ptr<ITnAbridorClasses> abridor);

void ShowForm(const QString& classe, int tag = 0);
bool ShowFormModal(const QString& classe);
bool ShowFormModal(TnDM* dm);
// Headless modal display of a caller's module: "not confirmed", unless a handler is installed
// (tests): it gets the module and its form model, may type, run actions and close, and answers
// whether the user confirmed. SetTratadorModal answers the previous handler.
using TnTratadorModal = std::function<bool(TnDM* dm, TnForm* form)>;
TnTratadorModal SetTratadorModal(TnTratadorModal tratador);
bool ShowFormModalSemTela(TnDM* dm);
bool ShowPowerParam(const QString& classe, const QStringList& pares = {}, const QVariantList& opcoes = {});
QVariant ShowConsulta(const QString& classe, const QString& campoChave);
QVariant ShowConsulta(const QString& classe, const QString& campoChave, const QString& filtro);

// What the host does when a menu action opens a class: checks the user's right (actions
// with ControlaDireito), refuses when the selection lacks a name the class requires,
// creates the class by name (one instance per class), opens a register's rows and builds
// the form model. Answers the module; its form is Form().
TnDM* AbrirPeloMenu(const QString& classe);

// Which class runs saved custom queries and the like (kind 8 = custom query runner).
void SetActionPowerInfo(int tipo, const QString& classe);
QString GetActionPowerInfo(int tipo);

} // namespace Nutilform
