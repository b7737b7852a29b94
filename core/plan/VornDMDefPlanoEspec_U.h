// Register of the account definitions of a company (DEFPLANOESPEC): the company account that plays
// each role of the closing, consolidation and statements; in a company that follows a standard
// plan, accounts of the plan's range are defined in the standard plan's definitions instead.
#pragma once

#include "core/plan/VornDMDefPlano_U.h"
#include "core/plan/VornIntervaloPadrao_U.h"

class TVornDMDefPlanoEspec : public TVornDMDefPlano
{
public:
    TVornDMDefPlanoEspec();

    // The plan the current row's company follows and its band, read again when the company changes.
    bool UsaPlanoPadrao();
    int CodigoPadrao();
    double IntervaloMin();
    double IntervaloMax();

    void LimparChaveConfig() override { m_intervalo.Limpar(); }
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;

protected:
    void ValidarContaNoPlano() override;

private:
    void PegarDadosCfgPlano();
    TVornIntervaloPadrao m_intervalo;
};
