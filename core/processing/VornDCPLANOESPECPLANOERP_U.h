// Consultation of the relations of ERP accounts with the company chart.
#pragma once

#include "core/processing/VornCadastroSemItemMenu_U.h"

class TVornDCPLANOESPECPLANOERP : public TVornCadastroSemItemMenu
{
public:
    TVornDCPLANOESPECPLANOERP();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
