// Change of the group masks of a company's own plan (CFGPLANOESPEC) and re-cut of its accounts'
// classifications (PLANOESPEC). A company that follows a standard plan gets its masks from it:
// the propagation runs this process headless after writing the new masks.
#pragma once

#include "core/plan/VornDPAlterarClassifPlano_U.h"

class TVornDPAlterarClassifPlanoEspecifico : public TVornDPAlterarClassifPlano
{
public:
    TVornDPAlterarClassifPlanoEspecifico();
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;

protected:
    int Dono() override;
    bool Automatico() override;
    // Headless, only the company's own accounts: those outside its standard plan's range
    // (the propagation writes the standard ones).
    QString CondicaoLinhas(QVariantMap& params) override;
};
