// Stand-in main menu and splash of the desktop program until the accounting shell
// provides its own: the host menu window and splash with the program's title and items.
#pragma once

#include "host/ui/NFrmMenuOrvane_U.h"
#include "host/ui/NFrmSplashOrvane_U.h"

class TVornDesktopSplash : public TnFrmSplashOrvane
{
public:
    QStringList GetListaSplashItens() override;
};

class TVornDesktopMenu : public TnFrmMenuOrvane
{
public:
    TVornDesktopMenu();
};
