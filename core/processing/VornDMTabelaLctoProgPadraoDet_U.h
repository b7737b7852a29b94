// Lines of the standard programmed entries (TABLCTOCTBPROGPADRAODET): establishment rule,
// accounts, history and value of each entry the template makes.
#pragma once

#include "core/processing/VornTabelaLctoProgDet_U.h"

class TVornDMTabelaLctoProgPadraoDet : public TVornTabelaLctoProgDet
{
public:
    TVornDMTabelaLctoProgPadraoDet() : TVornTabelaLctoProgDet(false) {}
};
