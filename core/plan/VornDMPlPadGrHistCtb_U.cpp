// Register of the history groups linked to the accounts of a standard plan.
#include "core/plan/VornDMPlPadGrHistCtb_U.h"

#include "core/plan/VornLookupPlanoPadrao_U.h"
#include "host/db/NDMConexao_U.h"

namespace {
// Keeps the links between history groups and the accounts of a standard plan, and carries their
// removal over to the companies. DescricaoLinks gives the table, key and lookups, to which the
// constructor adds report and menu. After the provider has deleted a link, the update handler
// deletes the same account and group pair from PLESPGRHISTCTB in the companies whose CFGEMPRESACTB
// row names that plan.
const QString kPlano = QStringLiteral("CODIGOPADRAO");
const QString kConta = QStringLiteral("CONTACTB");
const QString kGrupo = QStringLiteral("CODIGOGRUPOHISTCTB");
} // namespace

TnDescricaoCadastro TVornDMPlPadGrHistCtb::DescricaoLinks()
{
    TLookupCadastro grupo;
    grupo.Cadastro = QStringLiteral("TVornDMGrupoHistCtb");
    grupo.DataSetNome = QStringLiteral("TVornDCGrupoHistCtb");
    grupo.KeyFields = kGrupo;
    grupo.ResultField = QStringLiteral("DESCRGRUPOHISTCTB");
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLPADGRHISTCTB");
    // The plan leads both key and order, so links are listed plan by plan, then by account. The
    // same account and group may be linked again under another plan.
    d.chave = QStringLiteral("CODIGOPADRAO;CONTACTB;CODIGOGRUPOHISTCTB");
    d.ordem = QStringLiteral("CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB");
    d.caption = QStringLiteral("Grupo de Históricos para Contas Padrões");
    d.cadCons = QStringLiteral("TVornDCPlPadGrHistCtb");
    // The account's lookup comes from VornLookupPlanoPadrao, whereas the group's is built above,
    // since history groups are found by their code alone, without a plan.
    d.campos = {
        TnCampoCadastro(kPlano, ftSmallint, 0, QStringLiteral("Plano Padrão")).Requerido().Dicionario(kPlano),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Contábil"))
            .Requerido()
            .Dicionario(QStringLiteral("CONTACTBPADRAO"))
            .Lookup(VornLookupPlanoPadrao::Conta(kConta)),
        TnCampoCadastro(kGrupo, ftSmallint, 0, QStringLiteral("Grupo de Histórico"))
            .Requerido()
            .Dicionario(kGrupo)
            .Lookup(grupo),
    };
    return d;
}

TVornDMPlPadGrHistCtb::TVornDMPlPadGrHistCtb()
{
    Descricao = DescricaoLinks();
    Descricao.relatorios = {QStringLiteral("VornRRPlPadGrHistCtb")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\13 Históricos Contábeis");
    Descricao.menu.caption = QStringLiteral("Grupo de Históricos para Contas Padrões");
    Descricao.menu.indice = 5;
}

void TVornDMPlPadGrHistCtb::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                              TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    // Inserting or changing a link here leaves the companies' links as they are. Deleting group 7
    // from account 500 of plan 2 removes the pair 500 and 7 in the companies on plan 2, and those
    // on other plans keep theirs. The old values are used because they identify the link as it was
    // stored.
    if (tipo != ukDelete)
        return;
    // the same link in every company of the plan, the company's own included; inside the apply
    ConexaoHost().ExecuteDirect(
        QStringLiteral("delete from PLESPGRHISTCTB where CONTACTB = :c and CODIGOGRUPOHISTCTB = :g and CODIGOEMPRESA in "
                       "(select CODIGOEMPRESA from CFGEMPRESACTB where CODIGOPADRAO = :p)"),
        {{QStringLiteral("c"), delta->FieldByName(kConta)->OldValue()},
         {QStringLiteral("g"), delta->FieldByName(kGrupo)->OldValue()},
         {QStringLiteral("p"), delta->FieldByName(kPlano)->OldValue()}});
}
