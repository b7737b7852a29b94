// Consultation of the accounts reserved for the persons of the client/supplier groups.
#include "core/plan/VornDCGruPessoaContaCtb_U.h"

#include "core/plan/VornDMGruPessoaContaCtb_U.h"
#include "host/framework/NAction_U.h"

TVornDCGruPessoaContaCtb::TVornDCGruPessoaContaCtb()
{
    TnDescricaoCadastro d = TVornDMGruPessoaContaCtb::DescricaoContas();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMGruPessoaContaCtb");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas");
    d.menu.controlaDireito = false;
    Descricao = d;
}

void TVornDCGruPessoaContaCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened from its register and the lookups only
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDCGruPessoaContaCtb::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    ds->AddIndex(QStringLiteral("Cliente/Fornecedor"), QStringLiteral("CODIGOGRUPESSOA;CODIGOPESSOA"));
}
