// Address and access token of the document service.
#include "host/net/NVekAPIFuncoes_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QFile>

// Reads the service's address and access token from the settings on every call and keeps nothing
// between calls. Each method returns a non-empty, trimmed value or throws an Exception whose text
// tells the user what to configure, so callers need no empty check.
QString TnVekAPIFuncoes::GetURLBase()
{
    QString base = Nutilarquivo::CriarINIPrograma()->value(QStringLiteral("Vek/URLBase")).toString().trimmed();
    // All trailing slashes go, so a value ending in "api//" ends in "api"; one made only of
    // slashes becomes empty and is refused below.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        throw Exception(QStringLiteral(
            "Endereço do serviço de documentos não configurado: informe URLBase na seção [Vek] do Vorn.ini."));
    return base;
}

QString TnVekAPIFuncoes::GetToken()
{
    // A non-blank variable wins and the ini is not consulted.
    const QString env = qEnvironmentVariable("VORN_VEK_TOKEN").trimmed();
    if (!env.isEmpty())
        return env;
    const QString caminho = Nutilarquivo::CriarINIPrograma()->value(QStringLiteral("Vek/ArquivoToken")).toString().trimmed();
    if (caminho.isEmpty())
        throw Exception(QStringLiteral("Token do serviço de documentos não configurado: defina VORN_VEK_TOKEN ou "
                                       "ArquivoToken na seção [Vek] do Vorn.ini."));
    QFile f(caminho);
    if (!f.exists())
        throw Exception(QStringLiteral("Arquivo de token não encontrado: %1.").arg(caminho));
    // Checked before opening: mode 640 is refused, 600 passes.
    if (f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        throw Exception(QStringLiteral("O arquivo de token %1 pode ser lido por outros usuários: restrinja-o com chmod 600.")
                            .arg(caminho));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de token %1: %2.").arg(caminho, f.errorString()));
    // Only the first line counts; trimming drops its line break.
    const QString token = QString::fromUtf8(f.readLine()).trimmed();
    if (token.isEmpty())
        throw Exception(QStringLiteral("O arquivo de token %1 está vazio.").arg(caminho));
    return token;
}
