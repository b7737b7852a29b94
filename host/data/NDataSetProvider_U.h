// Provider between an SQL dataset and a client dataset: fills the dataset from the
// command and applies its change log as parameterised INSERT/UPDATE/DELETE by key,
// inside one transaction of the connection, with the update hooks of a register.
#pragma once

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NSQLDataSet_U.h"
#include "host/db/NSQLCursor_U.h"

#include <QSet>
#include <QString>
#include <functional>

enum TUpdateKind { ukModify, ukInsert, ukDelete };
// Answer of an update-error hook: count the error (uaFail), stop the apply (uaAbort),
// leave the row in the change log without error (uaSkip), try the row again after
// correcting it (uaRetry), or take it as written (uaApplied).
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
// Answer of the reconcile handler for a row that failed.
enum TReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };
// Which columns locate an updated/deleted row: the key, the key plus the changed
// columns' old values, or the key plus every pfInWhere column's old value.
enum TUpdateMode { upWhereKeyOnly, upWhereChanged, upWhereAll };

class TnDataSetProvider;

// A selection made page by page by code (rows no single SELECT gives, as a ledger's opening and
// running-balance rows): a provider given one asks it for each page instead of its SQL dataset.
class TnGeradorPaginas
{
public:
    virtual ~TnGeradorPaginas() = default;
    // Appends the rows of the next page (the first one when `primeira`), about `tamanho` of them,
    // to `ds` with AdicionarLinhaCarregada; answers whether rows are left after them.
    virtual bool GerarPagina(TnClientDataSet& ds, int tamanho, bool primeira) = 0;
    // Rows and the sum of a field over the whole selection.
    virtual qint64 ContarLinhas() = 0;
    virtual Decimal SomarCampo(const QString& campo) = 0;
};

// delta: the client dataset with its fields reading the row being applied (OldValue gives
// the value before the change).
using TBeforeUpdateRecordEvent =
    std::function<void(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind kind, bool& applied)>;
using TAfterUpdateRecordEvent = std::function<void(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind kind)>;
using TUpdateErrorEvent = std::function<void(TnDataSetProvider* sender, TnClientDataSet* delta,
                                             const EDatabaseError& e, TUpdateKind kind, TUpdateAction& response)>;
using TReconcileErrorEvent =
    std::function<void(TnClientDataSet* ds, const EDatabaseError& e, TUpdateKind kind, TReconcileAction& action)>;
using TGetTableNameEvent = std::function<void(TnDataSetProvider* sender, QString& tableName)>;
using TProviderNotifyEvent = std::function<void(TnDataSetProvider* sender)>;

class TnDataSetProvider : public TnProvedorDados
{
public:
    explicit TnDataSetProvider(TnSQLDataSet* dataSet = nullptr) : m_sql(dataSet) {}

    QString Name;
    void SetDataSet(TnSQLDataSet* ds) { m_sql = ds; }
    TnSQLDataSet* DataSet() const { return m_sql; }

    // Table written by apply: OnGetTableName, else TableName, else the SELECT's table.
    QString TableName;
    // Key fields "A;B" locating rows; empty = the fields flagged pfInKey.
    QString ChavePrimaria;
    TUpdateMode UpdateMode = upWhereKeyOnly;
    // 0 = all rows at open; 1/2 = rows on demand (open empty, FetchRegistros).
    int ModoFetch = 0;
    // 0 = open without rows (headless writers); -1 = all.
    int PacketRecords = -1;
    // Rows per page of a paged selection; 0 = the whole selection at once. A register that opens
    // with its rows opens on the first page.
    int TamanhoPagina = 0;
    // Page of the registers and queries whose selection can outgrow a screen.
    static constexpr int PaginaPadrao = 1000;
    // The update hooks do nothing for new rows: consecutive inserts with the same filled columns
    // go several to a statement, without the hooks (a statement refused is undone and its rows
    // written one by one as any other, hooks and errors as usual).
    bool InsercoesEmGrupo = false;

    TGetTableNameEvent OnGetTableName;
    TBeforeUpdateRecordEvent BeforeUpdateRecord;
    TAfterUpdateRecordEvent AfterUpdateRecord;
    TUpdateErrorEvent OnUpdateError;
    TProviderNotifyEvent BeforeApplyUpdates;
    TProviderNotifyEvent AfterApplyUpdates;
    // Called for each row that failed, after the apply; the default raises the error.
    TReconcileErrorEvent OnReconcileError = DoReconcileError;

