// Base of the account definitions of a standard plan (DEFPLANOPADRAO) and of a company
// (DEFPLANOESPEC): the account that plays each role of the automatic processes (profit and loss
// of the closing, cash of consolidation, DLPA, operating expenses, SPED classes), with, for
// roles 1 to 3, the histories of the debit and credit entries.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMDefPlano : public TnDMClientDataSet
{
public:
    // `padrao`: the standard plan's definitions, else a company's.
    explicit TVornDMDefPlano(bool padrao);
    // Table, key and fields, shared with the consultation companions.
    static TnDescricaoCadastro DescricaoDefinicoes(bool padrao);

    // Caption of the current row's role in the role list ("" when it has none).
    QString ProcurarDescrItem();
    // "Verificar Problemas" (F6): the definition check of the current row.
    void VerificarProblemas();
    // Change of the role: the histories are set up again.
    void nClientDataSetTIPOCONTADefIntChange();

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ConfigurarAutoRequerido() override;
    void ValidarDado() override;
    void nClientDataSetCalcFields(TnClientDataSet* ds) override;

protected:
    void AfterConstruction() override;
    // Company register: a definition inside the standard range belongs to the standard plan.
    virtual void ValidarContaNoPlano() {}
    QString CampoDono() const;
    bool Padrao() const { return m_padrao; }

private:
    int Papel() const;
    // TIPOCONTA of the definition's account in its plan (0 when the account is not there).
    int TipoDaConta();
    bool m_padrao;
};
