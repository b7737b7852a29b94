// Relation of an outside ERP's history codes with the standard entry descriptions
// (RELACHISTORICOCTB): per company and establishment, one ERP history points at one active
// standard history, so imported entries take this module's description.
#pragma once

#include "core/processing/VornCadastroSemItemMenu_U.h"

class TVornDMRELACHISTORICOCTB : public TVornCadastroSemItemMenu
{
public:
    TVornDMRELACHISTORICOCTB();
    // Table, key, order and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoRelacHistorico();

    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // A new row takes the selected company and establishment.
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
};
