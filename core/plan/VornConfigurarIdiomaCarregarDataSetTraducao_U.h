// Filling of the translation grid: every account of the chosen plan with its description in
// each language shown, as the plan's language table holds it (an empty cell where it holds none).
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"

class TnConfigurarIdiomaCarregarDataSetTraducao : public ICarregarDataSetTraducao
{
public:
    explicit TnConfigurarIdiomaCarregarDataSetTraducao(IConfigIdiomas& config) : m_config(config) {}
    static std::shared_ptr<ICarregarDataSetTraducao> New(IConfigIdiomas& config);
    void Executar(const QString& filtro) override;

private:
    IConfigIdiomas& m_config;
};
