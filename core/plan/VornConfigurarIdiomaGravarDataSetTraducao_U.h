// Saving of the translation grid: each marked account's description per language is inserted
// or updated in the plan's language table, or deleted when its cell is blank; all of it in one
// transaction, and the rows stay marked until it is committed.
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"

class TnConfigurarIdiomaGravarDataSetTraducao : public IGravarDataSetTraducao
{
public:
    explicit TnConfigurarIdiomaGravarDataSetTraducao(IConfigIdiomas& config) : m_config(config) {}
    static std::shared_ptr<IGravarDataSetTraducao> New(IConfigIdiomas& config);
    void Executar() override;

private:
    IConfigIdiomas& m_config;
};
