// Change of the group masks of a company's cost centres.
#include "core/plan/VornDPAlterarClassifPlanoCentroCusto_U.h"

#include "host/core/Conversoes_U.h"
#include "host/framework/NDMGlobal_U.h"

// Binds the shared mask-change run to the cost-centre tables, with the company as owner. The
// constructor hands the table and column names to the base and adds the nine mask parameters; the
// base's run then asks Dono whose rows to change.
TVornDPAlterarClassifPlanoCentroCusto::TVornDPAlterarClassifPlanoCentroCusto()
    : TVornDPAlterarClassifPlano({Woconsts::TPlano::CCusto, QStringLiteral("CFGCENTROCUSTO"), QStringLiteral("CODIGOEMPRESA"),
                                  QStringLiteral("CENTROCUSTO"), QStringLiteral("CODIGOCENTROCUSTO"),
                                  QStringLiteral("CLASSIFCENTROCUSTO")})
{
    CaptionProcesso = QStringLiteral("Alterar Estrutura do Plano de Contas do Centro de Custo");
    Menu.caption = CaptionProcesso;
    npqPowerParam.Add(TnDefParam("pCodigoEmpresa", QString()).Dicionario(QStringLiteral("CODIGOEMPRESA")).Oculto());
    AdicionarParametrosMascara(QStringLiteral("do centro de custo desta empresa"));
    SetMsgTreeExibir(true);
}

int TVornDPAlterarClassifPlanoCentroCusto::Dono()
{
    // Text that is not a number becomes company 0.
    return StrToIntDef(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0);
}
