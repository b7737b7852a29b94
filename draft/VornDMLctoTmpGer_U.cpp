// Register of temporary managerial entries.
#include "draft/VornDMLctoTmpGer_U.h"

TVornDMLctoTmpGer::TVornDMLctoTmpGer()
{
    Descricao.tabela = QStringLiteral("LCTOTMPGER");
    Descricao.chave = QStringLiteral("CODIGOEMPRESA;CHAVEORIGEM;SEQ;CODIGOCENTROCUSTO;NATURLCTOCTB");
    Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CHAVEORIGEM, SEQ, CODIGOCENTROCUSTO, NATURLCTOCTB");
    Descricao.caption = QStringLiteral("Lançamento Gerencial Temporário");
    Descricao.menu.caption = QStringLiteral("Lançamento Gerencial Temporário");
    TLookupCadastro documento;
    documento.KeyFields = QStringLiteral("CODIGOEMPRESA;CHAVEORIGEM");
    TLookupCadastro linha;
    linha.KeyFields = QStringLiteral("CODIGOEMPRESA;CHAVEORIGEM;SEQ");
    Descricao.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto(),
        TnCampoCadastro("CHAVEORIGEM", ftString, 25, "Chave de Origem").Requerido().Lookup(documento),
        TnCampoCadastro("SEQ", ftSmallint, 0, "Sequência").Requerido().Lookup(linha),
        TnCampoCadastro("CODIGOCENTROCUSTO", ftLargeint, 0, "Centro de Custo").Requerido().Dicionario("CODIGOCENTROCUSTO"),
        TnCampoCadastro("NATURLCTOCTB", ftSmallint, 0, "Natureza").Requerido().Itens("Débito=1;Crédito=-1")
            .Restricao("NATURLCTOCTB = 1 OR NATURLCTOCTB = -1", "A natureza deve ser 1 (débito) ou -1 (crédito)!"),
        TnCampoCadastro("VALORLCTOGER", ftFMTBcd, 2, "Valor").Precisao(18).Requerido().Formato("#,##0.00"),
        TnCampoCadastro("ORIGEMDADO", ftSmallint, 0, "Origem do Dado").Requerido().Dicionario("ORIGEMDADO"),
    };
}
