// Users of the system: creation and password check. Passwords are kept only as
// PBKDF2-SHA256 (600,000 iterations) with a random salt per user; a hash of fewer iterations
// is derived again at the user's next successful log-in.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QString>

namespace Nusuario {

constexpr int IteracoesPbkdf2 = 600000;

// Creates an active user; answers its code. Refuses an empty login or password and a
// login already in use (Exception).
int CriarUsuario(const QString& login, const QString& nome, const QString& senha);
int CriarUsuario(TnDMConexao& con, const QString& login, const QString& nome, const QString& senha);
// Replaces a user's password.
void TrocarSenha(TnDMConexao& con, const QString& login, const QString& senha);
// True when the login exists, is active and the password matches (an older hash is upgraded).
bool VerificarSenha(const QString& login, const QString& senha);
bool VerificarSenha(TnDMConexao& con, const QString& login, const QString& senha);
// Code of an active login, 0 when none.
int CodigoUsuario(TnDMConexao& con, const QString& login);

} // namespace Nusuario
