// Days of the movement period whose debits and credits differ (stored daily balances), each
// opening the entries of its day.
#pragma once

#include "core/processing/VornDPDiferencaDebCred_U.h"

class TVornDPDiferencaLctoCtb : public TVornDPDiferencaDebCred
{
public:
    TVornDPDiferencaLctoCtb() : TVornDPDiferencaDebCred(kTipos[0]) {}
};
