// Creating or upgrading a database for the programs: every registered migration, the first
// administrator "admin" (password from the caller, never stored in the clear) and, when
// asked, the demo data hooks.
#pragma once

#include <QString>
#include <functional>

class TnDMConexao;

namespace Ninicializacao {

struct TnResultadoInicializacao
{
    int migracoes = 0;          // migrations applied now
    bool administradorCriado = false;
    bool demonstracao = false;
};

// A user with the administrator right, both written in one transaction (so no half-made
// administrator is left behind); answers its code.
int CriarAdministrador(TnDMConexao& con, const QString& login, const QString& senha);

// `pedirSenha` is called only when the database has no user yet; an empty password is refused.
TnResultadoInicializacao PrepararBanco(TnDMConexao& con, bool demo, const std::function<QString()>& pedirSenha);

} // namespace Ninicializacao
