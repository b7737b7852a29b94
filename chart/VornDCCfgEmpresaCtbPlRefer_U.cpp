// Consultation companion of the referential plans per company.
#include "chart/VornDCCfgEmpresaCtbPlRefer_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMCfgEmpresaCtbPlRefer_U.h"

TVornDCCfgEmpresaCtbPlRefer::TVornDCCfgEmpresaCtbPlRefer()
{
    Descricao = TVornDMCfgEmpresaCtbPlRefer::DescricaoCfg();
    Descricao.cadCons = QStringLiteral("VornDMCfgEmpresaCtbPlRefer");
    Descricao.selecao = QStringLiteral("CodigoEmpresa");
    Descricao.consulta = true;
    Descricao.tipoForm = Nutilform::TnTipoForm::ConGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros\\000 Consulta");
    Descricao.menu.caption = QStringLiteral("Planos Referenciais por Empresa");
}

void TVornDCCfgEmpresaCtbPlRefer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde);
}