    // Host default reconcile handling: raises the row's error.
    static void DoReconcileError(TnClientDataSet* ds, const EDatabaseError& e, TUpdateKind kind,
                                 TReconcileAction& action);

    // TnProvedorDados
    void Carregar(TnClientDataSet& ds, const QString& filtro, bool manterLinhas) override;
    // Applies the change log; answers the number of errors. Rolls the whole apply back
    // when the errors pass maxErrors (-1 = no limit); merges the applied rows.
    int ApplyUpdates(TnClientDataSet& ds, int maxErrors) override;
    // Re-reads the current row from the database by its key.
    void RefreshRecord(TnClientDataSet& ds) override;

    // ---- paged selection: pages by the result's order (the command's ORDER BY, or the one given
    // to OrdenarPaginas, completed by the key), each page the rows after the last one loaded
    // Drops the rows and loads the first page of the rows of `filtro` (SQL built by code).
    void AbrirPaginas(TnClientDataSet& ds, const QString& filtro);
    // Appends the next page; false when no row was left.
    bool ProximaPagina(TnClientDataSet& ds);
    bool TemMaisPaginas() const { return m_pagina.ativa && !m_pagina.fim; }
    bool Paginado() const { return m_pagina.ativa; }
    // Orders the paged selection by `campos` ("A;B"; those in `desc` descending) and loads its
    // first page again.
    void OrdenarPaginas(TnClientDataSet& ds, const QString& campos, const QStringList& desc = {});
    // Filters the paged selection by `filtro` beside the one it was opened with (its ":name"
    // marks bound to `valores`) and loads its first page again.
    void FiltrarPaginas(TnClientDataSet& ds, const QString& filtro, const QVariantMap& valores = {});
    QString FiltroPaginas() const { return m_pagina.filtroExtra; }
    const QVariantMap& ValoresFiltroPaginas() const { return m_pagina.valoresExtra; }
    // Rows and the sum of a field over the whole selection (the paged one, else the command's),
    // asked of the database.
    qint64 ContarRegistros(TnClientDataSet& ds);
    Decimal SomarCampo(TnClientDataSet& ds, const QString& campo);
    // Walks the whole selection of `filtro` page by page, each page in place of the last, `porPagina`
    // after each; the dataset ends on the last page.
    void PercorrerPaginas(TnClientDataSet& ds, const QString& filtro, const std::function<void()>& porPagina);
    // Pages made by `gerador` (not owned; null: read from the SQL dataset). Such a selection is
    // neither sorted nor filtered by the database.
    void SetGeradorPaginas(TnGeradorPaginas* gerador) { m_gerador = gerador; }
    bool PaginasGeradas() const { return m_gerador != nullptr; }

    // Text of the last update error ("" when the last apply had none).
    const QString& LastError() const { return m_ultimoErro; }
    int ErrorCount() const { return m_erros; }
    // Inside the update hooks: changes the value written for a field of the current row.
    void SetNewValue(const QString& campo, const QVariant& valor);

    // Resolved table name and key fields of a dataset (what apply uses).
    QString Tabela(TnClientDataSet& ds);
    QStringList CamposChave(TnClientDataSet& ds) const;
    // Whether apply writes the field to a column of the dataset's table (false without a table).
    bool GravaColuna(TnClientDataSet& ds, const TField& f);

private:
    TnDMConexao& Conexao() const;
    void AplicarRegistro(TnClientDataSet& ds, nhdata::Registro* r, TUpdateKind kind, const QString& tabela,
                         const QStringList& chave);
    void PrepararGravaveis(TnClientDataSet& ds, const QSet<QString>& colunas);
    QByteArray Preenchidos(const nhdata::Registro* r) const;
    size_t InserirGrupo(TnClientDataSet& ds, const std::vector<nhdata::Registro*>& delta, size_t inicio,
                        const QString& tabela, size_t& grupo);
    const QSet<QString>& ColunasDaTabela(const QString& tabela);

