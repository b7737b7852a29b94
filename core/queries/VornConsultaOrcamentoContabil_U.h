// Accounting budget month by month: each period runs the accounting budget generation and its
// rows merge by account.
#pragma once

#include "core/queries/VornConsultaOrcamentoBase_U.h"

class TVornConsultaOrcamentoContabil : public TVornConsultaOrcamentoBase
{
public:
    explicit TVornConsultaOrcamentoContabil(TnpqPowerParam& pq);

protected:
    void CarregarPeriodo(const QDate& periodo) override;
    void PreencherPeriodo(const QDate& periodo) override;
    void CriarCamposFixos() override;
    void ConfigurarCamposFixos() override;
    void FiltrarOrcamento() override;
};
