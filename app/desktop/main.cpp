// The accounting program `vorn`: hands the run to the host with the title, splash and menu.
#include "VornSMenu_U.h"
#include "VornSSplash_U.h"

#include "host/ui/Nutilprojeto_U.h"

namespace {
// Filled by the host with the main window while it runs.
TnFrmMenu* gMenuPrincipal = nullptr;
}

int main(int argc, char** argv)
{
    Nutilprojeto::SetArgumentos(argc, argv);
    return Nutilprojeto::ExecutarProjeto(QStringLiteral("CTB - Orvane"), Nutilprojeto::ClasseSplash<TVornSSplash>(),
                                         Nutilprojeto::ClasseMenu<TVornSMenu>(), &gMenuPrincipal, nullptr);
}
