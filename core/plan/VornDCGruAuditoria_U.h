// Consultation of the audit rule groups (GRUAUDITORIA): the lookup of a group code, by code or by description.
#pragma once

#include "core/plan/VornDCConsultaPlano_U.h"

class TVornDCGruAuditoria : public TVornDCConsultaPlano
{
public:
    TVornDCGruAuditoria();
};
