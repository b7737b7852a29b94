// Base of the result forms of the rural cash book's cadastral audits (counterparts,
// duplicated properties): one editable grid without panels whose double click runs the
// audit's own "ActcxGridDblClick"; "ActConfigurarCxGrid", which the audit runs after each
// load, lays the grid out again over the columns of the new rows.
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFMAuditoriaLCDPR : public TnFrmPowerParamcxGridCloseTab
{
public:
    void ConfigurarGerente() override;
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;
    // Columns rebuilt from the dataset, then the audit's settings.
    void ActConfigurarCxGrid();

protected:
    QString CaptionResultado() override { return GetCaptionAba(QString()); }
    // The audit's columns and switches over the host's.
    virtual void ConfigurarColunas(TnGerentecxGrid& view) = 0;
};
