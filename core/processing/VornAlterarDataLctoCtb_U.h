// Date change of posted entries: the selected entries of one date move to a new date with
// their managerial and activity lines, in one transaction, once the new date fits the fiscal
// year and the entries' batches; the stored balances follow through the bulk mode.
#pragma once

#include "core/processing/VornAlterarDadosLctoCtb_U.h"

class TVornAlterarDataLctoCtb : public TnAlterarDadosLctoCtb
{
public:
    void Executar() override;
    // Why the new date does not fit the selected entries ("" when it does); set by Executar.
    QString Recusa;
};
