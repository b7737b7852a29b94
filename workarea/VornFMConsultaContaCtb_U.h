// Result frame of the ledger by account: rows without account greyed, the opening balance in its
// own style, a running balance of the nature opposite to the account's in red, and the entry of
// the row opened by a double click.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

class TVornFMConsultaContaCtb : public TnFrmPowerParamCxGrid
{
public:
    void ConfigurarGerente() override;
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;
};
