// Internal: a SQLite refusal worded for the user, with the failures of the database file itself
// (read-only, not a database, damaged, not openable) naming the file.
#pragma once

#include "host/core/Excecoes.h"

#include <QString>

struct sqlite3;

// The classified error of a refusal on the handle `db` (the engine's text `texto`, extended code
// `ext`); a failure of the file says which file, the engine's text going to the debug log.
EDatabaseError ErroSQLiteDoArquivo(sqlite3* db, const QString& texto, int ext, const QString& codigo);

// The Portuguese text of a failure of the database file `arquivo` with code `ext`; empty for any
// other failure.
QString TextoErroArquivoSQLite(int ext, const QString& arquivo);
