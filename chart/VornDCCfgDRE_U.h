// Lookup of the statement configurations (CFGDRE: income statement, funds statement...), whose
// register belongs to the statutory books.
// Class: TVornDCCfgDRE.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCCfgDRE : public TnDMClientDataSet
{
public:
    TVornDCCfgDRE();

    // The statement code as the statement registers declare it (the lines' lookup too).
    static TnCampoCadastro CampoCodigoDRE();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
