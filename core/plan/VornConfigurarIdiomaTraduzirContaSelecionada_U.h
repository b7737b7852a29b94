// Translation of the current account of a language grid: its description goes to the web
// translator dialog and the translation taken over fills the chosen language cell, left for the
// user to post or change.
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"

class TVornConfigurarIdiomaTraduzirContaSelecionada : public ITraduzirTemos
{
public:
    explicit TVornConfigurarIdiomaTraduzirContaSelecionada(IConfigIdiomas& config);
    static std::shared_ptr<ITraduzirTemos> New(IConfigIdiomas& config);
    void Executar(const QString& campo) override;

private:
    IConfigIdiomas& m_config;
    TnClientDataSet* m_dataSet;
};
