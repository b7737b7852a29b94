// Database creation and upgrade for the programs.
#include "host/framework/Ninicializacao_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Migracoes_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDemo_U.h"
#include "host/schema/HostSchema_U.h"
#include "host/schema/Nusuario_U.h"

namespace Ninicializacao {

// Brings a database to a usable state. PrepararBanco loads the schema, then applies the
// migrations, because the user count that follows reads a table they must have made, and the demo
// hooks run last. CriarAdministrador is called when that count is zero, and its transaction joins
// the new user to the grant of the right.
int CriarAdministrador(TnDMConexao& con, const QString& login, const QString& senha)
{
    GuardaTransacao t(con);
    const int codigo = Nusuario::CriarUsuario(con, login, QStringLiteral("Administrador"), senha);
    TnArmazemDireitosBanco(&con).Conceder(codigo, QString::fromLatin1(DireitoAdministrador));
    t.Commit();
    return codigo;
}

TnResultadoInicializacao PrepararBanco(TnDMConexao& con, bool demo, const std::function<QString()>& pedirSenha)
{
    Nhostschema::Carregar();
    TnResultadoInicializacao r;
    r.migracoes = Migracoes::Aplicar(con);
    const int usuarios = Nutildb::PegarValorCampo(con, QStringLiteral("USUARIO"), QStringLiteral("COUNT(*)"), QString()).toInt();
    if (usuarios == 0) {
        const QString senha = pedirSenha ? pedirSenha() : QString();
        // A missing callback counts as an empty password, so a caller that passes none can prepare
        // just a database that already has users.
        if (senha.isEmpty())
            throw Exception(QStringLiteral("A senha do administrador não pode ser vazia."));
        CriarAdministrador(con, QStringLiteral("admin"), senha);
        r.administradorCriado = true;
    }
    if (demo) {
        Demo::Executar(con);
        r.demonstracao = true;
    }
    return r;
}

} // namespace Ninicializacao
