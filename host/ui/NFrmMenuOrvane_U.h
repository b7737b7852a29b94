// The product's main-menu form: the host menu window programs derive their menu from.
#pragma once

#include "host/ui/NFrmMenu_U.h"

class TnFrmMenuOrvane : public TnFrmMenu
{
public:
    using TnFrmMenu::TnFrmMenu;
};
