// Result form of the maintenance of the previous plan's data (ECD register I157): the
// company's analytic accounts, changed ones highlighted, and under the grid the previous
// plan's accounts of the focused account in the detail view "ViewnDatasourceDet".
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFPAjustarApelidoPlanoEspec : public TnFrmPowerParamcxGridCloseTab
{
public:
    static inline const QString kDetalhe = QStringLiteral("ViewnDatasourceDet");

    // Host set-up, "ActConfigurarCxGrid" for the process, the main grid's switches, row
    // style, repaint on mouse enter and the analytic-only record filter.
    void ConfigurarGerente() override;
    QString GetCaptionAba(const QString&) override { return QStringLiteral("Dados Contas"); }
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;
    // The detail view laid out again after a load.
    void ActConfigurarCxGrid();
    // Both grids drawn again.
    void RepintarGrid();

protected:
    QString CaptionResultado() override { return GetCaptionAba(QString()); }
};
