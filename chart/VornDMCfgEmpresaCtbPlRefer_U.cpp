// Register of the referential plans each company uses.
#include "chart/VornDMCfgEmpresaCtbPlRefer_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

// Records which referential plans a company uses, one row per company and plan, and lists them for
// other code. The static description holds what the register shares with its consultation; the
// constructor adds form type, selection and menu. PlanosDaEmpresa goes straight to the table, so
// it needs no instance and no open data set.
TnDescricaoCadastro TVornDMCfgEmpresaCtbPlRefer::DescricaoCfg()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CFGEMPRESACTBPLREFER");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOPLANOREFER");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOPLANOREFER");
    d.caption = QStringLiteral("Planos Referenciais por Empresa");
    // The lookup names both the plan register and its consultation data set, and shows the plan's
    // description in place of the code.
    TLookupCadastro plano;
    plano.Cadastro = QStringLiteral("VornDMPlanoReferencial");
    plano.DataSetNome = QStringLiteral("VornDCPlanoReferencial");
    plano.KeyFields = QStringLiteral("CODIGOPLANOREFER");
    plano.ResultField = QStringLiteral("DESCRPLANOREFER");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOEMPRESA")),
        TnCampoCadastro(QStringLiteral("CODIGOPLANOREFER"), ftInteger, 0, QStringLiteral("Plano Referencial"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOPLANOREFER"))
            .Lookup(plano)
            .Vinculo(QStringLiteral("PLANOREFERENCIAL"), QStringLiteral("CODIGOPLANOREFER"),
                     QStringLiteral("Plano Referencial")),
    };
    return d;
}

TVornDMCfgEmpresaCtbPlRefer::TVornDMCfgEmpresaCtbPlRefer()
{
    Descricao = DescricaoCfg();
    // These settings are this register's alone, so they stay out of DescricaoCfg, which the
    // companion also uses.
    Descricao.cadCons = QStringLiteral("VornDCCfgEmpresaCtbPlRefer");
    Descricao.selecao = QStringLiteral("CODIGOEMPRESA");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
    Descricao.menu.caption = QStringLiteral("Planos Referenciais por Empresa");
    Descricao.menu.indice = 20;
    Descricao.menu.separador = true;
}

QList<int> TVornDMCfgEmpresaCtbPlRefer::PlanosDaEmpresa(int empresa)
{
    QList<int> planos;
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CODIGOPLANOREFER from CFGEMPRESACTBPLREFER where CODIGOEMPRESA = :pCodigoEmpresa "
                       "order by CODIGOPLANOREFER"),
        QVariantMap{{QStringLiteral("pCodigoEmpresa"), empresa}});
    // A company that has chosen no plan gives an empty list. The key pairs company and plan, so no
    // code comes twice.
    while (c->Next())
        planos << c->Value(0).toInt();
    return planos;
}
