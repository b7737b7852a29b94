// Address translator provider, and the choice of provider by the settings.
#include "host/net/NProvedorPaginaEndereco_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/net/NHTTP_U.h"
#include "host/net/NProvedorPaginaManual_U.h"

// Supplies translator pages over HTTP and picks the provider from the ini; a failed fetch is
// logged and returned as an empty string, so callers cannot tell it from an empty page.
QString TnProvedorPaginaEndereco::Buscar(const QString& url)
{
    try {
        return CriarHTTP(QStringLiteral("text/html"))->Get(url);
    } catch (const Exception& e) {
        Nutil::LogAviso(QStringLiteral("Página do tradutor não carregada: ") + e.Message());
        return QString();
    }
}

// Reads the ini on each call. A missing or blank name gives the manual provider, and case is
// ignored; the message shows the name as configured.
std::unique_ptr<TnProvedorPagina> CriarProvedorPagina()
{
    const QString nome = Nutilarquivo::CriarINIPrograma()->value(QStringLiteral("Tradutor/Provedor")).toString().trimmed();
    const QString simples = Nutil::LimparAcentuacao(nome).toLower();
    if (simples.isEmpty() || simples == QLatin1String("manual"))
        return std::make_unique<TnProvedorPaginaManual>();
    if (simples == QLatin1String("endereco"))
        return std::make_unique<TnProvedorPaginaEndereco>();
    throw Exception(QStringLiteral("Provedor do tradutor desconhecido: %1 (use manual ou endereco).").arg(nome));
}
