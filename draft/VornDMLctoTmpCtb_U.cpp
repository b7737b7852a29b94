// Register of temporary accounting entries.
#include "draft/VornDMLctoTmpCtb_U.h"

TVornDMLctoTmpCtb::TVornDMLctoTmpCtb()
{
    Descricao.tabela = QStringLiteral("LCTOTMPCTB");
    Descricao.chave = QStringLiteral("CODIGOEMPRESA;CHAVEORIGEM;SEQ");
    Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CHAVEORIGEM, SEQ");
    Descricao.caption = QStringLiteral("Lançamento Contábil Temporário");
    Descricao.menu.caption = QStringLiteral("Lançamento Contábil Temporário");
    Descricao.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto().Dicionario("CODIGOEMPRESA"),
        TnCampoCadastro("CHAVEORIGEM", ftString, 25, "Chave de Origem").Requerido(),
        TnCampoCadastro("SEQ", ftSmallint, 0, "Sequência").Requerido().AutoNumerar(),
        TnCampoCadastro("CONTACTBDEB", ftLargeint, 0, "Débito").Dicionario("CONTACTB"),
        TnCampoCadastro("CONTACTBCRED", ftLargeint, 0, "Crédito").Dicionario("CONTACTB"),
        TnCampoCadastro("CODIGOHISTCTB", ftSmallint, 0, "Histórico").Dicionario("CODIGOHISTCTBATIVO"),
        TnCampoCadastro("COMPLHIST", ftString, 300, "Complemento"),
        TnCampoCadastro("VALORLCTOCTB", ftFMTBcd, 2, "Valor").Precisao(18).Requerido().Formato("#,##0.00"),
        TnCampoCadastro("ORIGEMDADO", ftSmallint, 0, "Origem do Dado").Requerido().Dicionario("ORIGEMDADO"),
        TnCampoCadastro("ORIGEMREG", ftString, 7, "Origem do Registro"),
        TnCampoCadastro("TRANSCTB", ftLargeint, 0, "Transação").Dicionario("TRANSCTB"),
        TnCampoCadastro("CODIGOESTAB", ftSmallint, 0, "Estabelecimento").Dicionario("CODIGOESTAB"),
    };
}

void TVornDMLctoTmpCtb::ValidarDado()
{
    // the line number follows the document key, known only once it is typed
    TField* seq = Campo(QStringLiteral("SEQ"));
    if (seq->IsNull() && nClientDataSet->State() == dsInsert)
        DMAutoIncrementarCheck(seq);
    TVornDMLctoTmp::ValidarDado();
}
