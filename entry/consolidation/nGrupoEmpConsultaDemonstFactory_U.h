// Group statements query: makes each step of the pipeline anew.
#pragma once

#include "entry/consolidation/VornGrupoEmpConsultaDemonstInterfaces_U.h"

// Declares the factory through which the load step gets its balance step and its datasets; it
// holds no state, so a new instance can be made for every request.
class TnGrupoEmpConsultaDemonstFactory : public grupodemonst::IConsultaDemonstFactory
{
public:
    static std::shared_ptr<grupodemonst::IConsultaDemonstFactory> New();
    std::shared_ptr<grupodemonst::IDataSetPlano> DataSetPlano(const std::vector<TPeriodoSaldo>& periodos) override;
    std::shared_ptr<grupodemonst::ICarregarPlano> CarregarPlano() override;
    std::shared_ptr<grupodemonst::IProcessarSaldo> ProcessarSaldo() override;
};
