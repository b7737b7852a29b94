// Register of the history groups linked to the accounts of a company.
#include "core/plan/VornDMPlEspGrHistCtb_U.h"

#include "host/framework/NDMGlobal_U.h"

namespace {
// Describes and registers the rows that tie one history group to one account of one company.
// DescricaoLinks builds table, key, fields and lookups without needing an instance; the
// constructor copies that description and adds the report and the menu entry. When a row is
// inserted, the company comes from the current selection, read under the same CodigoEmpresa name
// the description declares in selecao.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kGrupo = QStringLiteral("CODIGOGRUPOHISTCTB");
} // namespace

TnDescricaoCadastro TVornDMPlEspGrHistCtb::DescricaoLinks()
{
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("TVornDMPlanoEspec");
    conta.DataSetNome = QStringLiteral("TVornDCPlanoEspec");
    // The account is looked up by company and account together, so account 500 of company 1 and
    // account 500 of company 2 give their own descriptions.
    conta.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    conta.ResultField = QStringLiteral("DESCRCONTA");
    TLookupCadastro grupo;
    grupo.Cadastro = QStringLiteral("TVornDMGrupoHistCtb");
    grupo.DataSetNome = QStringLiteral("TVornDCGrupoHistCtb");
    grupo.KeyFields = kGrupo;
    grupo.ResultField = QStringLiteral("DESCRGRUPOHISTCTB");
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLESPGRHISTCTB");
    // With all three columns in the key, an account can have several groups and a group several
    // accounts.
    d.chave = QStringLiteral("CODIGOGRUPOHISTCTB;CODIGOEMPRESA;CONTACTB");
    d.ordem = QStringLiteral("CODIGOGRUPOHISTCTB, CODIGOEMPRESA, CONTACTB");
    d.caption = QStringLiteral("Grupo de Históricos para Contas Específicas");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.cadCons = QStringLiteral("TVornDCPlEspGrHistCtb");
    d.campos = {
        TnCampoCadastro(kEmpresa, ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Dicionario(kEmpresa),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Contábil")).Requerido().Dicionario(kConta).Lookup(conta),
        TnCampoCadastro(kGrupo, ftSmallint, 0, QStringLiteral("Grupo de Histórico"))
            .Requerido()
            .Dicionario(kGrupo)
            .Lookup(grupo),
    };
    return d;
}

TVornDMPlEspGrHistCtb::TVornDMPlEspGrHistCtb()
{
    Descricao = DescricaoLinks();
    Descricao.relatorios = {QStringLiteral("VornRRPlEspGrHistCtb")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\13 Históricos Contábeis");
    Descricao.menu.caption = QStringLiteral("Grupo de Históricos para Contas Específicas");
    Descricao.menu.indice = 6;
}

void TVornDMPlEspGrHistCtb::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    // Runs after the base handler and fills only an empty company: with company 12 selected a
    // blank row gets 12, while a row already holding 7 keeps it.
    if (ds->FieldByName(kEmpresa)->IsNull())
        TnSetValorManut(ds->FieldByName(kEmpresa), SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
}
