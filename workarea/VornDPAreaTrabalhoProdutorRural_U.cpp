// Rural-producer work area: the keyed actions, the file group and the cash-book report.
#include "workarea/VornDPAreaTrabalhoProdutorRural_U.h"

#include "workarea/VornAreasTrabalho_U.h"

namespace {
// Supplies the rural-producer area's texts and look, and extends the inherited menu instead of
// replacing it. CreateMenuItems lets the base class build its groups, adds the file group, then
// places the cash-book report among the queries.
const QString kTitulo = QStringLiteral("Produtor Rural");
// Names the report and, in upper case, also gives its menu key, so changing it changes both.
const QString kRelatorio = QStringLiteral("VornRRLivroCaixaAtividadeRural");
}

TVornDPAreaTrabalhoProdutorRural::TVornDPAreaTrabalhoProdutorRural()
{
    VornAreasTrabalho::DeclararAcao(Menu, kTitulo, 5);
    CaptionProcesso = kTitulo;
}

void TVornDPAreaTrabalhoProdutorRural::CreateMenuItems(TnMenu& menu)
{
    // Must come first: GrupoOuNovo below can only reuse the queries group if the base class has
    // already built it.
    TnDMPowerParamAreaTrabalho::CreateMenuItems(menu);
    menu.Add(QStringLiteral("Arquivo"))
        .AddItem(QStringLiteral("LCDPR - Livro Caixa Digital Produtor Rural"),
                 QStringLiteral("TnArqDPGerarArqLivroRuralDigital"));
    // the report goes with the queries, whose group is made when no keyed action built it
    TnItemMenu relatorio;
    relatorio.caption = QStringLiteral("Livro Caixa da Atividade Rural");
    relatorio.relatorio = kRelatorio;
    // The key becomes VORNRRLIVROCAIXAATIVIDADERURAL.
    relatorio.chave = kRelatorio.toUpper();
    relatorio.numero = 0;
    // The text must match the existing group's name, prefix "20 " included, or the report lands in
    // a separate group.
    menu.GrupoOuNovo(QStringLiteral("20 Consultas")).itens.push_back(relatorio);
}

QString TVornDPAreaTrabalhoProdutorRural::GetTituloArea() { return kTitulo; }

QString TVornDPAreaTrabalhoProdutorRural::GetDescricaoArea()
{
    return QStringLiteral("Faça aqui os lançamentos das escriturações e conferência do Livro de Produtor Rural Digital "
                          "- LCDPR, além da transmissão dos dados para a Receita Federal.");
}

QString TVornDPAreaTrabalhoProdutorRural::GetLinkAjuda()
{
    return SiteAjuda() + QStringLiteral("/docs/contabilidade/lcdpr");
}

int TVornDPAreaTrabalhoProdutorRural::GetMenuColor() { return VornAreasTrabalho::CorAreas(); }

QString TVornDPAreaTrabalhoProdutorRural::GetImagemArea() { return QStringLiteral(":/workarea/produtor-rural.png"); }
