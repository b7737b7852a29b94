// Batch register (LOTECTB): date range, origin, expected total and state of a group of
// journal entries; a batch that still holds entries is not deleted (its entries go through the
// entry register, with its posting windows, archive and managerial rows).
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMLoteCtb : public TnDMClientDataSet
{
public:
    TVornDMLoteCtb();
    static TnDescricaoCadastro DescricaoLote();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    QString ChavePrimaria() override;
    void ValidarDado() override;

    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    // Refuses, inside the apply's transaction, a batch that holds entries.
    void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo,
                                            bool& aplicado) override;
    void nClientDataSetCODIGOLOTECTBDefIntChange(TField* campo);
    // Tool button "Consultar Lote": the entry list of the current batch.
    void actLoteCtbLctosExecute();

    // Whether the current row's company uses batches (computed once per company).
    bool UsaLote();

    static QString MsgLoteComLancamentos();

protected:
    void AfterConstruction() override;

private:
    // Refuses the deletion of a batch that holds entries ("Não foi possível excluir o lote!").
    static void ChecarSemLancamentos(int empresa, int lote);
    bool FUsaLote = true;
    int FEmpresaUsaLote = -1;
};
