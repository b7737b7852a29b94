// Transactions of the movement period whose debits and credits differ, by day, each opening
// the entries of its transaction on that day.
#pragma once

#include "core/processing/VornDPDiferencaDebCred_U.h"

class TVornDPDiferencaTransacao : public TVornDPDiferencaDebCred
{
public:
    TVornDPDiferencaTransacao() : TVornDPDiferencaDebCred(kTipos[3]) {}
};
