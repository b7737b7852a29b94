// Group balance sheet: the balance columns.
#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoConfig_U.h"

#include <algorithm>

namespace VornGrupoEmpresaConsultaBalanco {

// Turns balance dates into column names and column order; 5 March 2024 becomes Saldo05032024.
QString ColunaSaldo(const QDate& data)
{
    return QStringLiteral("Saldo") + data.toString(QStringLiteral("ddMMyyyy"));
}

// Sorts its own copy of the list, so the caller's order is kept; repeated dates stay.
std::vector<QDate> DatasDasColunas(std::vector<QDate> datas)
{
    std::sort(datas.begin(), datas.end(), [](const QDate& a, const QDate& b) { return a > b; });
    return datas;
}

} // namespace VornGrupoEmpresaConsultaBalanco
