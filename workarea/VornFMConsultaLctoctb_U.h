// Result frame of the journal-entry query: the entries with the value summed in the footer and
// in each group's footer, its widths kept as the default layout, and an entry opened in the
// entry register by a double click on its row.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

class TVornFMConsultaLctoctb : public TnFrmPowerParamCxGrid
{
public:
    void ConfigurarGerente() override;
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;

protected:
    // The summed value column and the entry-type column's width.
    virtual QString CampoValor() const { return QStringLiteral("VALORLCTOCTB"); }
    virtual int LarguraTipoLancamento() const { return 40; }
};
