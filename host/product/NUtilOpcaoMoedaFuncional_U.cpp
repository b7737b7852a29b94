// Functional-currency option by establishment and date.
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"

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
