// Base of the budget consultations.
#include "core/queries/VornDCCadastroOrcamento_U.h"

#include "host/framework/NAction_U.h"

// Turns the description of a register into that of its lookup grid and adds the orderings the grid
// offers. The description arrives by value, so the changes touch only this copy. The orderings are
// kept in m_ordens until the dataset opens, when each one becomes an index.
TVornDCCadastroOrcamento::TVornDCCadastroOrcamento(TnDescricaoCadastro d, const QString& cadastro,
                                                   const QString& caption, int indice,
                                                   std::vector<std::pair<QString, QString>> ordens)
    : m_ordens(std::move(ordens))
{
    d.consulta = true;
    d.cadCons = cadastro;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.caption = caption;
    d.relatorios.clear();
    // A fresh menu replaces the register's, so nothing set there carries over.
    d.menu = TnMenuClasse();
    d.menu.categoria = QStringLiteral("01 Cadastros\\31 Orçamento\\00 Consultas");
    d.menu.caption = caption;
    d.menu.indice = indice;
    d.menu.controlaDireito = false;
    Descricao = std::move(d);
}

void TVornDCCadastroOrcamento::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The action may come back null, in which case there is nothing to switch off.
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);
}

void TVornDCCadastroOrcamento::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    ds->SetLogChanges(false);
    for (const auto& [caption, campo] : m_ordens) {
        // Indexes are named by their caption; the search keeps a second opening of the dataset
        // from adding the same one twice.
        bool existe = false;
        for (const TIndexDef& i : ds->IndexDefs())
            existe = existe || i.Name == caption;
        if (!existe)
            ds->AddIndex(caption, campo);
    }
}
