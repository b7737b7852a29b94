// Bank-reconciliation work area: its own menu, not the actions keyed to it.
#include "workarea/VornDPAreaTrabalhoConciliacaoBancaria_U.h"

#include "workarea/VornAreasTrabalho_U.h"

namespace {
// Supplies the title, texts, colour, image and menu of the reconciliation area. The constructor
// declares the area's own menu action; the overrides answer with fixed values, and CreateMenuItems
// fills the menu it is given. One title constant feeds the action, the process caption and
// GetTituloArea, so they cannot drift apart.
const QString kTitulo = QStringLiteral("Conciliação Bancária");
}

TVornDPAreaTrabalhoConciliacaoBancaria::TVornDPAreaTrabalhoConciliacaoBancaria()
{
    // Position 0 puts the area ahead of the holding area (2) and the rural producer (5).
    VornAreasTrabalho::DeclararAcao(Menu, kTitulo, 0);
    CaptionProcesso = kTitulo;
}

void TVornDPAreaTrabalhoConciliacaoBancaria::CreateMenuItems(TnMenu& menu)
{
    // The base method is not called, so an action keyed to this class does not appear unless it is
    // listed here. Targets are class names in text, which the compiler does not check.
    menu.Add(QStringLiteral("Cadastros"))
        .AddItem(QStringLiteral("Conta Bancária"), QStringLiteral("TvornDMBANCOCONTA"))
        .AddItem(QStringLiteral("Relacionamento Extrato/Lançamento"), QStringLiteral("TVornDMRELACAOEXTRATOLCTO"))
        .Add(QStringLiteral("Importação Manual"), QStringLiteral("TVornDPConciliacaoBancariaManual"))
        .Add(QStringLiteral("Conferência"), QStringLiteral("TVornDPConciliacaoBancaria"))
        .Add(QStringLiteral("Configurações"), QStringLiteral("TVornDMCONFIGURACAOVAN"));
}

QString TVornDPAreaTrabalhoConciliacaoBancaria::GetTituloArea() { return kTitulo; }

QString TVornDPAreaTrabalhoConciliacaoBancaria::GetDescricaoArea()
{
    return QStringLiteral("Aqui é possível efetuar a conciliação bancária de forma automática ou manual. A conciliação "
                          "consiste na comparação entre o extrato bancário com as informações de controle financeiro "
                          "interno da uma empresa.");
}

QString TVornDPAreaTrabalhoConciliacaoBancaria::GetLinkAjuda()
{
    return SiteAjuda() + QStringLiteral("/docs/contabilidade/conciliacao-bancaria");
}

int TVornDPAreaTrabalhoConciliacaoBancaria::GetMenuColor() { return VornAreasTrabalho::CorAreas(); }

QString TVornDPAreaTrabalhoConciliacaoBancaria::GetImagemArea()
{
    // The ":/" prefix is a Qt resource path, not a file on disk.
    return QStringLiteral(":/workarea/conciliacao-bancaria.png");
}
