// Consultation of the revenue groups (GRURECEITA): the lookup of a group code, by code or by description.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCGruReceita : public TVornDCConsultaPlano
{
public:
    TVornDCGruReceita();
};
