// Factory of the language configuration's steps.
#include "core/plan/VornConfigurarIdiomaFactory_U.h"

#include "core/plan/VornConfigurarIdiomaCarregarDataSetTraducao_U.h"
#include "core/plan/VornConfigurarIdiomaCarregarIdiomas_U.h"
#include "core/plan/VornConfigurarIdiomaCriarDataSetTraducao_U.h"
#include "core/plan/VornConfigurarIdiomaGravarDataSetTraducao_U.h"
#include "core/plan/VornConfigurarIdiomaTraduzirContaSelecionada_U.h"
#include "core/plan/VornConfigurarIdiomaTraduzirPlanoContas_U.h"

// Binds each step of the language configuration to its concrete class, so that a caller needs only
// the interfaces. The methods forward to the New of the class and keep nothing, which leaves the
// caller as sole owner of the step. Apart from the languages loader, the steps hold the process by
// reference, so it must outlive them.
std::shared_ptr<IConfigIdiomaFactory> TnConfigurarIdiomaFactory::New() { return std::make_shared<TnConfigurarIdiomaFactory>(); }

std::shared_ptr<ICarregarIdiomas> TnConfigurarIdiomaFactory::CarregarIdiomas(const QString& codigosIdioma)
{
    return TnConfigurarIdiomaCarregarIdiomas::New(codigosIdioma);
}

std::shared_ptr<ICriarDataSetTraducao> TnConfigurarIdiomaFactory::CriarDataSetTraducao(IConfigIdiomas& config)
{
    return TnConfigurarIdiomaCriarDataSetTraducao::New(config);
}

std::shared_ptr<ICarregarDataSetTraducao> TnConfigurarIdiomaFactory::CarregarDataSetTraducao(IConfigIdiomas& config)
{
    return TnConfigurarIdiomaCarregarDataSetTraducao::New(config);
}

std::shared_ptr<IGravarDataSetTraducao> TnConfigurarIdiomaFactory::GravarDataSetTraducao(IConfigIdiomas& config)
{
    return TnConfigurarIdiomaGravarDataSetTraducao::New(config);
}

// This step takes the dataset from the process on construction, so the process must already have
// it at this call.
std::shared_ptr<ITraduzirTemos> TnConfigurarIdiomaFactory::TraduzirContaSelecionada(IConfigIdiomas& config)
{
    return TVornConfigurarIdiomaTraduzirContaSelecionada::New(config);
}

// Its run continues between the translator's answers, so the caller has to keep the returned
// object until the run ends.
std::shared_ptr<ITraduzirTemos> TnConfigurarIdiomaFactory::TraduzirPlanoContas(IConfigIdiomas& config)
{
    return TnConfigurarIdiomaTraduzirPlanoContas::New(config);
}
