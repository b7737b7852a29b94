// Translation grid of a chart of accounts: one row per account (classification, description)
// and, per language, its description as typed and as loaded; a changed row is marked and drawn
// in green until it is saved.
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"

class TnConfigurarIdiomaCriarDataSetTraducao : public ICriarDataSetTraducao
{
public:
    explicit TnConfigurarIdiomaCriarDataSetTraducao(IConfigIdiomas& config) : m_config(config) {}
    static std::shared_ptr<ICriarDataSetTraducao> New(IConfigIdiomas& config);
    TnClientDataSet* Executar() override;

private:
    IConfigIdiomas& m_config;
};
