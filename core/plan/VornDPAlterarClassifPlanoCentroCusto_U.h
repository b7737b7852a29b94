// Change of the group masks of the active company's cost centres (CFGCENTROCUSTO) and re-cut of
// the cost centres' classifications (CENTROCUSTO).
#pragma once

#include "core/plan/VornDPAlterarClassifPlano_U.h"

class TVornDPAlterarClassifPlanoCentroCusto : public TVornDPAlterarClassifPlano
{
public:
    TVornDPAlterarClassifPlanoCentroCusto();
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }

protected:
    int Dono() override;
};
