// Income statement: the period's statement balances.
#include "core/queries/VornConsultaDREGerarSaldo_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NutilQtdRegistro_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"

namespace queries::dre {

namespace {
// The balance type asked of the statement balances: the one chosen for a company that opts for
// IFRS, corporate (0) for the others. The option is read for the company being processed.
QString TipoSaldoCtb(const TnParametroConf& param)
{
    TnUtilOpcaoIFRS& ifrs = ControleOpcaoIFRS();
    ifrs.SetCodigoEmpresa(StrToIntDef(param.CodigoEmpresa, 0));
    if (!ifrs.GetEhOptanteIFRS())
        return QStringLiteral("0");
    return QString::number(StrToIntDef(param.TipoSaldo.trimmed(), 0));
}
} // namespace

qint64 QtdLctosZeramento(const TnParametroConf& param, const QDate& inicial, const QDate& final)
{
    QVariantMap params{{QStringLiteral("pOrigem"), QStringLiteral("ZZ")},
                       {QStringLiteral("pEmpresa"), StrToIntDef(param.CodigoEmpresa, 0)},
                       {QStringLiteral("pInicio"), inicial},
                       {QStringLiteral("pFim"), final}};
    const QString origem = QStringLiteral("CODIGOORIGLCTOCTB = :pOrigem AND CODIGOEMPRESA = :pEmpresa");
    // a company that never closed is answered by the origin's index alone; the period's count
    // goes by the date index, which reads every entry of the period
    if (Nutildb::PegarQtdRegistro(QStringLiteral("LCTOCTB"), QStringLiteral("CHAVELCTOCTB"), origem,
                                  {{QStringLiteral("pOrigem"), QStringLiteral("ZZ")}, {QStringLiteral("pEmpresa"), params.value(QStringLiteral("pEmpresa"))}})
        == 0)
        return 0;
    const QString condicao = origem
                             + Nutilinclusao::FilterInterval(param.CodigoEstab.trimmed(), QStringLiteral("CODIGOESTAB"), params)
                             + QStringLiteral(" AND DATALCTOCTB BETWEEN :pInicio AND :pFim");
    return Nutildb::PegarQtdRegistro(QStringLiteral("LCTOCTB"), QStringLiteral("CHAVELCTOCTB"), condicao, params);
}

std::unique_ptr<TnDicionarioDataSet> RodarSaldoDRE(const TnParametroConf& param, bool comparativo,
                                                   std::unique_ptr<TnDMPowerParam>& processo)
{
    const QString& classe = TVornConsultaDREGerarSaldo::kProcesso;
    processo.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(classe));
    if (!processo)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(classe));
    TnpqPowerParam& p = processo->npqPowerParam;
    auto set = [&p](const char* alias, const QString& valor) { p.Param(QLatin1String(alias)).SetValue(valor); };
    set("pCodigoEmpresa", param.CodigoEmpresa);
    set("pCodigoEstabInclusion", param.CodigoEstab);
    if (comparativo)
        set("pReferReport", QString());
    set("pTipoProcesso", QStringLiteral("1"));
    const QDate inicial = comparativo ? param.DataInicialPeriodoAnterior : param.DataInicial;
    const QDate final = comparativo ? param.DataFinalPeriodoAnterior : param.DataFinal;
    p.Param(QStringLiteral("pDataInicial")).SetAsDate(inicial);
    p.Param(QStringLiteral("pDataFinal")).SetAsDate(final);
    // closing entries ("ZZ") left out: the statement shows the period's result before closing. The
    // balances leave out only the period's entries of that origin, and leaving out costs them
    // their stored monthly sums, so a period without closing entries is asked without it.
    set("pFiltroOrigemLcto", QtdLctosZeramento(param, inicial, final) > 0 ? QStringLiteral("ZZ") : QString());
    set("pCodigoIdioma", param.CodigoIdioma);
    set("pCodigoMoeda", param.CodigoMoeda);
    set("pTipoSaldoCtb", TipoSaldoCtb(param));
    processo->Executar();

    TnClientDataSet* saldos = p.Objeto<TnClientDataSetMem>(QStringLiteral("cdsDRE"));
    if (!saldos)
        throw Exception(QStringLiteral("A classe %1 não publicou os saldos \"cdsDRE\".").arg(classe));
    saldos->SetIndexFieldNames(comparativo ? QStringLiteral("TIPOCLASSIFDRE;CONTADRE")
                                           : QStringLiteral("CLASSIFCONTADRE;TIPOCLASSIFDRE;CLASSIFCONTA;DESCRCONTADRE;CONTADRE"));
    saldos->First();
    auto lista = std::make_unique<TnDicionarioDataSet>();
    lista->Add(param.DataInicial.toString(QStringLiteral("MMyyyy")), saldos);
    return lista;
}

TVornConsultaDREGerarSaldo::~TVornConsultaDREGerarSaldo() = default;

std::shared_ptr<ISaldoDRE> TVornConsultaDREGerarSaldo::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

std::unique_ptr<TnDicionarioDataSet> TVornConsultaDREGerarSaldo::Executar()
{
    return RodarSaldoDRE(FParam, false, FProcesso);
}

} // namespace queries::dre
