// Relation of an outside ERP's accounts with the company chart (PLANOESPECPLANOERP): per company
// and establishment, one ERP account points at one analytic account of the company; a synthetic
// account cannot take entries and is refused, and an ERP account is related once.
#pragma once

#include "core/processing/VornCadastroSemItemMenu_U.h"

class TVornDMPLANOESPECPLANOERP : public TVornCadastroSemItemMenu
{
public:
    TVornDMPLANOESPECPLANOERP();
    // Table, key, order and fields, shared with the consultation.
    static TnDescricaoCadastro DescricaoPlanoERP();

    int PegarTipoObjeto() override { return ntoCadastro; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // A new row takes the selected company and establishment.
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    // A second relation of the same company, establishment and ERP account: the insert is
    // cancelled and the cursor goes to the existing one.
    void ValidarDado() override;
    // The company account must be analytic: else it is cleared and refused.
    void nClientDataSetCONTACTBChange(TField* campo);

protected:
    void AfterConstruction() override;
};
