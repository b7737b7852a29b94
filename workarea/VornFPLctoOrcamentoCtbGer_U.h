// Result form of the monthly budget grid: the accounts with one band per month and, under each
// analytic account, its cost-centre rows with the same bands and a "Totais" footer; double
// clicks and the toolbar open the process's entry dialog. Data, checks and saving are the process's.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFPLctoOrcamentoCtbGer : public TnFrmPowerParamcxGridCloseTab
{
public:
    void Configurar() override;
    void ConfigurarGerente() override;
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;
    // The entry dialog of the level that has the focus.
    void ActTipoLancamento();

    // The cost-centre level (none when the company does not use cost centres).
    TnGerentecxGrid* FGerenteLctoGer = nullptr;

protected:
    // The accounts' view shows the month bands.
    bool PrincipalComBandas() const override { return true; }

private:
    bool EmpresaUsaCentroCusto() const;
};
