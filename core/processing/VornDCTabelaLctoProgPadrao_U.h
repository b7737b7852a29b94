// Consultation of the standard programmed entries.
#pragma once

#include "core/processing/VornDCTabelaLctoProg_U.h"

class TVornDCTabelaLctoProgPadrao : public TVornDCTabelaLctoProg
{
public:
    TVornDCTabelaLctoProgPadrao();
};
