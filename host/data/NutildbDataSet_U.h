// Dataset-returning SQL utilities of the host (ExecutarSQL/DestruirSQL/RefreshSQL), clones
// and copies of client datasets, and the bulk dataset writer GravarCDS.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/data/NSQLDataSet_U.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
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

// Another cursor over the same rows, with the grid settings; the filtered variant applies a filter text.
std::unique_ptr<TnClientDataSet> CloneCDS(TnClientDataSet& ds);
std::unique_ptr<TnClientDataSet> CloneCDSFiltrado(TnClientDataSet& ds, const QString& filtro);
inline TnClientDataSet& CDS(TnClientDataSet& ds) { return ds; }
// An independent copy: structure and grid settings, and rows when `comDados`.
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

// The row GravarCDS is about to write (or that was refused): its values by field name,
// which the hooks may change before the row is written or tried again.
class TnLinhaGravacao
{
public:
    TnLinhaGravacao(const QHash<QString, int>& indices, QVariantList& valores, int linha)
        : m_indices(indices), m_valores(valores), m_linha(linha) {}
    // 0-based visible row of the dataset.
    int Linha() const { return m_linha; }
    bool Existe(const QString& campo) const { return m_indices.contains(campo) || m_indices.contains(campo.toUpper()); }
    // Throws Exception for a field that is not written.
    QVariant Valor(const QString& campo) const;
    void SetValor(const QString& campo, const QVariant& valor);

private:
    int Indice(const QString& campo) const;
    const QHash<QString, int>& m_indices;
    QVariantList& m_valores;
    int m_linha;
};

struct TnOpcoesGravacao
{
    bool Alterar = true;          // an existing key is updated (else left alone)
    bool PararNoErro = true;      // the first refused row raises and rolls the write back
    // Called before each row is written (again, with the row's values read afresh, for a row of
    // a group written on its own after the group left it).
    std::function<void(TnLinhaGravacao&)> AntesGravar;
    // Called for each refused row instead of the rule above: answer uaRetry after correcting
    // the row (tried again, at most 10 times), uaSkip or uaApplied to leave it (counted as
    // ignored), uaFail to count its error, uaAbort to raise it.
    std::function<TUpdateAction(TnLinhaGravacao&, const EDatabaseError&)> AoRecusar;
    // The table's columns (upper case) when the caller has read them (Nutildata::ColunasDaTabela,
    // once for writes of the same table in a run); empty: read on each write.
    QSet<QString> Colunas;
    // Fields (upper case) written only into new rows: an existing key keeps what it holds there.
    QSet<QString> SoNaInclusao;
};

// Writes every visible row of `ds` into `tabela`: rows with a new key are inserted,
// rows whose key exists are updated when `alterar`. Runs inside one transaction of the
// connection (joining an open one). New rows with a whole-number key go 50 to a statement that
// leaves taken keys alone; a row it left is written on its own with the same prepared insert
// as every row of other tables. The statements are worked out once for the same table, fields
// and key; they run straight on the engine, prepared once and held by the connection
// (TnDMConexao::ComandoSQLite, ComandoPG), with the values and errors ExecuteDirect would give. Refused
// rows are collected; with `pararNoErro` the first one raises and rolls back. On PostgreSQL a
// taken key is found by the insert itself (the key fields must be a unique key of the table)
// and the rows run without savepoints: a refusal other than a taken key raises (the server
// has discarded the transaction's work), whatever the options say. The connection's
// savepoints are on again afterwards.
TnResultadoGravacao GravarCDS(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                              bool alterar = true, bool pararNoErro = true, TnDMConexao* conexao = nullptr);
TnResultadoGravacao GravarCDS(TnClientDataSet& ds, const QString& tabela, const QString& camposChave,
                              const TnOpcoesGravacao& opcoes, TnDMConexao* conexao = nullptr);

} // namespace Nutildb
