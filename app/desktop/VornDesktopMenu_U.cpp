// Stand-in menu and splash of the desktop program.
#include "VornDesktopMenu_U.h"

QStringList TVornDesktopSplash::GetListaSplashItens()
{
    return QStringLiteral("Contabilidade;Controle Fiscal;Financeiro;Arquivos Magnéticos;Folha de Pagamento")
        .split(QLatin1Char(';'));
}

TVornDesktopMenu::TVornDesktopMenu()
{
    setObjectName(QStringLiteral("VornSMenu"));
}
