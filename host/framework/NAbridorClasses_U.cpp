// Opening classes by name: installed realisation and the headless one.
#include "host/framework/NAbridorClasses_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Woconsts_U.h"
#include "host/framework/Nutilform_U.h"

#include <QHash>

namespace Nutilform {

// Opens classes by name through one process-wide opener, which the free functions forward to and
// which starts out as the headless one. Headless, a process is created, given its preset values
// and run, a modal module goes to the installed handler, and a lookup takes its row from
// ConsultarSemTela. AbrirPeloMenu does not use the opener: it checks the right, then the
// selection, and only then opens rows and builds the form. The opener, the modal handler and the
// class-by-kind table are function-local statics, so all callers share them.
void TnAbridorClassesSemTela::ShowForm(const QString&, int) {}

bool TnAbridorClassesSemTela::ShowFormModal(const QString&) { return false; }

bool ITnAbridorClasses::ShowFormModal(TnDM* dm) { return ShowFormModalSemTela(dm); }

namespace {
TnTratadorModal& TratadorModal()
{
    static TnTratadorModal t;
    return t;
}
} // namespace

TnTratadorModal SetTratadorModal(TnTratadorModal tratador)
{
    // A moved-from std::function has an unspecified value, so the slot must be assigned straight
    // after. An empty `tratador` uninstalls the handler.
    TnTratadorModal anterior = std::move(TratadorModal());
    TratadorModal() = std::move(tratador);
    return anterior;
}

bool ShowFormModalSemTela(TnDM* dm)
{
    // Without a handler the answer is "not confirmed" before any form is built.
    if (!dm || !TratadorModal())
        return false;
    TnForm* form = dm->Form() ? dm->Form() : dm->CriarForm();
    // Reabrir is paired with Fechado on both ways out, the normal one and the thrown one; a new
    // exit has to keep the pair.
    form->Eventos().Reabrir();
    // a copy: the handler may install another one
    const TnTratadorModal tratador = TratadorModal();
    bool confirmado = false;
    try {
        confirmado = tratador(dm, form);
    } catch (...) {
        form->Eventos().Fechado();
        throw;
    }
    form->Eventos().Fechado();
    return confirmado;
}

bool TnAbridorClassesSemTela::ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList&)
{
    std::unique_ptr<TnDMPowerParam> p(CriarDMNovo<TnDMPowerParam>(classe));
    if (!p)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(classe));
    p->ConfigurarSemTela();
    for (const QString& par : pares) {
        // The split is at the first '=': "pA=x=y" sets pA to "x=y". A pair without '=' or starting
        // with it is skipped. The name is trimmed, the value keeps its spaces.
        const int i = par.indexOf(QLatin1Char('='));
        if (i > 0)
            p->npqPowerParam.Param(par.left(i).trimmed()).SetValue(par.mid(i + 1));
    }
    ExecutarProcesso(*p, false);
    return true;
}

QVariant TnAbridorClassesSemTela::ShowConsulta(const QString& classe, const QString& campoChave)
{
    return ShowConsultaFiltro(classe, campoChave, QString());
}

QVariant ITnAbridorClasses::ShowConsultaFiltro(const QString& classe, const QString& campoChave, const QString& filtro)
{
    QVariantMap linha;
    if (!ConsultarSemTela(classe, linha, false, nullptr, filtro))
        return QVariant();
    // QVariantMap keys are case-sensitive, so the field is looked for by a scan instead of
    // value(). A field that is not in the row answers null, just as no row does.
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (it.key().compare(campoChave, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

namespace {
std::shared_ptr<ITnAbridorClasses>& Instalado()
{
    static std::shared_ptr<ITnAbridorClasses> a = std::make_shared<TnAbridorClassesSemTela>();
    return a;
}
QHash<int, QString>& InfoPower()
{
    static QHash<int, QString> h;
    return h;
}
} // namespace

// The reference does not keep the opener alive: after SetAbridorClasses it is valid only while
// someone holds the previous pointer.
ITnAbridorClasses& AbridorClasses() { return *Instalado(); }

std::shared_ptr<ITnAbridorClasses> SetAbridorClasses(std::shared_ptr<ITnAbridorClasses> abridor)
{
    auto anterior = Instalado();
    // A null `abridor` puts the headless one back, so the slot is never empty and AbridorClasses
    // can dereference it.
    Instalado() = abridor ? std::move(abridor) : std::make_shared<TnAbridorClassesSemTela>();
    return anterior;
}

void ShowForm(const QString& classe, int tag) { AbridorClasses().ShowForm(classe, tag); }
bool ShowFormModal(const QString& classe) { return AbridorClasses().ShowFormModal(classe); }
bool ShowFormModal(TnDM* dm) { return AbridorClasses().ShowFormModal(dm); }
bool ShowPowerParam(const QString& classe, const QStringList& pares, const QVariantList& opcoes)
{
    return AbridorClasses().ShowPowerParam(classe, pares, opcoes);
}
QVariant ShowConsulta(const QString& classe, const QString& campoChave) { return AbridorClasses().ShowConsulta(classe, campoChave); }
QVariant ShowConsulta(const QString& classe, const QString& campoChave, const QString& filtro)
{
    // An empty filter goes to the opener's own ShowConsulta; the base ShowConsultaFiltro would
    // answer headless for an opener that overrides only the former.
    return filtro.isEmpty() ? ShowConsulta(classe, campoChave) : AbridorClasses().ShowConsultaFiltro(classe, campoChave, filtro);
}

TnDM* AbrirPeloMenu(const QString& classe)
{
    TnAction* acao = Nutilaction::AcoesMenu().Find(QStringLiteral("act") + classe);
    if (acao && acao->ControlaDireito && !Nutilsessao::UsuarioAdministrador()
        && !nDMDireitoUsuario()->TemDireito(acao->Name))
        throw Exception(Format(Woconsts::VornSSemDireito(), {acao->Caption.isEmpty() ? classe : acao->Caption}));
    TnDM* dm = CriarDM(classe);
    // The required names come from the module itself, so it has to exist before the selection can
    // be checked.
    const QStringList faltam = SelecaoAtual().Faltantes(dm->PegarVerificaSelecao());
    if (!faltam.isEmpty())
        throw Exception(QStringLiteral("Informe a seleção antes de abrir: %1.").arg(faltam.join(QStringLiteral(", "))));
    // Rows already open are left as they are, so opening the class again from the menu does not
    // reload them.
    if (auto* cad = dynamic_cast<TnDMClientDataSet*>(dm); cad && !cad->nClientDataSet->Active())
        cad->Abrir();
    if (!dm->Form())
        dm->CriarForm();
    return dm;
}

// A second call for the same kind replaces the class; a kind never set reads back as an empty
// string.
void SetActionPowerInfo(int tipo, const QString& classe) { InfoPower().insert(tipo, classe); }
QString GetActionPowerInfo(int tipo) { return InfoPower().value(tipo); }

} // namespace Nutilform
