// Balance stage of the trial balance.
#include "core/queries/VornConsultaBalanceteMovimentoSaldoPlanoIndividual_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <utility>
#include <vector>

namespace {
using Pares = std::vector<std::pair<const char*, QString>>;

// Runs the balance engine for one run and lends out its dataset. Executar frees the engine of an
// earlier call, creates the managerial or the accounting one according to GerarCentroCusto, fills
// its parameters through Definir and runs it. The dataset belongs to the engine held in FMotor, so
// the returned map is usable only until the next Executar or the end of the stage. FMotorGerencial
// remembers how the engine was created, because LiberarMotor has to release each kind in its own
// way.
void Definir(TnDMPowerParam& motor, const Pares& pares, const QDate& inicial, const QDate& final)
{
    for (const auto& [alias, valor] : pares)
        motor.npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    // The dates are set as dates, not as text like the other values, so no text format is
    // involved.
    motor.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(inicial);
    motor.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(final);
}
} // namespace

std::shared_ptr<ISaldoPlanoIndividual> TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::New()
{
    return std::make_shared<TVornConsultaBalanceteMovimentoSaldoPlanoIndividual>();
}

TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::~TVornConsultaBalanceteMovimentoSaldoPlanoIndividual()
{
    LiberarMotor();
}

void* TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::QueryInterface(const QString& iid)
{
    return iid == QLatin1String(ISaldoPlanoIndividual::IID) ? static_cast<ISaldoPlanoIndividual*>(this) : nullptr;
}

std::shared_ptr<ISaldoPlanoIndividual> TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

void TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::LiberarMotor()
{
    if (!FMotor)
        return;
    // The managerial engine is deleted directly, while the accounting one is destroyed by the
    // class and suffix it was created under.
    if (FMotorGerencial)
        delete FMotor;
    else
        Nutilform::DestruirDM(kClasseSaldoCtb, kSufixo);
    // Makes a second call harmless, such as the destructor's after Executar has failed to create a
    // new engine.
    FMotor = nullptr;
}

TnDMPowerParam* TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::MotorContabil(const QDate& inicial, const QDate& final)
{
    auto* motor = Nutilform::CriarDM<TnDMPowerParam>(kClasseSaldoCtb, nullptr, kSufixo);
    if (!motor)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(kClasseSaldoCtb));
    // Recorded before the parameters are filled, so that an exception in Definir still leaves the
    // engine for the destructor to free.
    FMotor = motor;
    FMotorGerencial = false;
    // the values the user saved for the engine (hidden ones included) never reach the query, and
    // stay saved for the engine's own form
    motor->npqPowerParam.RestaurarPadroes();
    // Has to follow the restoring of defaults, which would overwrite these values. Any relation
    // other than 0 is passed as "1": the engine learns only whether branches are related, and the
    // differences between relations are left to the processing stage's row filter.
    Definir(*motor,
            {{"pCodigoEmpresa", FParam.CodigoEmpresa},
             {"pCodigoEstab", FParam.CodigoEstab},
             {"pTipoSaldoCtb", FParam.TipoSaldoCtb},
             {"pContaCtb", QString()},
             {"pClassifConta", QString()},
             {"pCodigoHistCtb", QString()},
             {"pFiltroOrigemLcto", FParam.FiltroLctoAtivo},
             {"pRelacionarEstab", FParam.RelacionarEstab != 0 ? QStringLiteral("1") : QStringLiteral("0")},
             {"pTipoAgruparData", QStringLiteral("0")},
             {"pTotalizarSintetica", QStringLiteral("1")},
             {"pConsiderarFiltroLctoCtb", QStringLiteral("1")},
             {"pListarContasMovimentoZero", FParam.ImpSaldoZero},
             {"pCodigoMoeda", FParam.CodigoMoeda},
             {"pCodigoIdioma", FParam.CodigoIdioma},
             {"pGerarMoedaFuncionalEmReais", FParam.GerarMoedaFuncionalEmReais}},
            inicial, final);
    return motor;
}

TnDMPowerParam* TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::MotorGerencial(const QDate& inicial, const QDate& final)
{
    auto* motor = Nutilform::CriarDMNovo<TnDMPowerParam>(kClasseSaldoGer);
    if (!motor)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(kClasseSaldoGer));
    FMotor = motor;
    FMotorGerencial = true;
    // The relation is reduced to "0" or "1" here too. TipoSaldoCtb and GerarMoedaFuncionalEmReais
    // are not passed to this engine.
    Definir(*motor,
            {{"pCodigoEmpresa", FParam.CodigoEmpresa},
             {"pCodigoEstab", FParam.CodigoEstab},
             {"pClassifCentroCusto", QString()},
             {"pContaCtb", QString()},
             {"pClassifContaCtb", QString()},
             {"pCodigoMoeda", FParam.CodigoMoeda},
             {"pRelacionarEstab", FParam.RelacionarEstab != 0 ? QStringLiteral("1") : QStringLiteral("0")},
             {"pTipoAgruparData", QStringLiteral("0")},
             {"pTipoMesclarPlano", QStringLiteral("2")},
             {"pConsiderarFiltroLctoCtb", QStringLiteral("1")},
             {"pFiltroOrigemLcto", FParam.FiltroLctoAtivo},
             {"pListarContasMovimentoZero", FParam.ImpSaldoZero},
             {"pListarCentroSint", QStringLiteral("1")},
             {"pListarSinteticasSemAnaliticas", QStringLiteral("0")},
             {"pListaContaSemRateio", QStringLiteral("1")},
             {"pCodigoIdioma", FParam.CodigoIdioma}},
            inicial, final);
    return motor;
}

TnMapaDataSet TVornConsultaBalanceteMovimentoSaldoPlanoIndividual::Executar(const QDate& ADataInicial, const QDate& ADataFinal)
{
    // Must come first: creating an engine overwrites FMotor, and the previous one could no longer
    // be released.
    LiberarMotor();
    TnDMPowerParam* motor = FParam.GerarCentroCusto ? MotorGerencial(ADataInicial, ADataFinal)
                                                    : MotorContabil(ADataInicial, ADataFinal);
    motor->Executar();
    TnClientDataSet* ds = motor->FindComponent<TnClientDataSet>(QStringLiteral("nClientDataSet"));
    // Without a component of that name, the dataset the engine holds as a member is used.
    if (!ds)
        ds = motor->nClientDataSet.get();
    ds->SetIndexFieldNames(QStringLiteral("CLASSIFCONTA;TIPOCONTA;DESCRCONTA;CONTACTB;DATASALDO;CODIGOESTAB"));
    ds->First();
    auto mapa = std::make_shared<TnDicionarioDataSet>();
    // For company "1" and a run starting on 15/01/2024 the key is "1|012024"; its last six
    // characters choose the monthly columns in the merge, so the format must match their suffixes.
    mapa->Add(FParam.CodigoEmpresa + QLatin1Char('|') + ADataInicial.toString(QStringLiteral("MMyyyy")), ds);
    return mapa;
}
