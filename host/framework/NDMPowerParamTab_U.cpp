// Tabbed editing process.
#include "host/framework/NDMPowerParamTab_U.h"

#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Woconsts_U.h"

TnDMPowerParamTab::TnDMPowerParamTab()
{
    npqPowerParam.Add(TnDefParam(QStringLiteral("pTeveAlteracao"), QString(), TnTipoParam::SimNao, QStringLiteral("0"))
                          .Oculto()
                          .NaoSalvar());
}

bool TnDMPowerParamTab::TeveAlteracao() const
{
    const TnParam* p = npqPowerParam.VerificaParametro(QStringLiteral("pTeveAlteracao"));
    return p && p->GetAsString() == QLatin1String("1");
}

void TnDMPowerParamTab::SetTeveAlteracao(bool v) { npqPowerParam.Param(QStringLiteral("pTeveAlteracao")).SetAsBoolean(v); }

bool TnDMPowerParamTab::PodeFechar()
{
    if (!TeveAlteracao())
        return true;
    if (!Interativo()) {
        actCancelarExecute();
        SetTeveAlteracao(false);
        return true;
    }
    const int r = nMessageDlg(Woconsts::VornSAlteracoesPendentes(), TnTipoDlg::Confirmacao,
                              {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, 2);
    if (r == 2)
        return false;
    if (r == 0)
        actGravarExecute();
    SetTeveAlteracao(false);
    return true;
}

void TnDMPowerParamTab::MontarForm(Nutilform::TnForm* form)
{
    TnDMPowerParamGrid::MontarForm(form);
    form->Eventos().EncadearCloseQuery([this](bool& podeFechar) { podeFechar = PodeFechar(); });
    form->AddAcao(QStringLiteral("ActSalvarProcesso"), QStringLiteral("Salvar"), [this](TnAction&) {
        actGravarExecute();
        SetTeveAlteracao(false);
    });
    form->AddAcao(QStringLiteral("ActCancelarProcesso"), QStringLiteral("Cancelar"), [this](TnAction&) {
        actCancelarExecute();
        SetTeveAlteracao(false);
    });
}
