// Folders and files that only the user running the program may read: the database file we
// create, its folder, the session's temporary folder where exports land.
#pragma once

#include <QString>

namespace Nutilpasta {

// Creates the missing folders of `pasta` with mode 0700 (folders already there are left as
// they are); raises Exception when one cannot be made.
void CriarPastaPrivada(const QString& pasta);
// When `arquivo` does not exist: its missing folders as above and the file itself, empty,
// with mode 0600. An existing file is left as it is.
void CriarArquivoPrivado(const QString& arquivo);
// A folder of this account alone: created 0700 when missing; an existing one must be a real
// folder (not a link) owned by this account, and is set to 0700. Raises Exception otherwise.
void ValidarPastaPrivada(const QString& pasta);

} // namespace Nutilpasta
