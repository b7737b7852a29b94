// Consultation form of the standard-plan lookup: the host's plan grid over one standard plan,
// by classification and account type, the plan code as the key that partitions the rows.
// Reached by class reference from the lookup's description.
#pragma once

#include "host/framework/NFrmConGridPlanos_U.h"

class TVornFCPlanoPadrao : public TnFrmConGridPlanos
{
public:
    TVornFCPlanoPadrao();
    QString ClassName() const override { return QStringLiteral("TVornFCPlanoPadrao"); }
};
