// Holding work area: the host's default menu of the actions keyed to it.
#include "workarea/VornDPAreaTrabalhoMoedaFuncional_U.h"

#include "workarea/VornAreasTrabalho_U.h"

namespace {
// Supplies the title, texts and image of the holding area, and declares its menu action in the
// constructor. It overrides neither CreateMenuItems nor GetMenuColor, so both the menu and its
// colour come from the base class, unlike the other two areas.
const QString kTitulo = QStringLiteral("Grupo de Empresas - Holding");
}

TVornDPAreaTrabalhoMoedaFuncional::TVornDPAreaTrabalhoMoedaFuncional()
{
    // Index 2 falls between reconciliation (0) and rural producer (5).
    VornAreasTrabalho::DeclararAcao(Menu, kTitulo, 2);
    CaptionProcesso = kTitulo;
}

QString TVornDPAreaTrabalhoMoedaFuncional::GetTituloArea() { return kTitulo; }

QString TVornDPAreaTrabalhoMoedaFuncional::GetDescricaoArea()
{
    return QStringLiteral("Nesta área de trabalho, você pode cadastrar um Plano de Contas, um Grupo Empresarial, "
                          "Relacionar Plano Padrão ou Plano Específico, configurar as demonstrações e efetuar a "
                          "Definição das Contas. Além dessas opções, também é possível realizar o cadastro de Valores "
                          "de Eliminação e Eventos Societários.");
}

QString TVornDPAreaTrabalhoMoedaFuncional::GetLinkAjuda()
{
    // The site part is asked for on each call; only the path is fixed here.
    return SiteAjuda() + QStringLiteral("/docs/contabilidade/configuracao-plano-de-contas-holding");
}

QString TVornDPAreaTrabalhoMoedaFuncional::GetImagemArea() { return QStringLiteral(":/workarea/holding.png"); }
