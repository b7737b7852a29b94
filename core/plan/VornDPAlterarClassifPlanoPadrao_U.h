// Change of the group masks of a standard plan (CFGPLANOPADRAO) and re-cut of its accounts'
// classifications (PLANOPADRAO); the companies that follow the plan get it at their next update.
#pragma once

#include "core/plan/VornDPAlterarClassifPlano_U.h"

class TVornDPAlterarClassifPlanoPadrao : public TVornDPAlterarClassifPlano
{
public:
    TVornDPAlterarClassifPlanoPadrao();

protected:
    int Dono() override;
    QString MensagemConcluida() override;
};
