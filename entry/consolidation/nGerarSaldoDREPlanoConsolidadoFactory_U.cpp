// Consolidated statement balances: the factory.
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidadoFactory_U.h"

#include "entry/consolidation/VornGerarSaldoDREPlanoConsTotalizarPlanoConsolidado_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsCarregarEmpresas_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaNivelSintetica_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaTipoFormula_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaTipoNormal_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaTipoResultado_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidadoCarregarPlano_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidado_U.h"

using namespace saldodre;

// Creates the steps of the consolidated statement run and returns them as interface pointers, so
// callers don't depend on the concrete classes. Each method passes the work to the New of one
// class, with the caller's configuration where the step takes one. The normal and formula steps
// also use this factory themselves, to reach the consolidated balances.
std::shared_ptr<ISaldoDREFactory> TnGerarSaldoDREPlanoConsolidadoFactory::New()
{
    return std::make_shared<TnGerarSaldoDREPlanoConsolidadoFactory>();
}

std::shared_ptr<IGerarSaldoDRE> TnGerarSaldoDREPlanoConsolidadoFactory::GerarSaldoDRE(const TConfigSaldoDRE& c)
{
    return TnGerarSaldoDREPlanoConsolidado::New(c);
}

// The company list this step returns is what the plan and totalling steps take as input.
std::shared_ptr<ICarregarEmpresas> TnGerarSaldoDREPlanoConsolidadoFactory::CarregarEmpresas(const TConfigSaldoDRE& c)
{
    return TnGerarSaldoDREPlanoConsCarregarEmpresas::New(c);
}

// Must run before the totalling steps: they pass over rows they can't find, so on empty datasets
// they would add nothing and raise no error.
std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsolidadoFactory::CarregarPlanoDRE(const TConfigSaldoDRE& c)
{
    return TnGerarSaldoDREPlanoConsolidadoCarregarPlano::New(c);
}

// Takes no configuration; the steps that use it ask the returned object for a company's balances
// by code.
std::shared_ptr<ISaldoPlanoConsolidado> TnGerarSaldoDREPlanoConsolidadoFactory::SaldoPlanoConsolidado()
{
    return TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado::New();
}

std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsolidadoFactory::TotalizarContasTipoNormal(const TConfigSaldoDRE& c)
{
    return TnGerarSaldoDREPlanoConsTotalizaContaTipoNormal::New(c);
}

std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsolidadoFactory::TotalizarContasTipoFormula(const TConfigSaldoDRE& c)
{
    return nGerarSaldoDREPlanoConsTotalizaContaTipoFormula::New(c);
}

// Goes after the normal and formula steps where a result reads lines that they fill.
std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsolidadoFactory::TotalizarContasTipoResultado(const TConfigSaldoDRE& c)
{
    return TnGerarSaldoDREPlanoConsTotalizaContaTipoResultado::New(c);
}

// Carries up just the balances present when it starts; amounts added to lines afterwards don't
// reach the levels above.
std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsolidadoFactory::TotalizarContasNivelSintetica(const TConfigSaldoDRE& c)
{
    return TnGerarSaldoDREPlanoConsTotalizaContaNivelSintetica::New(c);
}
