// Language configuration of a company's own plan: the descriptions of its accounts per
// language (PLANOESPECIDIOMA).
#pragma once

#include "core/plan/VornDPConfigurarIdiomaBase_U.h"

class TVornDPConfigurarIdiomaPlanoEspec : public TVornDPConfigurarIdiomaBase
{
public:
    TVornDPConfigurarIdiomaPlanoEspec();
    QString CampoChave() const override { return QStringLiteral("CODIGOEMPRESA"); }
    QString CampoConta() const override { return QStringLiteral("CONTACTB"); }
    QString TabelaIdioma() const override { return QStringLiteral("PLANOESPECIDIOMA"); }
    QString TabelaPlano() const override { return QStringLiteral("PLANOESPEC"); }
    void ValidarDado() override;
};
