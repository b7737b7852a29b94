// Test plug-in A: two units, one class each, plus a class B also claims.
#include "host/framework/Nutilpacote_U.h"

namespace {
class TTesteDMPacoteA : public TnDM
{
};
class TTesteDMComum : public TnDM
{
};

TnBiblioteca& Biblioteca()
{
    static TnBiblioteca b = [] {
        TnBiblioteca x(QStringLiteral("VornTestePacoteA"));
        x.Classe<TTesteDMPacoteA>(QStringLiteral("TesteDMPacoteA_U"));
        x.Classe<TTesteDMComum>(QStringLiteral("TesteDMComum_U"));
        return x;
    }();
    return b;
}
} // namespace

VORN_PACOTE(Biblioteca)
