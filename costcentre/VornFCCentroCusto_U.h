// Query form of the cost-centre lookup: the host's plan grid over the centres, by
// classification (synthetic centres group the analytic ones below them). Not registered
// by name: the lookup's description creates it.
#pragma once

#include "host/framework/NFrmConGridPlanos_U.h"

class TVornFCCentroCusto : public TnFrmConGridPlanos
{
public:
    TVornFCCentroCusto();
    QString ClassName() const override { return QStringLiteral("TVornFCCentroCusto"); }
};
