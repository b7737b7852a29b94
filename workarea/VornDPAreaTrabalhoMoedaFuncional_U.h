// Holding work area of a group of companies: the group's chart of accounts, its companies,
// the plan relations, statements, account definitions, elimination values and corporate
// events, all listed from the menu actions keyed to this class.
#pragma once

#include "host/framework/NDMPowerParamAreaTrabalho_U.h"

class TVornDPAreaTrabalhoMoedaFuncional : public TnDMPowerParamAreaTrabalho
{
public:
    TVornDPAreaTrabalhoMoedaFuncional();
    QString GetTituloArea() override;
    QString GetDescricaoArea() override;
    QString GetLinkAjuda() override;
    QString GetImagemArea() override;
};
