// Explanatory notes of a period (NOTAEXPLICAPERIODO): texts a company attaches to the
// statements of a date, opened from the entry screen. The statutory-books library owns the
// notes; this is the register as far as the entry screen uses it.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMNotaExplicaPeriodo : public TnDMClientDataSet
{
public:
    TVornDMNotaExplicaPeriodo();
    // A new note takes the selected company; its sequence is numbered within the company and date.
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void ValidarDado() override;
};
