// Consultation shown in the order its rows come in: the user cannot sort by a column.
#pragma once

#include "host/framework/NFrmConGrid_U.h"

class TnFrmConGridOrderFixo : public TnFrmConGrid
{
public:
    TnFrmConGridOrderFixo() { SetOrdenavel(false); }
    QString ClassName() const override { return QStringLiteral("TnFrmConGridOrderFixo"); }
};
