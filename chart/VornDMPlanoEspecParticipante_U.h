// Register of the participants (bookkeeping record 0150) linked to an account of the company
// chart (PLANOESPECPARTICIPANTE); a detail page of the chart register.
// Class: TVornDMPlanoEspecParticipante.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoEspecParticipante : public TnDMClientDataSet
{
public:
    TVornDMPlanoEspecParticipante();

    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoParticipante();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
