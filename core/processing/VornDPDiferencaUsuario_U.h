// Users whose entries of a day of the movement period do not balance, each opening the
// entries that user posted on that day.
#pragma once

#include "core/processing/VornDPDiferencaDebCred_U.h"

class TVornDPDiferencaUsuario : public TVornDPDiferencaDebCred
{
public:
    TVornDPDiferencaUsuario() : TVornDPDiferencaDebCred(kTipos[2]) {}
};
