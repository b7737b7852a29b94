// References between the tables of the ledger (an entry to its company, branch, accounts,
// history, batch and origin; a managerial or activity row to its entry; ...), declared once.
// The database declares no foreign keys: a register's delete asks this list whether rows
// would be left pointing at nothing (host/docs/integridade-referencial.md).
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace Nutilreferencia {

struct TnReferencia
{
    QString tabela;         // the referring table
    QStringList colunas;    // its columns, in the order of `colunasRef`
    QString tabelaRef;      // the table referred to
    QStringList colunasRef; // the key of `tabelaRef` (or its leading part)
    QString descricao;      // what refers, as the refusal names it ("lançamentos contábeis")
    // the referring rows belong to the referred row: the register deleting it deletes them
    // first (an entry's managerial and activity rows), so they never block its deletion
    bool dependente = false;
};

// Every declared reference.
const std::vector<TnReferencia>& Referencias();
// The references to one table (case-insensitive).
std::vector<TnReferencia> ReferenciasA(const QString& tabelaRef);

// The value of a column of the row about to be deleted (invalid when the row has no such column).
using TnValorColuna = std::function<QVariant(const QString& coluna)>;

// The first reference (dependents skipped) under which a row of another table still refers to
// the row of `tabelaRef` whose key columns answer `valor`; nullptr when none does. A referring
// table this database does not have is skipped.
const TnReferencia* ReferenciaEmUso(TnDMConexao& con, const QString& tabelaRef, const TnValorColuna& valor);

// Raises EDatabaseError (foreign key) naming what still refers to the row; nothing when free.
void VerificarExclusao(TnDMConexao& con, const QString& tabelaRef, const TnValorColuna& valor);

// For rows deleted by one statement (`condicao` on the columns of `tabelaRef`, unqualified or on
// the alias p_p): raises as above when a row of any table, dependents included, refers to one of
// them.
void VerificarExclusaoOnde(TnDMConexao& con, const QString& tabelaRef, const QString& condicao,
                           const QVariantMap& params);
// The plain delete of the rows of `tabelaRef` that answer `condicao` (as above), refused as above
// when rows still refer to one of them; answers the rows deleted. Purges and conversions delete
// the rows that belong to them first.
int ExcluirOnde(TnDMConexao& con, const QString& tabelaRef, const QString& condicao, const QVariantMap& params);

} // namespace Nutilreferencia
