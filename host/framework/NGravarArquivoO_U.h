// A generated text (an SQL statement, a log) kept in a file of the user's temporary folder, so
// that support can read what a process ran.
#pragma once

#include <QString>

namespace Nutilarquivo {

// Writes `texto` (UTF-8) to `nome` in PegarDirTemp(), replacing it; the path written. `nome`
// must be a plain file name; a refused name or a write failure raises an Exception.
QString GravarArquivoO(const QString& nome, const QString& texto);

} // namespace Nutilarquivo
