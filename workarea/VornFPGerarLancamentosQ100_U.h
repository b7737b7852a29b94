// Result form of the Q100 entry generation of the rural cash book: the company's journal
// entries with their Q100 columns, ticked one by one to be written; a double click shows the
// posted entry, after which the user may load the list again.
#pragma once

#include "workarea/IFormGerarLancamentosQ100_U.h"

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

namespace Nutilform { struct TnClassInfo; }

class TVornFPGerarLancamentosQ100 : public TnFrmPowerParamcxGridCloseTab, public IFormGerarLancamentosQ100
{
public:
    static void DescreverClasse(Nutilform::TnClassInfo& info);

    // Footer hidden, whole-row selection, sorted by company and entry key, the complement
    // read-only and out of the customisation list, GRAVAR a check box ("1"/"0") posted at once.
    void ConfigurarGerente() override;
    // A row with an entry key shows that entry (of the logged company only); afterwards the
    // user is asked whether to load the list again.
    void nDBGridCellDblClick(TnGerentecxGrid& view, int linha, const QString& campo) override;
    QString GetNomeColunaSelecionada() override;
};