    struct Pagina
    {
        bool ativa = false;
        bool fim = false;
        bool pedida = false;             // the next Carregar reads a page
        bool substituir = false;         // each page in place of the last (PercorrerPaginas)
        QString filtro;                  // the selection's condition
        QString filtroExtra;             // FiltrarPaginas
        QVariantMap valoresExtra;        // and its bound values
        QStringList campos, desc;        // order
        QStringList campoOrdem, descOrdem;   // OrdenarPaginas (empty: the command's order)
        QVariantList ultimos;            // order values of the last row read (empty: first page)
        bool gerada = false;             // a page of the generator was made
        int porChaves = -1;              // an order of the user's read by its keys first (-1: not asked)
    };
    void CarregarPagina(TnClientDataSet& ds);
    void LerPaginaPorChaves(TnClientDataSet& ds, const QString& condicao, const QVariantMap& params, const QString& ordem,
                            bool manter, const std::function<bool(const std::vector<QVariant>&)>& repetido);
    Decimal SomarNoBanco(const TField& campo);
    std::unique_ptr<TnSQLCursor> AbrirAgregadoSelecao(const QString& colunas);
    qint64 ContarBase();   // m_contagemBase, asked once
    void ResolverOrdem(TnClientDataSet& ds);
    QString CondicaoSelecao() const;
    // `emPassos`: the rows after the last one as index ranges read one after the other when it can.
    QString CondicaoPagina(QVariantMap& params, bool emPassos) const;
    void RecomecarPaginas(TnClientDataSet& ds);
    std::function<bool(const std::vector<QVariant>&)> SemRepetidos(TnClientDataSet& ds, QSet<QString>& existentes) const;

    TnSQLDataSet* m_sql;
    TnGeradorPaginas* m_gerador = nullptr;
    Pagina m_pagina;
    // the selection's count and sums, asked once until it starts again or an apply writes
    qint64 m_contagem = -1;
    qint64 m_contagemBase = -1;   // rows of the selection without FiltrarPaginas' filter
    QHash<QString, Decimal> m_somas;
    QStringList m_dsChave;   // key fields and required order fields of the page being read
    QSet<QString> m_naoNulos;
    QString m_ultimoErro;
    int m_erros = 0;
    TnClientDataSet* m_dsAtual = nullptr;
    nhdata::Registro* m_regAtual = nullptr;
    QHash<QString, QSet<QString>> m_colunas;   // table -> its columns (upper case)
    // inserts of the running apply: written fields and one text per set of filled ones (and group size)
    std::vector<const TField*> m_gravaveis;
    const TnClientDataSet* m_gravaveisDe = nullptr;
    QHash<QByteArray, QString> m_inserts;
};

namespace Nutildata {
// Columns (upper case) of a table of the connection.
QSet<QString> ColunasDaTabela(TnDMConexao& con, const QString& tabela);
// Whether a field stands for a column that its dataset's provider writes. Amounts keep the money
// range there; a result held only in memory takes any Decimal.
bool ColunaGravada(const TField& f);
// Field description of a result column (type, size or scale).
TFieldDef DefinicaoDaColuna(const ColunaInfo& c);
// Sum of a field and count of the rows of a dataset's selection: for a paged one not all read,
// from the database plus the changes not yet applied; else over the rows held (visible ones).
Decimal SomaSelecao(TnClientDataSet& ds, const QString& campo);
qint64 ContagemSelecao(TnClientDataSet& ds);
// Whether SomaSelecao and ContagemSelecao ask the database (a paged selection not all read).
bool SelecaoContadaNoBanco(TnClientDataSet& ds);
// A paged selection not all read is sorted by the database (its first page read again in the
// order of `campo`); false leaves the sort to the rows held.
bool OrdenarSelecao(TnClientDataSet& ds, const QString& campo, bool descendente = false);
// A paged selection not all read, or one the database filters already, is filtered by the
// database: `condicao` (SQL built by code, its values bound from `valores`; empty drops the
// filter) and its first page read again; false leaves the filter to the rows held.
bool FiltrarSelecao(TnClientDataSet& ds, const QString& condicao, const QVariantMap& valores);
// Whether FiltrarSelecao would filter `ds` in the database (each new filter then reads a page).
bool SelecaoFiltradaNoBanco(TnClientDataSet& ds);
// Condition on a field's column matching the text a user typed, as a filter box matches the
// field's shown text: anywhere or at the start (`inicio`), accents and case ignored; the text
// is bound as `nome`, taken as typed. Empty when the field shows something else than its
// column's text (formats, item lists, computed or fetched values).
QString CondicaoTexto(TnClientDataSet& ds, const TField& f, const QString& texto, bool inicio, const QString& nome,
                      QVariantMap& valores);
// Reads a cursor into a dataset: fields when it has none, rows appended without log.
// `aceitar` (optional) decides on each converted row; the columns `origem` hooks are fetched
// through its OnGetFieldData.
void LerCursor(TnClientDataSet& ds, TnSQLCursor& cursor, bool manterLinhas,
               const std::function<bool(const std::vector<QVariant>&)>& aceitar = {},
               const TnSQLDataSet* origem = nullptr);
} // namespace Nutildata
