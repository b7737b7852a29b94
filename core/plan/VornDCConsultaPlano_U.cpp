// Base of the consultation companions of the plan registers.
#include "core/plan/VornDCConsultaPlano_U.h"

#include "host/framework/NAction_U.h"

// Turns a register's description into a read-only grid consultation described by one
// TVornConsultaPlano. The constructor settles menu, visible fields and orders; the orders wait in
// m_ordens until the dataset opens and each becomes an index.
TVornDCConsultaPlano::TVornDCConsultaPlano(TVornConsultaPlano c)
{
    Descricao = std::move(c.descricao);
    Descricao.consulta = true;
    Descricao.cadCons = c.cadastro;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.relatorios.clear();
    Descricao.menu = TnMenuClasse();
    Descricao.menu.categoria = c.categoria + QStringLiteral("\\00 Consultas");
    Descricao.menu.caption = c.classe.caption;
    Descricao.menu.indice = c.classe.indice;
    Descricao.menu.controlaDireito = false;
    // With CONTACTB listed, a field named contactb is shown and an unlisted one is hidden,
    // whatever the register had set.
    if (!c.visiveis.isEmpty())
        for (TnCampoCadastro& f : Descricao.campos)
            f.visivel = c.visiveis.contains(QStringLiteral("*")) || c.visiveis.contains(f.nome, Qt::CaseInsensitive);
    m_ordens = std::move(c.ordens);
    // The key order goes in front, so its index is added before the others.
    if (!c.captionOrdem.isEmpty())
        m_ordens.insert(m_ordens.begin(), {c.captionOrdem, Descricao.chave});
}

void TVornDCConsultaPlano::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDCConsultaPlano::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    for (const auto& [caption, campos] : m_ordens)
        ds->AddIndex(caption, campos);
}
