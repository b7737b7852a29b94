// Consultation of groups of standard entry descriptions.
#include "history/VornDCGrupoHistCtb_U.h"

#include "history/VornDMGrupoHistCtb_U.h"

// Starts from the group register's own description and turns it into a lookup grid, so a change
// made there reaches this consultation too. Once the dataset is open, the base handler runs first
// and the index on the group description follows.
TVornDCGrupoHistCtb::TVornDCGrupoHistCtb()
{
    TnDescricaoCadastro d = TVornDMGrupoHistCtb::DescricaoGrupo();
    d.consulta = true;
    d.cadCons = QStringLiteral("VornDMGrupoHistCtb");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("01 Cadastros\\13 Históricos Contábeis\\00 Consultas");
    d.menu.caption = QStringLiteral("Grupos para Históricos Contábeis");
    d.menu.indice = 2;
    d.menu.controlaDireito = false;
    Descricao = d;
    CaptionOrdem = QStringLiteral("Grupo Histórico");
}

void TVornDCGrupoHistCtb::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TVornDCHistoricoBase::nClientDataSetAfterOpen(ds);
    CriarIndiceDescricao(QStringLiteral("DESCRGRUPOHISTCTB"));
}
