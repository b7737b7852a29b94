// Chart lookup: the account lookup of the fixed-asset accounts of the company chart (CONTAIMOB
// "1").
// Class TVornDCPlanoEspecImob.
#pragma once

#include "chart/VornDCPlanoEspec_U.h"

class TVornDCPlanoEspecImob : public TVornDCPlanoEspec
{
public:
    TVornDCPlanoEspecImob() : TVornDCPlanoEspec(Variante::Imobilizado, true) {}
};
