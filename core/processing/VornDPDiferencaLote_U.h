// Batches of the movement period whose debits and credits differ, by day, each opening the
// entries of its batch on that day.
#pragma once

#include "core/processing/VornDPDiferencaDebCred_U.h"

class TVornDPDiferencaLote : public TVornDPDiferencaDebCred
{
public:
    TVornDPDiferencaLote() : TVornDPDiferencaDebCred(kTipos[1]) {}
};
