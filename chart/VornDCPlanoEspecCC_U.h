// Chart lookup: the account lookup of the accounts under an account with a cost-centre
// distribution (PLESPECCENCUS): the accounts whose classification begins with that account's.
// Class TVornDCPlanoEspecCC.
#pragma once

#include "chart/VornDCPlanoEspec_U.h"

class TVornDCPlanoEspecCC : public TVornDCPlanoEspec
{
public:
    TVornDCPlanoEspecCC() : TVornDCPlanoEspec(Variante::CentroCusto, true) {}
};
