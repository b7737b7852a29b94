// Consultation of the person-account classifications by person type.
#include "core/plan/VornDCCfgPlanoEspecPessoa_U.h"

#include "core/plan/VornDMCfgPlanoEspecPessoa_U.h"
#include "host/framework/NAction_U.h"

// Builds a grid consultation from a local copy of the register's description, changing only the
// consultation flags, menu data and first column. GerarPrincAction then uses that menu data to
// create the action but keeps it off the menu, skipping this step when no action comes back.
TVornDCCfgPlanoEspecPessoa::TVornDCCfgPlanoEspecPessoa()
{
    TnDescricaoCadastro d = TVornDMCfgPlanoEspecPessoa::DescricaoCfgPessoa();
    d.consulta = true;
    d.cadCons = QStringLiteral("TVornDMCfgPlanoEspecPessoa");
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico\\00 Consultas");
    d.menu.caption = QStringLiteral("Definição para Clientes e Fornecedores");
    d.menu.indice = 32;
    d.menu.controlaDireito = false;
    TLookupCadastro empresa;
    empresa.Cadastro = QStringLiteral("zOviVUVezodur");
    empresa.DataSetNome = QStringLiteral("vIruRUZeredad");
    empresa.KeyFields = QStringLiteral("CODIGOEMPRESA");
    empresa.LookupKeyFields = QStringLiteral("CodigoEmpresa");
    empresa.ResultField = QStringLiteral("NomeEmpresa");
    // The lookup goes to whichever field is first, so the register's description must keep
    // CODIGOEMPRESA at the front of its list.
    d.campos.front().Oculto().Lookup(empresa);
    Descricao = d;
}

void TVornDCCfgPlanoEspecPessoa::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened from its register and the lookups only
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->SetCriarMenu(false);
}
