// Consultation of accounting transactions with their totals: one row per company, transaction
// and date, the debit and credit totals of its entries and their difference (empty when the
// transaction balances), the lookup of transaction numbers by company.
#pragma once

#include "core/processing/VornCadastroSemItemMenu_U.h"

class TVornDCLctoCtbTrans : public TVornCadastroSemItemMenu
{
public:
    TVornDCLctoCtbTrans();
    int PegarTipoObjeto() override { return ntoConsulta; }
    // DIFERENCA := |debit - credit| to cents, empty when 0.
    void nClientDataSetCalcFields(TnClientDataSet* ds) override;

protected:
    void AfterConstruction() override;
};
