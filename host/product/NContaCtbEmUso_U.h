// Whether an account of a company's chart is still in use: journal entries on either side,
// managerial rows, archived entries on either side, activity rows, opening balances (accounting
// and managerial) and managerial closing rows refer to it, as the host's reference list declares.
#pragma once

#include "host/db/Nutilreferencia_U.h"

#include <QtGlobal>
#include <vector>

class TnDMConexao;

namespace Ncontactbemuso {

// The references towards PLANOESPEC (company and account) of Nutilreferencia, in the order
// they are checked; the account column is the second of `colunas`.
const std::vector<Nutilreferencia::TnReferencia>& ReferenciasContaCtb();

// The first reference with a row of the company on the account; nullptr when the account is
// free. A table that is not in the database refers to nothing.
const Nutilreferencia::TnReferencia* ReferenciaEmUso(TnDMConexao& con, int empresa, qint64 conta);
const Nutilreferencia::TnReferencia* ReferenciaEmUso(int empresa, qint64 conta);   // host connection
bool ContaCtbEmUso(int empresa, qint64 conta);

} // namespace Ncontactbemuso
