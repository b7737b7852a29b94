// Lines of the company programmed entries (TABLCTOCTBPROGESPECDET): establishment rule,
// accounts, history and value of each entry the template makes.
#pragma once

#include "core/processing/VornTabelaLctoProgDet_U.h"

class TVornDMTabelaLctoProgEspecDet : public TVornTabelaLctoProgDet
{
public:
    TVornDMTabelaLctoProgEspecDet() : TVornTabelaLctoProgDet(true) {}
};
