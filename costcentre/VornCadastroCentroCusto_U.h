// Base of the cost-centre registers and lookups: the menu entries each class declares (several
// per class, all in the "CostCentre" library), the company of the current row and whether that
// company keeps managerial accounting.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <vector>

// One menu entry: category path, caption, position; an unlisted entry creates no menu item.
struct TnEntradaMenuCentroCusto
{
    QString categoria;
    QString caption;
    int indice = 0;
    int imagem = -1;
    bool separador = false;
    bool listado = true;
    bool controlaDireito = true;
};

class TVornCadastroCentroCusto : public TnDMClientDataSet
{
public:
    // CODIGOEMPRESA and CONTACTB (an account of the company's chart, 14 digits, looked up by
    // company and account) of the registers keyed by an account.
    static std::vector<TnCampoCadastro> CamposEmpresaConta();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // Properties other libraries read by name: UsaCentroCusto.
    static void DescreverClasse(Nutilform::TnClassInfo& info);

    // Company of the current row, else of the selection; 0 when none.
    int EmpresaDaLinha() const;
    // The company of the current row uses cost centres (read once per company code).
    bool UsaCentroCusto();
    void Refresh() override;
    // A new row takes the selected company; then its numbered key fields are drawn.
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    // Numbers the key fields still empty once the row's company is known (headless writers set it late).
    void NumerarChave();

protected:
    std::vector<TnEntradaMenuCentroCusto> Menus;
    // Forgets the cached company flags (open, refresh).
    virtual void LimparCache() { m_empresaUsa = -1; }

private:
    int m_empresaUsa = -1;
    bool m_usa = false;
};
