// Account selections of the entry queries: the analytic accounts a selection covers, and an
// entry statement repeated over blocks of those accounts so that no statement carries more
// bound values than the engines take comfortably. Note: host/docs/lista-contas-filtro.md.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Vornsfuncoes_u {

// One statement of a split account filter and the values it binds (the caller's own values
// are added when it runs it).
struct TnSqlContas
{
    QString sql;
    QVariantMap params;
};

// Marker an entry statement holds where the account condition goes (" and (...)" or nothing).
inline constexpr const char* kMarcaContas = "/*CONTAS*/";
// Accounts per statement of MontarListaSqlContasParaFiltro.
inline constexpr int kContasPorSql = 1000;

// The analytic accounts of the company that the selection text covers (inclusion syntax on
// CONTACTB; a synthetic account stands for its analytic accounts), ascending, as texts; empty
// for an empty text or one that covers no analytic account.
QStringList MontarListaContasParaFiltro(int codigoEmpresa, const QString& contas);

// The statements to run for `sql` over `contas`: with no account, `sql` once without the
// marker; else one statement per block of `contasPorSql` accounts, the marker replaced by
// " and (C1 in (...) or C2 in (...))" over `colunas` with the block's accounts bound.
QList<TnSqlContas> MontarListaSqlContasParaFiltro(const QStringList& contas, const QString& sql, const QStringList& colunas,
                                                  int contasPorSql = kContasPorSql);

} // namespace Vornsfuncoes_u
