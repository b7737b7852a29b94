// Language configuration of a standard plan: the descriptions of its accounts per language
// (PLANOPADRAOIDIOMA), which the companies that follow the plan receive with it.
#pragma once

#include "core/plan/VornDPConfigurarIdiomaBase_U.h"

class TVornDPConfigurarIdiomaPlanoPadrao : public TVornDPConfigurarIdiomaBase
{
public:
    TVornDPConfigurarIdiomaPlanoPadrao();
    QString CampoChave() const override { return QStringLiteral("CODIGOPADRAO"); }
    QString CampoConta() const override { return QStringLiteral("CONTACTB"); }
    QString TabelaIdioma() const override { return QStringLiteral("PLANOPADRAOIDIOMA"); }
    QString TabelaPlano() const override { return QStringLiteral("PLANOPADRAO"); }
    void ValidarDado() override;
};
