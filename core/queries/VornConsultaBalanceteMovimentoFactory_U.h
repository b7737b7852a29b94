// Factory of the trial-balance pipeline: each operation makes one stage, initialised with the
// parameter record, and hands it back behind its interface.
#pragma once

#include "core/queries/VornConsultaBalanceteMovimentoInterfaces_U.h"

#include "host/framework/NContainerDependencia_U.h"

class TnConsultaBalanceteMovimentoFactory : public TnObjetoServico, public IConsultaBalanceteFactory
{
public:
    static std::shared_ptr<IConsultaBalanceteFactory> New();
    void* QueryInterface(const QString& iid) override;

    std::shared_ptr<IGerarSaldoBalancete> GerarSaldoBalancete(TnParametroConf param) override;
    std::shared_ptr<IDataSetSaldo> DataSetSaldo(TnParametroConf param) override;
    std::shared_ptr<ISaldoPlanoIndividual> GerarSaldoPlanoIndividual(TnParametroConf param) override;
};
