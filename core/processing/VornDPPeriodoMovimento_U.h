// Movement period: the dialog that sets the date range of journal and bank entries the user
// works on, after checking it against the company's fiscal year and digital-bookkeeping
// option; writes the current selection and the global values and reloads open registers.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TVornDPPeriodoMovimento : public TnDMPowerParam
{
public:
    TVornDPPeriodoMovimento();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    // The checks of the range (EnParam on the first failure).
    void ValidarDado() override;
    void Executar() override;

    // Selection names of the registers that reload after a change of the period.
    static QString NomesSelecaoPeriodo();
};
