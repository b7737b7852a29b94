// Manager of the small-business product's database: each establishment keeps its cash and
// financial movements in a database of its own, whose place (an SQLite file or a PostgreSQL
// conninfo, never a password) is set per branch in CFGESTABWZT.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QString>
#include <memory>
#include <optional>

class TnGerenteWZT
{
public:
    // Forgets the establishment and closes its connection.
    void Limpar();
    int GetCodigoEmpresa() const { return m_empresa; }
    void SetCodigoEmpresa(int v);
    int GetCodigoEstab() const { return m_estab; }
    void SetCodigoEstab(int v);
    const QString& GetINSCRFEDERAL() const { return m_inscricao; }
    void SetINSCRFEDERAL(const QString& v) { m_inscricao = v; }

    // The product's database of the establishment, opened on the first call. Exception when the
    // branch has no connection set; EDatabaseError when it cannot be opened.
    TnDMConexao& Conn();

    // The connection set for a branch, none when there is none.
    static std::optional<ConfigConexao> ConfigConexaoEstab(int codigoEmpresa, int codigoEstab);
    // Sets (empty text: removes) the branch's connection: "sqlite:<file>", "pg:<conninfo>" or a
    // file path. A conninfo carrying a password is refused (libpq reads PGPASSWORD or .pgpass).
    static void GravarConfigConexao(int codigoEmpresa, int codigoEstab, const QString& texto);

private:
    int m_empresa = 0;
    int m_estab = 0;
    QString m_inscricao;
    std::unique_ptr<TnDMConexao> m_conexao;
};
