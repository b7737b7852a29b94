// Tables made from a query and the column lists of a table, on both engines: what a set-based
// copy between tables of one database needs to lay out its statements.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace Nutildb {

// Creates `tabela` with the columns and rows of `select` ("create table ... as select ...").
// The table name must be a plain identifier; the query comes from code and takes no parameters
// (PostgreSQL prepares no DDL).
void CriarNoBanco(TnDMConexao& con, const QString& tabela, const QString& select);

struct ColunaTabela
{
    QString nome;              // upper case
    bool obrigatoria = false;  // NOT NULL without a default: an insert must give it
    bool dataHora = false;     // date or timestamp
};
// The columns of a table in their declared order; empty when the table does not exist.
QList<ColunaTabela> ColunasTabela(TnDMConexao& con, const QString& tabela);

} // namespace Nutildb
