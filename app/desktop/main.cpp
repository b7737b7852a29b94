// The desktop program `vorn`: hands the run to the host with the title, splash and menu.
#include "VornDesktopMenu_U.h"

#include "host/ui/Nutilprojeto_U.h"

namespace {
TnFrmMenu* gMenuPrincipal = nullptr;
}

int main(int argc, char** argv)
{
    Nutilprojeto::SetArgumentos(argc, argv);
    return Nutilprojeto::ExecutarProjeto(QStringLiteral("CTB - Orvane"), Nutilprojeto::ClasseSplash<TVornDesktopSplash>(),
                                         Nutilprojeto::ClasseMenu<TVornDesktopMenu>(), &gMenuPrincipal, nullptr);
}
