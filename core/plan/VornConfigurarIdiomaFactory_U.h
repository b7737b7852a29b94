// Factory of the language configuration's steps: one new strategy object per call, told by the
// grid process which plan kind it works on.
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"

class TnConfigurarIdiomaFactory : public IConfigIdiomaFactory
{
public:
    static std::shared_ptr<IConfigIdiomaFactory> New();
    std::shared_ptr<ICarregarIdiomas> CarregarIdiomas(const QString& codigosIdioma) override;
    std::shared_ptr<ICriarDataSetTraducao> CriarDataSetTraducao(IConfigIdiomas& config) override;
    std::shared_ptr<ICarregarDataSetTraducao> CarregarDataSetTraducao(IConfigIdiomas& config) override;
    std::shared_ptr<IGravarDataSetTraducao> GravarDataSetTraducao(IConfigIdiomas& config) override;
    std::shared_ptr<ITraduzirTemos> TraduzirContaSelecionada(IConfigIdiomas& config) override;
    std::shared_ptr<ITraduzirTemos> TraduzirPlanoContas(IConfigIdiomas& config) override;
};
