// The batch of an entry import, written through the batch register.
#include "core/processing/VornLoteImportacao_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "posting/NDMContabilizaContabil_U.h"

void GravarLoteImportacao(TnDM* dono, const TnLoteImportacao& l)
{
    const QString classe = QStringLiteral("TVornDMLoteCtb");
    TnDMClientDataSet* lote = Nutilform::CriarDM<TnDMClientDataSet>(classe, dono);
    if (!lote)
        throw Exception(QStringLiteral("A classe %1 não está registrada.").arg(classe));
    struct Destruir { QString classe; ~Destruir() { Nutilform::DestruirDM(classe); } } destruir{classe};
    TnDMContabilizaContabil::ConfigurarCadastroSemTela(lote);
    if (!lote->nClientDataSet->Active())
        lote->Abrir();
    TnClientDataSet& ds = *lote->nClientDataSet;
    if (ds.State() == dsInsert || ds.State() == dsEdit)
        ds.Cancel();
    try {
        ds.Append();
        ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(l.empresa);
        ds.FieldByName(QStringLiteral("CODIGOLOTECTB"))->SetAsInteger(l.codigo);
        ds.FieldByName(QStringLiteral("DESCRLOTECTB"))->SetAsString(l.descricao);
        ds.FieldByName(QStringLiteral("CODIGOORIGLCTOCTB"))->SetAsString(l.origem);
        ds.FieldByName(QStringLiteral("DATAINICIALLOTECTB"))->SetAsDate(l.dataInicial);
        ds.FieldByName(QStringLiteral("DATAFINALLOTECTB"))->SetAsDate(l.dataFinal);
        ds.FieldByName(QStringLiteral("VALORLOTECTB"))->SetAsDecimal(l.valor);
        ds.FieldByName(QStringLiteral("SITUACAOLOTECTB"))->SetAsString(QStringLiteral("1"));
        ds.Post();
        if (lote->ApplyUpdates(0) > 0)
            throw Exception(QStringLiteral("Não foi possível gravar o lote %1!").arg(l.codigo));
    } catch (const Exception& e) {
        TnDMContabilizaContabil::DescartarPendentes(lote);
        throw Exception(QStringLiteral("Lote %1: ").arg(l.codigo) + e.Message());
    }
}
