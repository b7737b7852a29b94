// Consultation of the relations of ERP history codes with the standard entry descriptions.
#pragma once

#include "core/processing/VornCadastroSemItemMenu_U.h"

class TVornDCRELACHISTORICOCTB : public TVornCadastroSemItemMenu
{
public:
    TVornDCRELACHISTORICOCTB();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
