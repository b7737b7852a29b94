// Result form of the trial-balance preview of a plan conversion: one banded tab per company
// of the preview ("Empresa " and the code), made on the first run and re-pointed on later
// ones, showing the old and new accounts with the balances.
#pragma once

#include "workarea/VornFMAbasEmpresa_U.h"

class TVornFPTrocaPlanoPreVisualiza : public TVornFMAbasEmpresa
{
public:
    // Only "actConfigurarCxGrid" for the process (the preview has no main grid of its own);
    // in cloud mode the main data source lets go of its dataset.
    void ConfigurarGerente() override;
    QString GetCaptionAba(const QString& chave) override { return QStringLiteral("Empresa ") + chave; }
    // The company tabs of the run, each fitted in turn; the active tab stays.
    void actConfigurarCxGridExecute() override;
    // A row opens nothing.
    void nDBGridCellDblClick(TnGerentecxGrid&, int, const QString&) override {}

protected:
    QString NomeObjetoAbas() const override { return QStringLiteral("cdsPreVisualiza"); }
    void ConfigurarColunas(TnGerentecxGrid& aba) override;
};
