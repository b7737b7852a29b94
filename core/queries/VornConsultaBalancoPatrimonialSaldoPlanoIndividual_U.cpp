// Balance sheet: one run of the balance engine for a company and its base date.
#include "core/queries/VornConsultaBalancoPatrimonialSaldoPlanoIndividual_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

namespace queries::patrimonial {

// Runs the accounting balance engine once for one company and hands its dataset on in a one-entry
// map. Executar creates the engine by class name, sets its parameters from the stored record, runs
// it, then sorts and rewinds the dataset. The map receives a plain pointer into the engine, and
// the destructor removes that engine, so the stage must outlive every use of the map.
std::shared_ptr<ISaldoPlanoIndividual> TVornConsultaBalancoPatrimonialSaldoPlanoIndividual::New()
{
    return std::make_shared<TVornConsultaBalancoPatrimonialSaldoPlanoIndividual>();
}

TVornConsultaBalancoPatrimonialSaldoPlanoIndividual::~TVornConsultaBalancoPatrimonialSaldoPlanoIndividual()
{
    // The engine is removed by the same name and suffix it was created with; FMotor is still null
    // if Executar never ran.
    if (FMotor)
        Nutilform::DestruirDM(kMotor, kSufixo);
}

std::shared_ptr<ISaldoPlanoIndividual> TVornConsultaBalancoPatrimonialSaldoPlanoIndividual::Inicializar(
    const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

// A previous base date of 31/12/2023 gives "01/01/2024", so entries up to that date fall before
// the engine's period.
QString TVornConsultaBalancoPatrimonialSaldoPlanoIndividual::DataInicialMotor(const TnParametroConf& param)
{
    if (param.IncluirSaldoAnterior)
        return param.DataBaseAnterior.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("01/01/0001");
}

std::unique_ptr<TnDicionarioDataSet> TVornConsultaBalancoPatrimonialSaldoPlanoIndividual::Executar(const QDate& dataInicial,
                                                                                                  const QDate& dataBase)
{
    FMotor = Nutilform::CriarDM<TnDMPowerParam>(kMotor, nullptr, kSufixo);
    if (!FMotor)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kMotor));
    FMotor->LimparParamsINI();
    TnpqPowerParam& p = FMotor->npqPowerParam;
    const std::pair<const char*, QString> valores[] = {
        {"pCodigoEmpresa", FParam.CodigoEmpresa},
        {"pCodigoEstab", FParam.CodigoEstab},
        {"pDataInicial", DataInicialMotor(FParam)},
        {"pDataFinal", dataBase.toString(QStringLiteral("dd/MM/yyyy"))},
        {"pConsiderarEntraBalanco", FParam.EntraBalanco ? QStringLiteral("1") : QStringLiteral("0")},
        {"pListarContasMovimentoZero", FParam.ImpSaldoZero ? QStringLiteral("1") : QStringLiteral("0")},
        {"pCodigoIdioma", FParam.CodigoIdioma},
        {"pCodigoMoeda", FParam.CodigoMoeda},
        {"pClassifConta", QString()},
        {"pValidarPeriodoIFRS", QStringLiteral("0")},
    };
    for (const auto& [alias, valor] : valores)
        p.Param(QLatin1String(alias)).SetValue(valor);
    FMotor->Executar();
    TnClientDataSet& r = *FMotor->nClientDataSet;
    r.SetIndexFieldNames(QStringLiteral("CLASSIFCONTA;TIPOCONTA;DESCRCONTA;CONTACTB;DATASALDO;CODIGOESTAB"));
    r.First();
    auto lista = std::make_unique<TnDicionarioDataSet>();
    // The merging stage reads the company back from the part before the bar: company 12 from
    // 01/01/2024 gives "12|012024". The dataInicial argument serves only this key, as pDataInicial
    // comes from the record.
    lista->Add(FParam.CodigoEmpresa + QLatin1Char('|') + dataInicial.toString(QStringLiteral("MMyyyy")), &r);
    return lista;
}

} // namespace queries::patrimonial
