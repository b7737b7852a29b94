// Dataset-returning SQL utilities of the host (ExecutarSQL/DestruirSQL/RefreshSQL), clones
// and copies of client datasets, and the bulk dataset writer GravarCDS.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/data/NSQLDataSet_U.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class TnDMConexao;

// Result set of ExecutarSQL: an editable in-memory dataset that keeps its command,
// parameters and connection so RefreshSQL can re-run it.
class TnClientDataSetSQL : public TnClientDataSet
{
public:
    explicit TnClientDataSetSQL(TnDMConexao* conexao = nullptr);
    TnSQLDataSet nSQLDataSet;
    TnDataSetProvider Provider;
};

namespace Nutildb {

// Opens `sql` on `conexao` (the host connection when null) with named parameters, or
// with values in the order the ":names" first appear. The result is indexed on its
// ORDER BY columns, so FindKey searches by them. Free it with DestruirSQL.
TnClientDataSet* ExecutarSQL(const QString& sql, const QVariantMap& params = {}, TnDMConexao* conexao = nullptr);
TnClientDataSet* ExecutarSQL(const QString& sql, const QVariantList& valores, TnDMConexao* conexao = nullptr);
TnClientDataSet* ExecutarSQL(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params,
                             TnDMConexao* conexao = nullptr);
// Same result without change log (read-only use), re-indexable.
TnClientDataSet* ExecutarSQLFDSQLite(const QString& sql, const QVariantMap& params = {},
                                     TnDMConexao* conexao = nullptr);
void DestruirSQL(TnClientDataSet*& ds);

struct TnDestruirSQL
{
    void operator()(TnClientDataSet* ds) const
    {
        DestruirSQL(ds);
    }
};
// Owner of a result set: freed like DestruirSQL when it leaves scope.
using TnResultadoSQL = std::unique_ptr<TnClientDataSet, TnDestruirSQL>;
TnResultadoSQL AbrirSQL(const QString& sql, const QVariantMap& params = {}, TnDMConexao* conexao = nullptr);

// Re-runs a result of ExecutarSQL with new parameter values when they differ from the
// last run, or always when `forcar`; answers whether the values changed.
bool RefreshSQL(TnClientDataSet* ds, const QVariantMap& params, bool forcar = false);
bool RefreshSQL(TnClientDataSet* ds, const QVariantList& valores, bool forcar = false);

// All values of a field over the visible rows, in order.
QVariantList GetFieldRecordValues(TnClientDataSet& ds, const QString& campo);

// Another cursor over the same rows; the filtered variant applies a filter text.
std::unique_ptr<TnClientDataSet> CloneCDS(TnClientDataSet& ds);
std::unique_ptr<TnClientDataSet> CloneCDSFiltrado(TnClientDataSet& ds, const QString& filtro);
inline TnClientDataSet& CDS(TnClientDataSet& ds) { return ds; }
// An independent copy: structure, and rows when `comDados`.
std::unique_ptr<TnClientDataSet> ClonarCDS(TnClientDataSet& ds, bool comDados = true);
// Appends the visible rows of `origem` to `destino` (fields by name).
void CopyDataCDS(TnClientDataSet& origem, TnClientDataSet& destino);

struct TnResultadoGravacao
{
    int Inseridos = 0;
    int Alterados = 0;
    int Ignorados = 0;            // existing keys left alone (alterar false)
    QStringList Erros;            // one text per refused row
    int ErrosCount() const { return int(Erros.size()); }
};

// Writes every visible row of `ds` into `tabela`: rows with a new key are inserted,
// rows whose key exists are updated when `alterar`. Runs inside one transaction of the
// connection (joining an open one). Refused rows are collected; with `pararNoErro` the
// first one raises and rolls back.
TnResultadoGravacao GravarCDS(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                              bool alterar = true, bool pararNoErro = true, TnDMConexao* conexao = nullptr);

} // namespace Nutildb
