// Work-area process, its menu and page texts.
#include "host/framework/NDMPowerParamAreaTrabalho_U.h"

#include "host/framework/NAction_U.h"
#include "host/framework/Nutilarquivo_U.h"

namespace {
const char* const kSitePadrao = "https://ajuda.vorn.com.br";
}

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

TnItemMenu* TnMenu::Grupo(const QString& caption)
{
    const QString chave = Nutilaction::ChaveCategoria(caption);
    for (TnItemMenu& g : m_grupos)
        if (Nutilaction::ChaveCategoria(g.caption) == chave)
            return &g;
    return nullptr;
}

TnItemMenu& TnMenu::GrupoOuNovo(const QString& caption)
{
    if (TnItemMenu* g = Grupo(caption))
        return *g;
    Add(caption);
    return m_grupos.back();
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

QString TnDMPowerParamAreaTrabalho::GetTituloArea()
{
    if (TnAction* a = Nutilaction::AcoesMenu().Find(QStringLiteral("act") + ClassName()))
        return a->Caption;
    return Menu.caption.isEmpty() ? ClassName() : Menu.caption;
}

QString TnDMPowerParamAreaTrabalho::GetLinkAjuda() { return SiteAjuda(); }

void TnDMPowerParamAreaTrabalho::CarregarDetalhe(const QString&) { MontarMenu(); }

void TnDMPowerParamAreaTrabalho::MontarMenu()
{
    m_menu.Limpar();
    CreateMenuItems(m_menu);
}

QString TnDMPowerParamAreaTrabalho::SiteAjuda()
{
    QString site = Nutilarquivo::CriarINIPrograma()->value(QStringLiteral("Ajuda/Site"), QString::fromLatin1(kSitePadrao))
                       .toString()
                       .trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}
