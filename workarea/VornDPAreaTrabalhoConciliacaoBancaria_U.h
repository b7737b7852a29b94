// Bank-reconciliation work area: the bank accounts and statement-to-entry relations, the
// statement import, the reconciliation of statement lines against journal entries and the
// bank-file service settings, each opened by class name from the area's own menu.
#pragma once

#include "host/framework/NDMPowerParamAreaTrabalho_U.h"

class TVornDPAreaTrabalhoConciliacaoBancaria : public TnDMPowerParamAreaTrabalho
{
public:
    TVornDPAreaTrabalhoConciliacaoBancaria();
    void CreateMenuItems(TnMenu& menu) override;
    QString GetTituloArea() override;
    QString GetDescricaoArea() override;
    QString GetLinkAjuda() override;
    int GetMenuColor() override;
    QString GetImagemArea() override;
};
