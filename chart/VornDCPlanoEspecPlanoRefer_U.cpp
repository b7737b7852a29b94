// Consultation companion of the links of company accounts to referential accounts.
#include "chart/VornDCPlanoEspecPlanoRefer_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMPlanoEspecPlanoRefer_U.h"

TVornDCPlanoEspecPlanoRefer::TVornDCPlanoEspecPlanoRefer()
{
    Descricao = TVornDMPlanoEspecPlanoRefer::DescricaoLink();
    Descricao.cadCons = QString();
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros\\000 Consulta");
    Descricao.menu.caption = QStringLiteral("Plano Referencial");
}

void TVornDCPlanoEspecPlanoRefer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
