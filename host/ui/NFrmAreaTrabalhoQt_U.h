// Page of a work area in the main window: title, picture, description, help link and the
// area's menu as bands of buttons in the area's colour; an entry opens its class by name
// through the main window, or prints its report template.
#pragma once

#include <QWidget>

class TnDMPowerParamAreaTrabalho;
class TnFrmMenu;
struct TnItemMenu;

class TnFrmAreaTrabalho : public QWidget
{
public:
    // `area` stays owned by the registry; the page only reads it while it is built.
    TnFrmAreaTrabalho(TnDMPowerParamAreaTrabalho* area, TnFrmMenu* menu, QWidget* parent = nullptr);

    // Chooses an entry as its button does.
    static void Escolher(const TnItemMenu& item, TnFrmMenu* menu);

private:
    QWidget* MontarCabecalho(TnDMPowerParamAreaTrabalho* area);
    QWidget* MontarMenu(TnDMPowerParamAreaTrabalho* area);
    TnFrmMenu* m_menu;
};
