// Standard programmed entries (TABLCTOCTBPROGPADRAO): the templates of a standard chart of
// accounts, coded 1 to 5000, copied with their codes to the companies that use the plan.
#pragma once

#include "core/processing/VornTabelaLctoProg_U.h"

class TVornDMTabelaLctoProgPadrao : public TVornTabelaLctoProg
{
public:
    TVornDMTabelaLctoProgPadrao() : TVornTabelaLctoProg(false) {}
};
