// Group trial balance: the consolidated plan balances of the query's group and period, run by
// class name under the query's own suffix; the run lives until this step is released.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalanceteInterfaces_U.h"

class TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado : public grupobalancete::ISaldoPlanoConsolidado
{
public:
    static inline const QString kSufixo = QStringLiteral("ConsultaBalancete");

    static std::shared_ptr<grupobalancete::ISaldoPlanoConsolidado> New();
    ~TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado() override;
    TnDicionarioDataSet* Executar(TnpqPowerParam& params) override;

private:
    bool m_criado = false;
};
