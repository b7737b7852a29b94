// Lookup of a field that names an account of the row's standard plan: the standard account
// register with its consultation, keyed on the plan and the account, showing the description.
#pragma once

#include "host/data/Field_U.h"

namespace VornLookupPlanoPadrao {
inline TLookupCadastro Conta(const QString& campo)
{
    TLookupCadastro l;
    l.Cadastro = QStringLiteral("TVornDMPlanoPadrao");
    l.DataSetNome = QStringLiteral("TVornDCPlanoPadrao");
    l.KeyFields = QStringLiteral("CODIGOPADRAO;") + campo;
    l.LookupKeyFields = QStringLiteral("CODIGOPADRAO;CONTACTB");
    l.ResultField = QStringLiteral("DESCRCONTA");
    return l;
}
} // namespace VornLookupPlanoPadrao
