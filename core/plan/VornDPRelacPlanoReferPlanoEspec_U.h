// Relation of a company plan's accounts to one of the referential plans configured for the
// company (PLANOESPECPLANOREFER); relations to plans not configured for it are left alone.
// The accounting audit opens it with the company and the referential plan.
// Class: TVornDPRelacPlanoReferPlanoEspec.
#pragma once

#include "core/plan/VornDPRelacPlanoReferBase_U.h"

class TVornDPRelacPlanoReferPlanoEspec : public TVornDPRelacPlanoReferBase
{
public:
    TVornDPRelacPlanoReferPlanoEspec();
    void ValidarDado() override;

protected:
    QString TabelaPlanoContas() const override { return QStringLiteral("PLANOESPEC"); }
    QString CampoChaveRelac() const override { return QStringLiteral("CODIGOEMPRESA"); }
    int ValorChave() const override { return FCodigoEmpresaPlanoEspec; }
    QString TabelaRelac() const override { return QStringLiteral("PLANOESPECPLANOREFER"); }
    QString FiltroRelac(const QString& alias, QVariantMap& params) const override;
    bool PlanoReferConfigurado() const override;
};
