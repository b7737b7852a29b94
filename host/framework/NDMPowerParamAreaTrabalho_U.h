// Work-area process: a page of the main window gathering one line of work under a title,
// with a picture, a description, a help link and a menu of groups and entries (TnMenu) that
// open classes or report templates by name; by default the actions keyed to the area's class.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include "host/framework/NEstilo_U.h"
#include <vector>

struct TnItemMenu
{
    QString caption;
    QString classe;                  // class opened by name (empty: none)
    QString texto;                   // hint shown over the entry
    std::vector<TnItemMenu> itens;   // entries of a group
    QString relatorio;               // report template printed instead of a class (empty: none)
    QString chave;                   // key of the entry (a report entry's template in upper case)
    int numero = 0;                  // tag of the entry, as a menu action's (0: none)
};

class TnMenu
{
public:
    // Appends a group; chained.
    TnMenu& Add(const QString& caption, const QString& classe = QString(), const QString& texto = QString());
    // Appends an entry to the last group (a group is made when there is none); chained.
    TnMenu& AddItem(const QString& caption, const QString& classe = QString(), const QString& texto = QString());
    const std::vector<TnItemMenu>& Grupos() const { return m_grupos; }
    std::vector<TnItemMenu>& Grupos() { return m_grupos; }
    // The group whose caption shows as `caption` ("20 Consultas" and "Consultas" alike), else nullptr.
    TnItemMenu* Grupo(const QString& caption);
    // That group, appended under `caption` when absent.
    TnItemMenu& GrupoOuNovo(const QString& caption);
    void Limpar() { m_grupos.clear(); }

private:
    std::vector<TnItemMenu> m_grupos;
};

class TnDMPowerParamAreaTrabalho : public TnDMPowerParam
{
public:
    // Default: one group per category of the menu actions that name this area.
    virtual void CreateMenuItems(TnMenu& menu);
    // Title over the page (base: the caption of the area's menu action).
    virtual QString GetTituloArea();
    // Short text under the title (base: none).
    virtual QString GetDescricaoArea() { return QString(); }
    // Address of the area's help page (base: the help site's home).
    virtual QString GetLinkAjuda();
    // Colour number (RGB) of the menu's header bands (base: the host's default).
    virtual int GetMenuColor() { return CorMenuPadrao(); }
    // Resource path of the area's picture, 550 by 500 pixels (base: none).
    virtual QString GetImagemArea() { return QString(); }
    // Loads the page's contents before it shows: rebuilds the menu.
    virtual void CarregarDetalhe(const QString& nome);

    TnMenu& MenuArea() { return m_menu; }
    // Rebuilds the area's menu.
    void MontarMenu();

    static int CorMenuPadrao() { return Nutilestilo::RGB(45, 85, 140); }
    // The help site's address, setting [Ajuda] Site of the program ini, without a final "/".
    static QString SiteAjuda();

private:
    TnMenu m_menu;
};
