// Consultation of the previous chart's accounts of the company's accounts (I157).
// Class: TVornDCPLANOESPECPLANOANTERIOR.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPLANOESPECPLANOANTERIOR : public TnDMClientDataSet
{
public:
    TVornDCPLANOESPECPLANOANTERIOR();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
