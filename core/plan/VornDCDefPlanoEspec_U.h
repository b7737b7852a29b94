// Consultation of the account definitions of a company (DEFPLANOESPEC): owner, account and role, ordered by
// account or by role.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCDefPlanoEspec : public TVornDCConsultaPlano
{
public:
    TVornDCDefPlanoEspec();
};
