// Schema migrations: each library registers the DDL of its schema/ folder at load
// (see VornSchema.cmake), and the runner applies what is pending on a connection in one
// global order (migration number, then folder), recording each in NH_MIGRACAO.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QList>
#include <QString>
#include <functional>

struct Migracao
{
    int numero = 0;
    QString nome;
    QString dialeto;     // "" portable, "sqlite" or "pg": a dialect body replaces the portable one
    QString sql;
};

namespace Migracoes {

// Called by each library at start-up (generated code); registering a folder again replaces it.
// A folder where two files share a number (other than one migration's bodies for different
// dialects) is refused: it is not registered and Aplicar raises the refusal, naming both files.
void Registrar(const QString& pasta, const QList<Migracao>& lista);
void Remover(const QString& pasta);
QStringList Pastas();
// The refusals of the folders registered so far.
QStringList Recusas();

struct Pendente
{
    QString pasta;
    int numero = 0;
    QString nome;
    QString sql;         // body for the connection's dialect
};
// Registered migrations for a dialect, in the order the runner applies them.
QList<Pendente> EmOrdem(TipoConexao tipo);

// Applies the pending migrations, each in its own transaction; answers how many ran.
// After an upgrade (one or more applied) calls Nutil::FDepoisConverter when set.
int Aplicar(TnDMConexao& con);

// SQLite: triggers rounding every NUMERIC(p,s) column to its scale on insert and update.
void CriarGatilhosArredondamento(TnDMConexao& con);

} // namespace Migracoes

namespace Nutil {
// After-conversion hook of the host: run after a data conversion (schema upgrade).
extern std::function<void()> FDepoisConverter;
} // namespace Nutil
