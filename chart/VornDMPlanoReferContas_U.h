// Register of the accounts of a referential plan (PLANOREFERCONTAS): the official code, the
// description, the validity and the classification that orders and totals the plan, laid on
// the plan's mask and kept as a tree of synthetic and analytic accounts.
// Class: TVornDMPlanoReferContas.
#pragma once

#include "host/classificacao/NClassification_U.h"
#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlanoReferContas : public TnDMClientDataSet
{
public:
    TVornDMPlanoReferContas();

    TnClassification nClassification;

    // Table, key, order and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoContas();
    // Mask of the plan last loaded ("" when none).
    QString MascaraPlano() const { return FMascaraPlano; }
    // Editor text of the classification after a key release, laid on the plan's mask.
    QString ClassifContaDoKeyUp(int tecla, const QString& texto);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ValidarDado() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Refresh() override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    void nClientDataSetBeforeInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforeEdit(TnClientDataSet* ds) override;
    void nClientDataSetBeforePost(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;

protected:
    void AfterConstruction() override;

private:
    // Loads the mask of plan `plano` when it is not the one loaded last.
    void CarregarMascara(int plano);
    // The classification checker on the row's plan.
    void FiltrarClassificacao(const QVariant& plano);
    QString FMascaraPlano;
    int m_planoMascara = -1;
};
