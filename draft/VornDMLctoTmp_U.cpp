// Base of the temporary-entry registers.
#include "draft/VornDMLctoTmp_U.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"

TVornDMLctoTmp::TVornDMLctoTmp()
{
    Descricao.selecao = QStringLiteral("CodigoEmpresa");
    Descricao.menu.categoria = QStringLiteral("Outros");
    Descricao.menu.controlaDireito = false;
}

void TVornDMLctoTmp::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened by class name only
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);
}

void TVornDMLctoTmp::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    TField* empresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
    if (empresa->IsNull())
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
}

void TVornDMLctoTmp::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    if (Importacao())
        TnSetValorManut(Campo(QStringLiteral("ORIGEMDADO")), OrigemImportado);
}
