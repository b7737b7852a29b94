// Memory policy of the host's processes (see Nutilmemoria_U.h).
#include "host/core/Nutilmemoria_U.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
bool Aplicar()
{
#if defined(__GLIBC__)
    return mallopt(M_MMAP_THRESHOLD, int(Nutilmemoria::kLimiteBlocoMapeado)) == 1
        && mallopt(M_TRIM_THRESHOLD, int(Nutilmemoria::kMemoriaLiberadaMantida)) == 1;
#else
    return false;
#endif
}

// when the library loads, before the program's first large block
const bool g_aplicada = Aplicar();
} // namespace

bool Nutilmemoria::Aplicada()
{
    return g_aplicada;
}
