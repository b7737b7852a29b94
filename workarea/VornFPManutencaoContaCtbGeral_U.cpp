// General maintenance of customer and supplier accounts: the result form.
#include "workarea/VornFPManutencaoContaCtbGeral_U.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"

namespace {
// Switches the result grid between viewing and editing according to the process parameter
// pTipoOperacao. DepoisConfigurar keeps the form, adds the save and cancel buttons and applies the
// mode for the first time; the process can apply it again through "nActConfigurarGrid" when the
// parameter changes.
const QString kConfigurar = QStringLiteral("2");
} // namespace

void TVornFPManutencaoContaCtbGeral::Configurar()
{
    TnFrmPowerParamcxGridCloseTab::Configurar();
    AddActionProcesso(QStringLiteral("nActConfigurarGrid"), [this](TnAction&) { nActConfigurarGrid(); });
}

void TVornFPManutencaoContaCtbGeral::ConfigurarGerente() { TnFrmPowerParamcxGridCloseTab::ConfigurarGerente(); }

void TVornFPManutencaoContaCtbGeral::DepoisConfigurar(Nutilform::TnForm* form)
{
    FForm = form;
    for (const QString& nome : kAcoesEdicao) {
        const QString caption = nome.contains(QStringLiteral("Salvar")) ? QStringLiteral("Salvar") : QStringLiteral("Cancelar");
        // The button only passes the click on to the process form's action of the same name,
        // looked up at click time; without one, nothing happens.
        form->AddAcao(nome, caption, [this, nome](TnAction&) {
            Nutilform::TnForm* processo = Processo() ? Processo()->Form() : nullptr;
            if (TnAction* a = processo ? processo->FindAction(nome) : nullptr)
                a->Execute();
        });
        form->CriarToolButton(nome, caption);
    }
    TnFrmPowerParamcxGridCloseTab::DepoisConfigurar(form);
    nActConfigurarGrid();
}

void TVornFPManutencaoContaCtbGeral::nActConfigurarGrid()
{
    // A missing parameter means viewing: " 2 " is trimmed and allows editing, while "1" or no
    // value locks the grid and hides the buttons.
    const TnParam* p = Parametros() ? Parametros()->VerificaParametro(QStringLiteral("pTipoOperacao")) : nullptr;
    const bool configurar = p && p->GetAsString().trimmed() == kConfigurar;
    if (FForm)
        for (const QString& nome : kAcoesEdicao) {
            if (TnAction* a = FForm->FindAction(nome))
                a->SetEnabled(configurar);
            if (Nutilform::TnControleForm* b = FForm->FindControle(QStringLiteral("tb") + nome))
                b->SetVisible(configurar);
        }
    if (TnGerentecxGrid* v = ViewPrincipal())
        v->GridReadOnly(!configurar);
}
