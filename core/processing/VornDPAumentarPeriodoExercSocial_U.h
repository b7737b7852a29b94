// Fiscal-year extension: moves the end of the fiscal year of the selected companies to a
// later date; companies whose year already ends on or after it are left alone.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPAumentarPeriodoExercSocial : public TnDMPowerParam
{
public:
    TVornDPAumentarPeriodoExercSocial();

    // One update of CFGEMPRESACTB; the message counts the companies changed.
    void Executar() override;
};
