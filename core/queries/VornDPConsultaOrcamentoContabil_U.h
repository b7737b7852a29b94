// Accounting budget query: budget, realised, balance and share realised of each account month by
// month, from the accounting budget generation run once per month.
#pragma once

#include "core/queries/VornDPConsultaOrcamento_U.h"

class TVornDPConsultaOrcamentoContabil : public TVornDPConsultaOrcamento
{
public:
    TVornDPConsultaOrcamentoContabil();
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaOrcamentoContabil"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRROrcadoRealizadoEmPeriodosCtb")}; }
    void AntesConfigurar(Nutilform::TnForm* form) override;

protected:
    std::unique_ptr<TVornConsultaOrcamentoBase> NovaConsulta() override;
};
