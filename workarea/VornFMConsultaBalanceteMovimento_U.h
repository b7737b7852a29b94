// Result frame of the trial balance: one banded tab per company of the run, the branch,
// cost-centre, debit, credit and movement columns shown as the parameters ask (per month when
// the movement is broken by period), and the account ledger opened from a row.
#pragma once

#include "workarea/VornFMAbasEmpresa_U.h"

class TVornFMConsultaBalanceteMovimento : public TVornFMAbasEmpresa
{
protected:
    void ConfigurarColunas(TnGerentecxGrid& aba) override;
};
