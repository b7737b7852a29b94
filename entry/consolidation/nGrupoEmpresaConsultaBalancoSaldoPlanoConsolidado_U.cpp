// Group balance sheet: the consolidated balances step.
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

namespace {
// Runs the balance generation class for a single date and returns the dataset list found in its
// LstPlanoConsolidado parameter. DefinirConfig comes first, because Executar takes the group,
// company, language and currency from the stored configuration. The instance is created under a
// fixed name and suffix and destroyed with the step, so the list has to be read before the step is
// released.
const QString kProcesso = QStringLiteral("TVornDPGerarSaldoPlanoConsolidado");
}

std::shared_ptr<grupobalanco::ISaldoPlanoConsolidado> TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado::New()
{
    return std::make_shared<TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado>();
}

TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado::~TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado()
{
    // Without a successful creation in Executar there is no instance to destroy.
    if (m_criado)
        Nutilform::DestruirDM(kProcesso, kSufixo);
}

std::shared_ptr<grupobalanco::ISaldoPlanoConsolidado>
TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado::DefinirConfig(const TConsultaBalancoConfig& config)
{
    FConfig = config;
    // Returning the step itself allows the call to be chained with Executar. It needs an object
    // already held by a shared_ptr, as New provides; on any other shared_from_this throws.
    return shared_from_this();
}

TnDicionarioDataSet* TnGrupoEmpresaConsultaBalancoSaldoPlanoConsolidado::Executar(const QDate& data)
{
    auto* dp = Nutilform::CriarDM<TnDMPowerParam>(kProcesso, nullptr, kSufixo);
    if (!dp)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kProcesso));
    // Set before the run, so the instance is destroyed even when Executar throws further down.
    m_criado = true;
    TnpqPowerParam& p = dp->npqPowerParam;
    p.Param(QStringLiteral("pTipoSaldoCtb")).SetAsInteger(0);
    p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsInteger(FConfig.GrupoEmpresarial);
    p.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(FConfig.CodigoEmpresa);
    // Start and end are the same day: a column for 31 December asks for a period of that day
    // alone.
    p.Param(QStringLiteral("pDataInicial")).SetAsString(DateToStr(data));
    p.Param(QStringLiteral("pDataFinal")).SetAsString(DateToStr(data));
    p.Param(QStringLiteral("pTipoAgruparData")).SetAsInteger(0);
    p.Param(QStringLiteral("pTotalizarSintetica")).SetAsString(QStringLiteral("1"));
    p.Param(QStringLiteral("pDetalharPorEmpresa")).SetAsString(FConfig.DetalharPorEmpresa ? QStringLiteral("1") : QStringLiteral("0"));
    p.Param(QStringLiteral("pFiltroOrigemLcto")).SetAsString(QString());
    p.Param(QStringLiteral("pCodigoIdioma")).SetAsInteger(FConfig.CodigoIdioma);
    p.Param(QStringLiteral("pCodigoMoeda")).SetAsInteger(FConfig.CodigoMoeda);
    dp->Executar();
    return p.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado"));
}
