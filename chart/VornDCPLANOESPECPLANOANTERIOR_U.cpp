// Consultation of the previous chart's accounts.
#include "chart/VornDCPLANOESPECPLANOANTERIOR_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "chart/VornDMPLANOESPECPLANOANTERIOR_U.h"

TVornDCPLANOESPECPLANOANTERIOR::TVornDCPLANOESPECPLANOANTERIOR()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPECPLANOANTERIOR");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;SEQUENCIA");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, SEQUENCIA");
    d.caption = QStringLiteral("Plano de Contas Anterior");
    d.cadCons = QStringLiteral("VornDMPLANOESPECPLANOANTERIOR");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.campos = TVornDMPLANOESPECPLANOANTERIOR::CamposPlanoAnterior();
    d.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros\\000 Consulta");
    d.menu.caption = QStringLiteral("Plano de Contas Anterior");
}

void TVornDCPLANOESPECPLANOANTERIOR::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}
