// Loading of the report library on demand.
#include "host/framework/NBibliotecaRelatorio_U.h"

#include "host/core/Excecoes.h"

#include <dlfcn.h>

namespace Nutilrelatorio {

const TnEntradaRelatorio& EntradaRelatorio()
{
    static const TnEntradaRelatorio* entrada = nullptr;
    if (entrada)
        return *entrada;
    // by name: the run path names the library folder; the library stays loaded
    void* lib = dlopen(kBibliotecaRelatorio, RTLD_NOW);
    using Entrada = const TnEntradaRelatorio* (*)();
    const auto funcao = lib ? reinterpret_cast<Entrada>(dlsym(lib, kNomeEntradaRelatorio)) : nullptr;
    if (!funcao) {
        const char* erro = dlerror();
        throw Exception(QStringLiteral("Não foi possível carregar a biblioteca de relatórios %1: %2")
                            .arg(QString::fromLatin1(kBibliotecaRelatorio), QString::fromLocal8Bit(erro ? erro : "")));
    }
    entrada = funcao();
    return *entrada;
}

void GravarArquivo(TnPedidoRelatorio& pedido, const QString& arquivo)
{
    EntradaRelatorio().CriarServicoArquivo(arquivo)->Imprimir(pedido);
}

} // namespace Nutilrelatorio
