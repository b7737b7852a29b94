// Fiscal-year status of IFRS adopters: the consultation grid of STATUSEXERCSOCIALCTB.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCSTatusExercSocialCTB : public TnDMClientDataSet
{
public:
    TVornDCSTatusExercSocialCTB();
    int PegarTipoObjeto() override { return ntoConsulta; }
};
