// Managerial budget month by month: each period runs the managerial budget generation (accounts
// with their cost centres) and its rows merge by account and cost centre.
#pragma once

#include "core/queries/VornConsultaOrcamentoBase_U.h"

class TVornConsultaOrcamentoGerencial : public TVornConsultaOrcamentoBase
{
public:
    explicit TVornConsultaOrcamentoGerencial(TnpqPowerParam& pq);

protected:
    void CarregarPeriodo(const QDate& periodo) override;
    void PreencherPeriodo(const QDate& periodo) override;
    void CriarCamposFixos() override;
    void ConfigurarCamposFixos() override;
    void FiltrarOrcamento() override;
    void Preparar() override;

private:
    QString FGrupoCentroCusto;
};
