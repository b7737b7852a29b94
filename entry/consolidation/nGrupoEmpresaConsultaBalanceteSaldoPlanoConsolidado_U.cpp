// Group trial balance: the consolidated balances step.
#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

namespace {
// Runs the balance generation class by its registered name and returns the dataset list it leaves
// in its LstPlanoConsolidado parameter. Executar creates the instance, fills its parameters from
// the query's and runs it; the destructor later destroys it under the same name and suffix. The
// caller therefore has to hold the step for as long as it reads the returned list.
const QString kProcesso = QStringLiteral("TVornDPGerarSaldoPlanoConsolidado");
}

std::shared_ptr<grupobalancete::ISaldoPlanoConsolidado> TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado::New()
{
    return std::make_shared<TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado>();
}

TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado::~TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado()
{
    // A step that was never executed, or whose class was not registered, has nothing to destroy.
    if (m_criado)
        Nutilform::DestruirDM(kProcesso, kSufixo);
}

TnDicionarioDataSet* TnGrupoEmpresaConsultaBalanceteSaldoPlanoConsolidado::Executar(TnpqPowerParam& params)
{
    auto* dp = Nutilform::CriarDM<TnDMPowerParam>(kProcesso, nullptr, kSufixo);
    if (!dp)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kProcesso));
    // Set before the parameters are copied, so an exception there or during the run still leaves
    // the destructor to destroy the instance.
    m_criado = true;
    TnpqPowerParam& p = dp->npqPowerParam;
    for (const char* alias : {"pTipoSaldoCtb", "pGrupoEmpresarial", "pDataInicial", "pDataFinal", "pDetalharPorEmpresa",
                              "pFiltroOrigemLcto", "pCodigoIdioma", "pCodigoMoeda"})
        p.Param(QLatin1String(alias)).SetAsString(params.Param(QLatin1String(alias)).GetAsString());
    // The company has another alias in the query's parameters, so it cannot go through the loop
    // above.
    p.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(params.Param(QStringLiteral("pEmpresaBalancente")).GetAsString());
    p.Param(QStringLiteral("pTipoAgruparData")).SetAsString(QStringLiteral("0"));
    p.Param(QStringLiteral("pTotalizarSintetica")).SetAsString(QStringLiteral("1"));
    dp->Executar();
    return p.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado"));
}
