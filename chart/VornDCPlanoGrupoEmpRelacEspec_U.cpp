// Consultation companion of the company-to-group account relation.
#include "chart/VornDCPlanoGrupoEmpRelacEspec_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMPlanoGrupoEmpRelacEspec_U.h"

TVornDCPlanoGrupoEmpRelacEspec::TVornDCPlanoGrupoEmpRelacEspec()
{
    Descricao = TVornDMPlanoGrupoEmpRelacEspec::DescricaoRelacao();
    Descricao.cadCons = QStringLiteral("VornDMPlanoGrupoEmpRelacEspec");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Grupo de Empresas - Holding\\000 Consulta");
    Descricao.menu.caption = QStringLiteral("Relacionamento Plano Grupo de Empresas");
}

void TVornDCPlanoGrupoEmpRelacEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
