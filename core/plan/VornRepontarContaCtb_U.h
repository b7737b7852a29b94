// Moving every record of a company that refers to one account of its chart over to another
// account: the entries, the archive, the managerial rows and every register, fiscal, asset and
// integration table of the plan swap's inventory, except the tables the caller settles itself;
// and the netting of the opening balances of several accounts onto one.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

class TnDMConexao;

namespace Vornrepontarcontactb {

// Each account column of each rewritable inventory table present in the database: `de` becomes
// `para` for the company's rows. `exceto` names tables (upper case) left alone. Answers the
// rows changed; runs in the caller's transaction and raises the database error as it comes.
int RepontarConta(TnDMConexao& con, int empresa, qint64 de, qint64 para, const QSet<QString>& exceto = {});

// What still refers to the company's account: the description of the account-in-use check's
// first reference with a row, else the first inventory table (the office's shared ones too)
// holding it; "" when nothing does. One existence query per reference and column.
QString OndeContaEmUso(TnDMConexao& con, int empresa, qint64 conta);
// The opening balances of `contas` (`para` among them or not) netted onto `para`: one row per
// establishment, currency and entry type, dated as the group's last row (by account), written
// by the logged-in user as automatic; a group that nets to zero leaves no row. With
// `manterLinhaUnica` a group of one row stands as it is (moved to `para` when it is not there).
// Answers the rows changed; runs in the caller's transaction.
int JuntarSaldosIniciais(TnDMConexao& con, int empresa, const QList<qint64>& contas, qint64 para, bool manterLinhaUnica);

} // namespace Vornrepontarcontactb
