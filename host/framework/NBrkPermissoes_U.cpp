// Rights of the tax-calendar module: a replaceable stand-in.
#include "host/framework/NBrkPermissoes_U.h"

namespace {
TnBrkPermissoes::TnGerador& Gerador()
{
    static TnBrkPermissoes::TnGerador g;
    return g;
}
} // namespace

void TnBrkPermissoes::nBrkDoGerarPrincAction(TnActionList& lista)
{
    if (Gerador())
        Gerador()(lista);
}

void TnBrkPermissoes::SetGerador(TnGerador gerador) { Gerador() = std::move(gerador); }
