// Raw SQL utilities on the host connection: direct execution, single values, existence,
// one-column updates, next/vacant codes, "exactly this row" updates and the Portuguese
// translation of database errors. Conditions are code-built SQL with bound parameters.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class EDatabaseError;

namespace Nutildb {

// Runs one statement on the host connection (inside its open transaction, if any); rows affected.
int ExecutarSQLDireto(const QString& sql, const QVariantMap& params = {});
int ExecutarSQLDireto(TnDMConexao& con, const QString& sql, const QVariantMap& params = {});

// Human (Portuguese) text for a database error message or a classified error.
QString TraduzirErroBD(const QString& mensagem);
QString TraduzirErroBD(const EDatabaseError& erro);

// Builds "select <campos> from <tabela> [where <condicao>]" limited to one row.
// Identifiers come from code only: a table or field that is not a plain name is refused.
// `campos` is a list separated by ";" or ",".
QVariant PegarValorCampo(const QString& tabela, const QString& campos, const QString& condicao,
                         const QVariantMap& params = {});
QVariant PegarValorCampo(TnDMConexao& con, const QString& tabela, const QString& campos,
                         const QString& condicao, const QVariantMap& params = {});
// Out-parameter form: true when a non-null value (or a row of several fields) was found.
bool PegarValorCampo(const QString& tabela, const QString& campos, QVariant& valores,
                     const QString& condicao, const QVariantMap& params = {});

bool PegarTemRegistro(const QString& tabela, const QString& coluna, const QString& condicao,
                      const QVariantMap& params = {});
bool PegarTemRegistro(TnDMConexao& con, const QString& tabela, const QString& coluna,
                      const QString& condicao, const QVariantMap& params = {});

// update <tabela> set <coluna> = :valor where <condicao>; rows affected.
int UpDateValorCampo(const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariant& valor, const QVariantMap& params = {});
int UpDateValorCampo(TnDMConexao& con, const QString& tabela, const QString& coluna,
                     const QString& condicao, const QVariant& valor, const QVariantMap& params = {});

// Runs an UPDATE/DELETE that must touch exactly one row; zero rows raise EDatabaseError
// of kind 3 (not found or changed by someone else).
void ExecutarNaLinha(TnDMConexao& con, const QString& sql, const QVariantMap& params,
                     const QString& tabela = QString());

// Whether a table exists in the connection's database (case-insensitive).
bool ExisteTabela(TnDMConexao& con, const QString& tabela);

// LIKE patterns that take a text literally, for "like :p escape '\\'" on both engines:
// "\", "%" and "_" escaped by "\". PrefixoLike adds the trailing "%" (rows starting with it).
QString EscaparLike(const QString& texto);
QString PrefixoLike(const QString& texto);

// Whether `nome` is a plain SQL identifier (letters, digits, "_", one optional "." qualifier).
bool IdentificadorValido(const QString& nome);
// Throws Exception when `nome` is not a plain SQL identifier.
void ValidarIdentificador(const QString& nome);

// A condition from code without its leading "where" / "and".
QString SemPrefixoCondicao(const QString& condicao);

} // namespace Nutildb

// Highest matching code + step (min when none), refused past max. Codes outside
// [min, max] are not considered.
qint64 PegarProximoCodigo(const QString& tabela, const QString& coluna, const QString& condicao,
                          qint64 minimo = 1, std::optional<qint64> maximo = std::nullopt,
                          qint64 passo = 1, const QVariantMap& params = {});
qint64 PegarProximoCodigo(TnDMConexao& con, const QString& tabela, const QString& coluna,
                          const QString& condicao, qint64 minimo = 1,
                          std::optional<qint64> maximo = std::nullopt, qint64 passo = 1,
                          const QVariantMap& params = {});
// Next free integer code of the whole table (no condition), from 1.
qint64 PegarProximoCodigoInt(const QString& tabela, const QString& coluna);
// Next code as PegarProximoCodigo, without drawing or reserving anything (same rule).
qint64 PegarProximoCodigoSomente(const QString& tabela, const QString& coluna, const QString& condicao,
                                 const QVariantMap& params = {});

// Next-code generator over a table, column, filter and bounds.
class TnProximoCodigo
{
public:
    TnProximoCodigo(QString tabela, QString coluna, QString filtro = QString(), qint64 minimo = 1,
                    std::optional<qint64> maximo = std::nullopt, QVariantMap params = {});
    qint64 GetProximoCodigo(TnDMConexao& con) const;
    qint64 GetProximoCodigo() const;

private:
    QString m_tabela, m_coluna, m_filtro;
    qint64 m_minimo;
    std::optional<qint64> m_maximo;
    QVariantMap m_params;
};

// First code from min up that no matching row uses; refused past max.
qint64 PegarCodigoVago(const QString& tabela, const QString& coluna, const QString& condicao,
                       qint64 minimo = 1, std::optional<qint64> maximo = std::nullopt,
                       const QVariantMap& params = {});
qint64 PegarCodigoVago(TnDMConexao& con, const QString& tabela, const QString& coluna,
                       const QString& condicao, qint64 minimo = 1,
                       std::optional<qint64> maximo = std::nullopt, const QVariantMap& params = {});
