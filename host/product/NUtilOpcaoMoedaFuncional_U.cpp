// Functional-currency option by establishment and date.
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

namespace Nutilopcaomoedafuncional_u {
TnUtilOpcaoMoedaFuncional& ControleOpcaoMoedaFuncional()
{
    static TnUtilOpcaoMoedaFuncional instancia;
    return instancia;
}
} // namespace Nutilopcaomoedafuncional_u

int TnUtilOpcaoMoedaFuncional::GetCodigoMoeda(int codigoEmpresa, int codigoEstab, const QDate& data)
{
    if (!data.isValid())
        return 0;
    return int(ParaInt64(PegarValor(
        QStringLiteral("select CODIGOMOEDA from OPCAOMOEDAFUNCIONAL where CODIGOEMPRESA = ? and CODIGOESTAB = ? "
                       "and DATAINICIAL <= ? and (DATAFINAL is null or DATAFINAL >= ?) order by DATAINICIAL desc"),
        {codigoEmpresa, codigoEstab, data, data})));
}

bool TnUtilOpcaoMoedaFuncional::GetUtilizaMoedaFunc(int codigoEmpresa, int codigoEstab, const QDate& data)
{
    return GetCodigoMoeda(codigoEmpresa, codigoEstab, data) != 0;
}

bool TnUtilOpcaoMoedaFuncional::TemFilialComOpcaoValida(int codigoEmpresa, int codigoMoeda, const QString& filtroEstab,
                                                        const QDate& inicio, const QDate& fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return false;
    QVariantMap params{{QStringLiteral("pEmpresa"), codigoEmpresa}, {QStringLiteral("pMoeda"), codigoMoeda},
                       {QStringLiteral("pInicio"), inicio}, {QStringLiteral("pFim"), fim}};
    const QString sql = QStringLiteral("select count(*) from OPCAOMOEDAFUNCIONAL where CODIGOEMPRESA = :pEmpresa "
                                       "and CODIGOMOEDA = :pMoeda and DATAINICIAL <= :pFim "
                                       "and (DATAFINAL is null or DATAFINAL >= :pInicio)")
        + Nutilinclusao::FilterInterval(filtroEstab.trimmed(), QStringLiteral("CODIGOESTAB"), params);
    auto cur = ConexaoHost().ExecuteQuery(sql, params);
    return cur->Next() && cur->Value(0).toLongLong() > 0;
}
