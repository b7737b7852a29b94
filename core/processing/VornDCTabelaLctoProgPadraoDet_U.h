// Consultation of the lines of the standard programmed entries.
#pragma once

#include "core/processing/VornDCTabelaLctoProg_U.h"

class TVornDCTabelaLctoProgPadraoDet : public TVornDCTabelaLctoProg
{
public:
    TVornDCTabelaLctoProgPadraoDet();
};
