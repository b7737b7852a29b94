// Work-area process: a menu of groups and entries (TnMenu) naming classes or report
// templates; by default the actions whose ClasseAreaTrabalho is the area's class.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <vector>

struct TnItemMenu
{
    QString caption;
    QString classe;
    QString texto;
    std::vector<TnItemMenu> itens;   // entries of a group
};

class TnMenu
{
public:
    // Appends a group; chained.
    TnMenu& Add(const QString& caption, const QString& classe = QString(), const QString& texto = QString());
    // Appends an entry to the last group (a group is made when there is none); chained.
    TnMenu& AddItem(const QString& caption, const QString& classe = QString(), const QString& texto = QString());
    const std::vector<TnItemMenu>& Grupos() const { return m_grupos; }
    void Limpar() { m_grupos.clear(); }

private:
    std::vector<TnItemMenu> m_grupos;
};

class TnDMPowerParamAreaTrabalho : public TnDMPowerParam
{
public:
    // Default: one group per category of the menu actions that name this area.
    virtual void CreateMenuItems(TnMenu& menu);
    TnMenu& MenuArea() { return m_menu; }
    // Rebuilds the area's menu.
    void MontarMenu();

private:
    TnMenu m_menu;
};
