// Loading of the report library on demand.
#include "app/cli/VornCliRelatorio_U.h"

#include "host/core/Excecoes.h"

#include <dlfcn.h>

namespace Vorncli {

const TnEntradaRelatorio& EntradaRelatorio()
{
    static const TnEntradaRelatorio* entrada = nullptr;
    if (entrada)
        return *entrada;
    // by name: the program's run path names the library folder; the library stays loaded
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

} // namespace Vorncli
