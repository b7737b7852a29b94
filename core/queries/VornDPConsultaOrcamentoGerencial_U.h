// Managerial budget query: budget, realised, balance and share realised of each account and cost
// centre month by month, from the managerial budget generation run once per month.
#pragma once

#include "core/queries/VornDPConsultaOrcamento_U.h"

class TVornDPConsultaOrcamentoGerencial : public TVornDPConsultaOrcamento
{
public:
    TVornDPConsultaOrcamentoGerencial();
    QString GetFormClass() override { return QStringLiteral("TVornFPConsultaOrcamentoGerencial"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRROrcadoRealizadoEmPeriodosGer")}; }

protected:
    std::unique_ptr<TVornConsultaOrcamentoBase> NovaConsulta() override;
};
