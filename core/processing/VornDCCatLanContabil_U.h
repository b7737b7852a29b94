// Consultation of the categories of accounting entries: the host's list of categories held in
// memory (code and description), the lookup of an entry's category in the bank-entry registers.
#pragma once

#include "core/processing/VornCadastroSemItemMenu_U.h"

class TVornDCCatLanContabil : public TVornCadastroSemItemMenu
{
public:
    TVornDCCatLanContabil();
    int PegarTipoObjeto() override { return ntoConsulta; }
    // The rows are the host's list; there is nothing to re-read.
    void Refresh() override {}
    // Every non-blank slot of the list, split at its first "-" into code and description.
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

protected:
    void AfterConstruction() override;
};
