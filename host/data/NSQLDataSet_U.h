// SQL dataset of a register or a query: command text with named parameters, the
// connection it runs on, and the reading of the SELECT's table and ORDER BY fields.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class TnDMConexao;
class TnSQLCursor;

// One named parameter (":pCodigoEmpresa" is named "pCodigoEmpresa").
class TParam
{
public:
    explicit TParam(QString nome) : Name(std::move(nome)) {}
    QString Name;
    QVariant Value;
    void SetValue(const QVariant& v) { Value = v; }
    void SetAsString(const QString& v) { Value = v; }
    void SetAsInteger(qint64 v) { Value = QVariant(qlonglong(v)); }
    void SetAsDate(const QDate& v) { Value = v.isValid() ? QVariant(v) : QVariant(); }
    void Clear() { Value = QVariant(); }
    QString AsString() const { return Value.toString(); }
    qint64 AsInteger() const { return Value.toLongLong(); }
    bool IsNull() const { return !Value.isValid() || Value.isNull(); }
};

class TParams
{
public:
    int Count() const { return int(m_params.size()); }
    TParam& operator[](int i) { return *m_params.at(size_t(i)); }
    TParam* FindParam(const QString& nome) const;
    // Throws Exception "Parâmetro X não encontrado" when absent.
    TParam& ParamByName(const QString& nome) const;
    // Keeps the values of parameters that stay, drops the others, adds the new ones.
    void Definir(const QStringList& nomes);
    QVariantMap Valores() const;
    QStringList Nomes() const;

private:
    std::vector<std::unique_ptr<TParam>> m_params;
};

// Fetch of one column of a row into its field: `valor` is what the row holds and may be
// replaced; `coluna` reads the row's other columns by name. Answering false fetches no value.
using TGetFieldDataEvent =
    std::function<bool(const QString& campo, QVariant& valor, const std::function<QVariant(const QString&)>& coluna)>;

class TnSQLDataSet
{
public:
    // No connection: the session's host connection at the time of each run.
    explicit TnSQLDataSet(TnDMConexao* conexao = nullptr) : m_conexao(conexao) {}

    QString CommandText() const { return m_comando; }
    // Sets the text; the parameters are taken from its ":name" marks.
    void SetCommandText(const QString& sql);
    // Sets the text and, beside it, `agregados`: the same rows with the same parameters written
    // as the engine counts and sums them best (read by AbrirAgregado; pages by the text).
    void SetCommandText(const QString& sql, const QString& agregados);
    TParams& Params() { return m_params; }
    TParam& ParamByName(const QString& nome) const { return m_params.ParamByName(nome); }
    void SetConexao(TnDMConexao* c) { m_conexao = c; }
    TnDMConexao& Conexao() const;

    // Runs the command, restricted by `filtro` (SQL condition built by code) when given;
    // `semLinhas` keeps only the column description (on-demand datasets).
    std::unique_ptr<TnSQLCursor> Abrir(const QString& filtro = QString(), bool semLinhas = false,
                                       const QVariantMap& paramsFiltro = {}) const;

    // Runs "select `colunas` from (command without its ORDER BY) where `filtro` order by `ordem`
    // limit `limite`" (a page, a count or a sum of the result; empty parts left out).
    std::unique_ptr<TnSQLCursor> AbrirSobre(const QString& colunas, const QString& filtro,
                                            const QVariantMap& paramsFiltro = {}, const QString& ordem = {},
                                            int limite = 0) const;
    // Runs "select `colunas` from (the aggregates' form, else the command) where `filtro` order by
    // `ordem` limit `limite`" (a count or a sum of the result, or the keys of a page: narrow
    // columns the engine may read from an index alone; empty parts left out).
    std::unique_ptr<TnSQLCursor> AbrirAgregado(const QString& colunas, const QString& filtro,
                                               const QVariantMap& paramsFiltro = {}, const QString& ordem = {},
                                               int limite = 0) const;
    // Whether SQLite reads AbrirAgregado's statement from indexes alone, without the tables' rows
    // (its query plan); true on PostgreSQL, whose sort reads the rows either way.
    bool AgregadoSoDeIndices(const QString& colunas, const QString& filtro, const QVariantMap& paramsFiltro = {},
                             const QString& ordem = {}, int limite = 0) const;
    // The text without its top-level ORDER BY (unchanged when a LIMIT or OFFSET follows it).
    static QString SemOrderBy(const QString& sql);
    // Whether the result can be read in pages by its order: no top-level LIMIT, OFFSET or set
    // operation.
    static bool Paginavel(const QString& sql);

    // First table of the top-level FROM ("LCTOCTB" of "select ... from LCTOCTB t_t ...").
    QString TabelaDoSelect() const { return TabelaDoSelect(m_comando); }
    static QString TabelaDoSelect(const QString& sql);
    // Columns of the top-level ORDER BY, resolved against `colunas` (names or positions);
    // descending ones also in `desc`. Stops at the first item that is not a column.
    static QStringList CamposOrderBy(const QString& sql, const QStringList& colunas, QStringList* desc = nullptr);

    // The columns (names without regard to case) whose fetch into a dataset, at open, refresh,
    // on-demand fetch or re-read of a row, goes through `evento`.
    void SetOnGetFieldData(const QStringList& campos, TGetFieldDataEvent evento)
    {
        m_camposGetFieldData = campos;
        m_getFieldData = std::move(evento);
    }
    const QStringList& CamposGetFieldData() const { return m_camposGetFieldData; }
    const TGetFieldDataEvent& OnGetFieldData() const { return m_getFieldData; }

private:
    std::unique_ptr<TnSQLCursor> AbrirSobreComando(const QString& comando, const QString& colunas, const QString& filtro,
                                                   const QVariantMap& paramsFiltro, const QString& ordem, int limite) const;
    QString TextoSobre(const QString& comando, const QString& colunas, const QString& filtro, const QString& ordem,
                       int limite) const;
    QVariantMap Valores(const QVariantMap& paramsFiltro) const;

    QString m_comando;
    QString m_agregados;
    QStringList m_camposGetFieldData;
    TGetFieldDataEvent m_getFieldData;
    TParams m_params;
    TnDMConexao* m_conexao;
};
