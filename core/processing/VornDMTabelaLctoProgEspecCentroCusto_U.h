// Cost-centre percentages of a company programmed entry's line (TABLCTOCTBPROGESPECCENCUSTO):
// per account of the line, how its value is spread over analytic cost centres when the
// template becomes managerial entries. An account's percentages on one line add up to 100 at most.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMClientDataSet_U.h"

#include <memory>

namespace Nutilform {
struct TnClassInfo;
}

class TVornDMTabelaLctoProgEspecCentroCusto : public TnDMClientDataSet
{
public:
    TVornDMTabelaLctoProgEspecCentroCusto();
    static TnDescricaoCadastro DescricaoCentroCusto();
    // The caller's properties, set by name before the form is configured.
    static void DescreverClasse(Nutilform::TnClassInfo& info);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarCampo(TField* campo) override;
    // Analytic account under an account linked to cost centres, analytic cost centre,
    // percentage from 0,01 to 100, the account's total on the line within 100.
    void ValidarDado() override;
    void FormRemovido(Nutilform::TnForm* form) override;

    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    void nClientDataSetBeforeInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetAfterDelete(TnClientDataSet* ds) override;
    void nClientDataSetCONTACTBDefIntExit();

    // Total percentage of the current row's account on its line (the row being typed left
    // out), shown in the bar under the form.
    void CalcularPercentual();
    Decimal Total() const { return FTotal; }
    // Closing with a managerial value that differs from the accounting value asks first.
    void CadastroOnCloseQuery(bool& podeFechar);

    void SetCodigoEmpresa(int v) { FCodigoEmpresa = v; }
    void SetCODIGOLCTOPROG(int v) { FCodigoLctoProg = v; }
    void SetCONTACTB(qint64 v) { FContaCtbLinha = v; }
    void SetValorLctoCtb(const Decimal& v) { FValorLctoCtb = v; }
    void SetValorLctoGer(const Decimal& v) { FValorLctoGer = v; }

private:
    // Percentage of the line's account on each cost centre of the dataset's rows.
    Decimal SomaConta(qint64 excetoCentro, bool& achouCentro, Decimal& doCentro) const;
    void MostrarTotal(qint64 conta);
    int FCodigoEmpresa = 0;
    int FCodigoLctoProg = 0;
    qint64 FContaCtbLinha = 0;
    Decimal FValorLctoCtb;
    Decimal FValorLctoGer;
    qint64 FContaCtb = -1;
    Decimal FTotal;
    // another cursor over the rows, made while none is being typed (a clone posts the row typed)
    std::unique_ptr<TnClientDataSet> FCloneLinhas;
};
