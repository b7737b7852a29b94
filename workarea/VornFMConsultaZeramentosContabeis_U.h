// Result frame of the closings of result accounts: the closing runs listed plainly, without the
// footer or the quick column customisation.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFMConsultaZeramentosContabeis : public TnFrmPowerParamcxGridCloseTab
{
public:
    void Configurar() override;
};
