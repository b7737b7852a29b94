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

TnResultadoInicializacao PrepararBanco(TnDMConexao& con, bool demo, const std::function<QString()>& pedirSenha)
{
    Nhostschema::Carregar();
    TnResultadoInicializacao r;
    r.migracoes = Migracoes::Aplicar(con);
    const int usuarios = Nutildb::PegarValorCampo(con, QStringLiteral("USUARIO"), QStringLiteral("COUNT(*)"), QString()).toInt();
    if (usuarios == 0) {
        const QString senha = pedirSenha ? pedirSenha() : QString();
        if (senha.isEmpty())
            throw Exception(QStringLiteral("A senha do administrador não pode ser vazia."));
        // the user and its right stand or fall together
        GuardaTransacao t(con);
        const int codigo = Nusuario::CriarUsuario(con, QStringLiteral("admin"), QStringLiteral("Administrador"), senha);
        TnArmazemDireitosBanco(&con).Conceder(codigo, QString::fromLatin1(DireitoAdministrador));
        t.Commit();
        r.administradorCriado = true;
    }
    if (demo) {
        Demo::Executar(con);
        r.demonstracao = true;
    }
    return r;
}

} // namespace Ninicializacao
