// Result form of the balance sheet: one tab per company of the last run; in the two-column
// layout each half of a row is highlighted by its own account's type, and a double click opens
// the ledger of the account on the side that was clicked, from the beginning to the base date.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

#include <vector>

class TVornFMConsultaBalancoPatrimonial : public TnFrmPowerParamcxGridCloseTab
{
public:
    void AfterConstruction() override;
    // Adds "actConfigurarCxGrid", which the process runs after each run.
    void ConfigurarGerente() override;
    void actConfigurarCxGridExecute();
    void ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova) override;
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;

    // The model of the last run: 0 standard, 1 two columns.
    int ModeloBalanco() const { return FModeloBalanco; }
    const std::vector<TnGerentecxGrid*>& Gerentes() const { return FLstGerentes; }

private:
    std::vector<TnGerentecxGrid*> FLstGerentes;
    int FModeloBalanco = 0;
};
