// Rural-producer work area: the properties, contracts, operations and account relations of
// the rural cash book, its audit, entries and queries (the actions keyed to this class), the
// digital cash-book file and the printed cash book of the rural activity.
#pragma once

#include "host/framework/NDMPowerParamAreaTrabalho_U.h"

class TVornDPAreaTrabalhoProdutorRural : public TnDMPowerParamAreaTrabalho
{
public:
    TVornDPAreaTrabalhoProdutorRural();
    void CreateMenuItems(TnMenu& menu) override;
    QString GetTituloArea() override;
    QString GetDescricaoArea() override;
    QString GetLinkAjuda() override;
    int GetMenuColor() override;
    QString GetImagemArea() override;
};
