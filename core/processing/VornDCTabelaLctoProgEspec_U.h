// Consultation of a company's programmed entries.
#pragma once

#include "core/processing/VornDCTabelaLctoProg_U.h"

class TVornDCTabelaLctoProgEspec : public TVornDCTabelaLctoProg
{
public:
    TVornDCTabelaLctoProgEspec();
};
