// Consult form of the company chart's account lookups: the host's plan grid by
// classification and account type. Reached by class reference, never registered by name.
#pragma once

#include "host/framework/NFrmConGridPlanos_U.h"

class TVornFCPlanoEspec : public TnFrmConGridPlanos
{
public:
    TVornFCPlanoEspec();
    QString ClassName() const override { return QStringLiteral("TVornFCPlanoEspec"); }
};
