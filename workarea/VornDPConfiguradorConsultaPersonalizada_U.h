// Query generator of the books ("Gerador de Consultas"): users pick the entries by debit or
// credit side, the managerial lines of each side, the chart and the standard descriptions,
// and save their queries as menu actions.
#pragma once

#include "host/framework/NDPConsultaPersonalizada_U.h"

class TVornDPConfiguradorConsultaPersonalizada : public TnDPConfiguradorConsultaPersonalizada
{
public:
    TVornDPConfiguradorConsultaPersonalizada();

protected:
    // The books' builder for the SQL preview and the test runs.
    void AntesConfigurar(Nutilform::TnForm* form) override;
    // Saved actions of kind 8; the six tables; the navigation bar.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
};
