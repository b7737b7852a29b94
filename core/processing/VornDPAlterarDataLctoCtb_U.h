// Date change of the entries of one date of one company: they move to a new date with their
// managerial and activity lines, all or nothing, once both dates lie in the user's posting
// window and the new one fits the fiscal year and the entries' batches.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPAlterarDataLctoCtb : public TnDMPowerParam
{
public:
    TVornDPAlterarDataLctoCtb();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void Executar() override;
};
