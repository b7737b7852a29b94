// Group balance sheet: the consolidated plan balances at one date, run by class name under the
// query's suffix; the run lives until this step is released.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoInterfaces_U.h"

class TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado
    : public grupobalanco::ISaldoPlanoConsolidado,
      public std::enable_shared_from_this<TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado>
{
public:
    static inline const QString kSufixo = QStringLiteral("Balanco");

    static std::shared_ptr<grupobalanco::ISaldoPlanoConsolidado> New();
    ~TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado() override;
    std::shared_ptr<grupobalanco::ISaldoPlanoConsolidado> DefinirConfig(const TConsultaBalancoConfig& config) override;
    TnDicionarioDataSet* Executar(const QDate& data) override;

private:
    TConsultaBalancoConfig FConfig;
    bool m_criado = false;
};
