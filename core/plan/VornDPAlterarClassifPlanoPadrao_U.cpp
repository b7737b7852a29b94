// Change of the group masks of a standard plan.
#include "core/plan/VornDPAlterarClassifPlanoPadrao_U.h"

#include "host/core/Conversoes_U.h"

// Binds the shared mask-change run to the standard-plan tables, with the plan itself as owner. The
// plan is chosen in a required parameter, which Dono turns into the key for reading and writing
// both tables.
TVornDPAlterarClassifPlanoPadrao::TVornDPAlterarClassifPlanoPadrao()
    : TVornDPAlterarClassifPlano({Woconsts::TPlano::Padrao, QStringLiteral("CFGPLANOPADRAO"), QStringLiteral("CODIGOPADRAO"),
                                  QStringLiteral("PLANOPADRAO"), QStringLiteral("CONTACTB"), QStringLiteral("CLASSIFCONTA")})
{
    CaptionProcesso = QStringLiteral("Alterar Estrutura do Plano de Contas Padrão");
    Menu.caption = CaptionProcesso;
    Menu.separador = true;
    npqPowerParam.Add(TnDefParam("pPlanoPadrao", "Plano Padrão")
                          .Requerido()
                          .Dicionario(QStringLiteral("CODIGOPADRAO"))
                          .Link(QStringLiteral("TVornDMCfgPlanoPadrao"), QStringLiteral("CODIGOPADRAO"))
                          .EditLinkado(QStringLiteral("DESCRPLANO"))
                          .Hint(QStringLiteral("Informe o plano padrão que deseja reestruturar")));
    AdicionarParametrosMascara(QStringLiteral("do plano de contas padrão"));
    SetMsgExibir(true);
}

int TVornDPAlterarClassifPlanoPadrao::Dono()
{
    // An entry that is not a number becomes plan 0.
    return StrToIntDef(npqPowerParam.Param(QStringLiteral("pPlanoPadrao")).GetAsString().trimmed(), 0);
}

QString TVornDPAlterarClassifPlanoPadrao::MensagemConcluida()
{
    // The run writes only the plan's own two tables, so the accounts already held by the companies
    // keep their old classifications; this closing message tells the user about that remaining
    // step.
    return QStringLiteral("Operação concluída! É necessário atualizar as empresas que utilizam este Plano Padrão");
}
