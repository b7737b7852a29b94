// Explanatory notes of a period.
#include "chart/VornDMNotaExplicaPeriodo_U.h"

#include "host/framework/NDMGlobal_U.h"

// Keeps several notes per company and date, told apart by a sequence that completes the key. A new
// row first takes the company from the current selection, then the user types the date, and the
// sequence is numbered only in ValidarDado.
TVornDMNotaExplicaPeriodo::TVornDMNotaExplicaPeriodo()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("NOTAEXPLICAPERIODO");
    d.chave = QStringLiteral("CODIGOEMPRESA;DATANOTAEXPLICA;SEQNOTAEXPLICA");
    d.ordem = QStringLiteral("CODIGOEMPRESA, DATANOTAEXPLICA, SEQNOTAEXPLICA");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Notas Explicativas no Período");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Oculto(),
        TnCampoCadastro(QStringLiteral("DATANOTAEXPLICA"), ftDate, 0, QStringLiteral("Data")).Requerido(),
        TnCampoCadastro(QStringLiteral("SEQNOTAEXPLICA"), ftSmallint, 0, QStringLiteral("Sequência")).Requerido().AutoNumerar(),
        TnCampoCadastro(QStringLiteral("DESCRNOTAEXPLICA"), ftString, 50, QStringLiteral("Descrição")),
        TnCampoCadastro(QStringLiteral("DETALHNOTAEXPLICA"), ftMemo, 0, QStringLiteral("Detalhamento")),
    };
}

void TVornDMNotaExplicaPeriodo::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TField* empresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
    // A company already set is kept, and without a selected company the field stays null.
    if (empresa->IsNull() && SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
}

void TVornDMNotaExplicaPeriodo::ValidarDado()
{
    // the date is typed after the row starts: the sequence is drawn when it is saved
    TField* seq = Campo(QStringLiteral("SEQNOTAEXPLICA"));
    // A sequence already present is kept, and edited rows are never renumbered. The numbering must
    // precede the base validation, because SEQNOTAEXPLICA is a required field and would still be
    // null there.
    if (seq->IsNull() && nClientDataSet->State() == dsInsert)
        DMAutoIncrementarCheck(seq);
    TnDMClientDataSet::ValidarDado();
}
