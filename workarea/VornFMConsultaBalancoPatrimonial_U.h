// Result form of the balance sheet: one tab per company of the last run; in the two-column
// layout each half of a row is highlighted by its own account's type, and a double click opens
// the ledger of the account on the side that was clicked, from the beginning to the base date.
#pragma once

#include "workarea/VornFMAbasEmpresa_U.h"

class TVornFMConsultaBalancoPatrimonial : public TVornFMAbasEmpresa
{
public:
    // The tabs of the run, each view fitted with its tab made active in turn; layouts are
    // neither stored as default nor restored.
    void actConfigurarCxGridExecute() override;
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;

    // The model of the last run: 0 standard, 1 two columns.
    int ModeloBalanco() const { return FModeloBalanco; }

protected:
    void ConfigurarColunas(TnGerentecxGrid& aba) override;
    void ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova) override;

private:
    int FModeloBalanco = 0;
};
