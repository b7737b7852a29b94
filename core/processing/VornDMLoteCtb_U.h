// Batch register (LOTECTB): date range, origin, expected total and state of a group of
// journal entries; deleting a batch deletes its entries in the same apply.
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
    // Deleting a batch row first deletes every entry of the batch (same transaction).
    void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo,
                                            bool& aplicado) override;
    void nClientDataSetCODIGOLOTECTBDefIntChange(TField* campo);
    // Tool button "Consultar Lote": the entry list of the current batch.
    void actLoteCtbLctosExecute();

    // Whether the current row's company uses batches (computed once per company).
    bool UsaLote();

    static const QString nSQLDataSetDELETE;

protected:
    void AfterConstruction() override;

private:
    bool FUsaLote = true;
    int FEmpresaUsaLote = -1;
};
