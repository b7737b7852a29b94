// Result form of the income statement: one tab per company of the last run, banded as the query
// built it, the period's amount always shown; a double click on an account row opens the ledger
// of that account for the same company, branches, period and balance type.
#pragma once

#include "workarea/VornFMAbasEmpresa_U.h"

class TVornFMConsultaDRE : public TVornFMAbasEmpresa
{
public:
    // Host work and the tab action, then "ActReconfigurarBandas" for the process to run by name.
    void ConfigurarGerente() override;
    // The tabs of the run, each view fitted with its tab made active in turn.
    void actConfigurarCxGridExecute() override;
    // The saved layout back over the current one, then cells and columns fitted.
    void ActReconfigurarBandasExecute();
    // Nothing on a statement line or when the run gave statement lines only.
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;

protected:
    void ConfigurarColunas(TnGerentecxGrid& aba) override;
    QString CampoContaRazao() const override { return QStringLiteral("CONTADRE"); }
};
