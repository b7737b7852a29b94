// Consultation of the cost-centre percentages of company programmed entries.
#pragma once

#include "core/processing/VornDCTabelaLctoProg_U.h"

class TVornDCTabelaLctoProgEspecCentroCusto : public TVornDCTabelaLctoProg
{
public:
    TVornDCTabelaLctoProgEspecCentroCusto();
};
