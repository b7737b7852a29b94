// Relation of tax-book and corporate-book journal entries: the result form.
#include "workarea/VornFPRelacionarLctoFiscalSocietario_U.h"

#include "workarea/VornGradesProcesso_U.h"

void TVornFPRelacionarLctoFiscalSocietario::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    if (TnGerentecxGrid* v = ViewPrincipal())
        VornGradesProcesso::EditavelSemPaineis(*v);
}
