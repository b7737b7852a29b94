// Work-area process and its menu.
#include "host/framework/NDMPowerParamAreaTrabalho_U.h"

#include "host/framework/NAction_U.h"

TnMenu& TnMenu::Add(const QString& caption, const QString& classe, const QString& texto)
{
    m_grupos.push_back({caption, classe, texto, {}});
    return *this;
}

TnMenu& TnMenu::AddItem(const QString& caption, const QString& classe, const QString& texto)
{
    if (m_grupos.empty())
        m_grupos.push_back({});
    m_grupos.back().itens.push_back({caption, classe, texto, {}});
    return *this;
}

void TnDMPowerParamAreaTrabalho::CreateMenuItems(TnMenu& menu)
{
    QString categoria;
    for (TnAction* a : Nutilaction::AcoesMenu().OrdenadasPorMenu()) {
        if (a->ClasseAreaTrabalho.compare(ClassName(), Qt::CaseInsensitive) != 0)
            continue;
        if (menu.Grupos().empty() || a->Category != categoria) {
            categoria = a->Category;
            menu.Add(categoria.section(QLatin1Char('\\'), -1));
        }
        menu.AddItem(a->Caption, a->Classe);
    }
}

void TnDMPowerParamAreaTrabalho::MontarMenu()
{
    m_menu.Limpar();
    CreateMenuItems(m_menu);
}
