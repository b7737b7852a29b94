// Consultation of the lines of a company's programmed entries.
#pragma once

#include "core/processing/VornDCTabelaLctoProg_U.h"

class TVornDCTabelaLctoProgEspecDet : public TVornDCTabelaLctoProg
{
public:
    TVornDCTabelaLctoProgEspecDet();
};
