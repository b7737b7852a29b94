// Test plug-in B: registers its own class, then a class name plug-in A already holds.
#include "host/framework/Nutilpacote_U.h"

namespace {
class TTesteDMPacoteB : public TnDM
{
};
class TTesteDMComumB : public TnDM
{
};

TnBiblioteca& Biblioteca()
{
    static TnBiblioteca b = [] {
        TnBiblioteca x(QStringLiteral("VornTestePacoteB"));
        x.Classe<TTesteDMPacoteB>(QStringLiteral("TesteDMPacoteB_U"));
        x.Classe<TTesteDMComumB>(QStringLiteral("TesteDMComum_U"), QStringLiteral("TTesteDMComum"));
        return x;
    }();
    return b;
}
} // namespace

VORN_PACOTE(Biblioteca)
