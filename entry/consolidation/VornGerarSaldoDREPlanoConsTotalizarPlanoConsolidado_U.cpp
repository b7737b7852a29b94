// Consolidated statement balances: the consolidated balances step.
#include "entry/consolidation/VornGerarSaldoDREPlanoConsTotalizarPlanoConsolidado_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

using namespace saldodre;

std::shared_ptr<ISaldoPlanoConsolidado> TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado::New()
{
    return std::make_shared<TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado>();
}

TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado::~TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado()
{
    if (FPodeDestruirDM)
        Nutilform::DestruirDM(kProcesso, kSufixo);
}

std::shared_ptr<ISaldoPlanoConsolidado> TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado::Executar(const TConfigSaldoDRE& config)
{
    FPodeDestruirDM = true;
    auto* dp = Nutilform::CriarDM<TnDMPowerParam>(kProcesso, nullptr, kSufixo);
    if (!dp)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kProcesso));
    TnpqPowerParam& p = dp->npqPowerParam;
    p.Param(QStringLiteral("pTipoSaldoCtb")).SetAsInteger(config.TipoSaldoCtb);
    p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsInteger(config.GrupoEmpresarial);
    p.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(config.CodigoEmpresa);
    p.Param(QStringLiteral("pDataInicial")).SetAsString(DateToStr(config.DataInicial));
    p.Param(QStringLiteral("pDataFinal")).SetAsString(DateToStr(config.DataFinal));
    p.Param(QStringLiteral("pTipoAgruparData")).SetAsString(QStringLiteral("0"));
    p.Param(QStringLiteral("pTotalizarSintetica")).SetAsString(QStringLiteral("1"));
    p.Param(QStringLiteral("pDetalharPorEmpresa")).SetAsString(config.DetalharPorEmpresa ? QStringLiteral("1") : QStringLiteral("0"));
    p.Param(QStringLiteral("pFiltroOrigemLcto")).SetAsString(config.FiltroOrigemLcto);
    p.Param(QStringLiteral("pCodigoIdioma")).SetAsInteger(config.CodigoIdioma);
    p.Param(QStringLiteral("pCodigoMoeda")).SetAsInteger(config.CodigoMoeda);
    dp->Executar();
    return shared_from_this();
}

TnClientDataSet& TnGerarSaldoDREPlanoConsSaldoPlanoConsolidado::DataSetSaldo(int codigoEmpresa)
{
    auto* dp = dynamic_cast<TnDMPowerParam*>(Nutilform::InstanciaDM(kProcesso, kSufixo));
    auto* lista = dp ? dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado")) : nullptr;
    if (!lista)
        throw Exception(QStringLiteral("Saldo do plano consolidado não calculado."));
    return lista->Item(QString::number(codigoEmpresa));
}
