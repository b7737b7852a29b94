// Language configuration of a company-group plan: the descriptions of the group's accounts per
// language (PLANOGRUPOEMPRESAIDIOMA), used by the consolidated statements.
#pragma once

#include "core/plan/VornDPConfigurarIdiomaBase_U.h"

class TVornDPConfigurarIdiomaPlanoGrupoEmp : public TVornDPConfigurarIdiomaBase
{
public:
    TVornDPConfigurarIdiomaPlanoGrupoEmp();
    QString CampoChave() const override { return QStringLiteral("CODIGOPLANOGRUPOEMP"); }
    QString CampoConta() const override { return QStringLiteral("CODIGOCONTAGRUPOEMP"); }
    QString TabelaIdioma() const override { return QStringLiteral("PLANOGRUPOEMPRESAIDIOMA"); }
    QString TabelaPlano() const override { return QStringLiteral("PLANOGRUPOEMPRESACONTAS"); }
};
