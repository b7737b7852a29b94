// Whether an account of a company's chart is still in use: journal entries on either side,
// managerial rows, archived entries on either side and opening balances refer to it. The
// references towards PLANOESPEC are declared here once; an account's deletion consults them.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class TnDMConexao;

namespace Ncontactbemuso {

// A table column that refers to PLANOESPEC (CODIGOEMPRESA, CONTACTB); the company is the
// table's CODIGOEMPRESA.
struct TnReferenciaContaCtb
{
    QString tabela;
    QString coluna;       // the account column
    QString descricao;    // what the referring rows are, for messages
};

// The references, in the order they are checked.
const std::vector<TnReferenciaContaCtb>& ReferenciasContaCtb();

// The first reference with a row of the company on the account; nullptr when the account is
// free. A table that is not in the database refers to nothing.
const TnReferenciaContaCtb* ReferenciaEmUso(TnDMConexao& con, int empresa, qint64 conta);
const TnReferenciaContaCtb* ReferenciaEmUso(int empresa, qint64 conta);   // host connection
bool ContaCtbEmUso(int empresa, qint64 conta);

} // namespace Ncontactbemuso
