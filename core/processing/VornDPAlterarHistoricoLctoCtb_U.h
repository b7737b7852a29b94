// History change of the entries of one or more companies: the standard description of the
// period's entries is replaced by another that fits their complements, or the description's
// text is folded into the complement and the entries take history zero; company by company,
// each in its own transaction and inside the user's posting window.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPAlterarHistoricoLctoCtb : public TnDMPowerParam
{
public:
    TVornDPAlterarHistoricoLctoCtb();

    void Executar() override;

protected:
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    // Requires and enables the parameters of a replacement, or of a folding.
    void AplicarAltHistZero();
};
