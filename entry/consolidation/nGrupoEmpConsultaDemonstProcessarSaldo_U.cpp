// Group statements query: the balance step.
#include "entry/consolidation/nGrupoEmpConsultaDemonstProcessarSaldo_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

// Runs the consolidation process for one period and hands out its dictionary of datasets.
// DefinirConfig must come before Executar, which copies the configuration and the period's dates
// into the process parameters. The result belongs to the run, so it has to be read before this
// object is released.
std::shared_ptr<grupodemonst::IProcessarSaldo> TnGrupoEmpConsultaDemonstProcessarSaldo::New()
{
    return std::make_shared<TnGrupoEmpConsultaDemonstProcessarSaldo>();
}

// Nothing is destroyed if Executar was never called. Otherwise the pointer it returned must no
// longer be used after this.
TnGrupoEmpConsultaDemonstProcessarSaldo::~TnGrupoEmpConsultaDemonstProcessarSaldo()
{
    if (m_criado)
        Nutilform::DestruirDM(kProcesso, kSufixo);
}

// Returns this same object for chaining; shared_from_this needs it to be owned by a shared_ptr, as
// New makes it.
std::shared_ptr<grupodemonst::IProcessarSaldo> TnGrupoEmpConsultaDemonstProcessarSaldo::DefinirConfig(const TConsultaDemonstConfig& config)
{
    FConfig = config;
    return shared_from_this();
}

TnDicionarioDataSet* TnGrupoEmpConsultaDemonstProcessarSaldo::Executar(const TPeriodoSaldo& periodo)
{
    // Set before the run is created, so the destructor cleans up even when a later step throws.
    m_criado = true;
    auto* dp = Nutilform::CriarDM<TnDMPowerParam>(kProcesso, nullptr, kSufixo);
    if (!dp)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kProcesso));
    TnpqPowerParam& p = dp->npqPowerParam;
    p.Param(QStringLiteral("pTipoDemonstracao")).SetAsInteger(FConfig.TipoDemonstracao);
    p.Param(QStringLiteral("pTipoSaldoCtb")).SetAsInteger(FConfig.TipoSaldoCtb);
    p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsInteger(FConfig.GrupoEmpresarial);
    p.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(FConfig.CodigoEmpresa);
    p.Param(QStringLiteral("pDataInicial")).SetAsString(DateToStr(periodo.DataInicial));
    p.Param(QStringLiteral("pDataFinal")).SetAsString(DateToStr(periodo.DataFinal));
    p.Param(QStringLiteral("pDetalharPorEmpresa")).SetAsString(FConfig.DetalharPorEmpresa ? QStringLiteral("1") : QStringLiteral("0"));
    p.Param(QStringLiteral("pFiltroOrigemLcto")).SetAsString(FConfig.FiltroOrigem);
    p.Param(QStringLiteral("pCodigoIdioma")).SetAsInteger(FConfig.CodigoIdioma);
    p.Param(QStringLiteral("pCodigoMoeda")).SetAsInteger(FConfig.CodigoMoeda);
    dp->Executar();
    // May be null, which the load step takes as a period without balances.
    return p.Objeto<TnDicionarioDataSet>(QStringLiteral("LstSaldoDRE"));
}
