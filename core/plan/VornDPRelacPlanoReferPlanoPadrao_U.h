// Relation of a standard plan's accounts to one referential plan (PLANOPADRAOPLANOREFER), for
// the whole plan in one grid.
// Class: TVornDPRelacPlanoReferPlanoPadrao.
#pragma once

#include "core/plan/VornDPRelacPlanoReferBase_U.h"

class TVornDPRelacPlanoReferPlanoPadrao : public TVornDPRelacPlanoReferBase
{
public:
    TVornDPRelacPlanoReferPlanoPadrao();
    void ValidarDado() override;

protected:
    QString TabelaPlanoContas() const override { return QStringLiteral("PLANOPADRAO"); }
    QString CampoChaveRelac() const override { return QStringLiteral("CODIGOPADRAO"); }
    int ValorChave() const override { return FCodigoPlanoPadrao; }
    QString TabelaRelac() const override { return QStringLiteral("PLANOPADRAOPLANOREFER"); }
};
