// Consultation of a programmed-entry table.
#include "core/processing/VornDCTabelaLctoProg_U.h"

#include "core/processing/VornLctoProgramado_U.h"

// Turns the description it receives into that of a grid consultation tied to its register, sitting
// under the given category. The caption is read after the move, so it comes from Descricao and not
// from the emptied parameter.
TVornDCTabelaLctoProg::TVornDCTabelaLctoProg(TnDescricaoCadastro descricao, const QString& cadastro,
                                             const QString& categoria)
{
    Descricao = std::move(descricao);
    Descricao.consulta = true;
    Descricao.cadCons = cadastro;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    // Starts from a blank menu entry so that nothing set in the received description, such as an
    // index, survives.
    Descricao.menu = TnMenuClasse();
    Descricao.menu.pacote = QStringLiteral("Vorn");
    Descricao.menu.categoria = categoria;
    Descricao.menu.caption = Descricao.caption;
}

void TVornDCTabelaLctoProg::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    VornLctoProgramado::SemMenuNemDireito(GerarActionMenu(lista, Descricao.menu, onExecute));
}

void TVornDCTabelaLctoProg::nClientDataSetAfterOpen(TnClientDataSet* ds) { ds->SetLogChanges(false); }
