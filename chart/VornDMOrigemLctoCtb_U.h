// Register of the origins of journal entries (ORIGEMLCTOCTB). Users keep two-digit codes;
// the letter codes belong to the processes that write entries and are neither edited nor
// deleted here.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMOrigemLctoCtb : public TnDMClientDataSet
{
public:
    // Menu action, key and register type come from the description.
    TVornDMOrigemLctoCtb();

    // The code is typed only on a new row.
    void ConfigurarCampo(TField* campo) override;
    // Only numeric codes of two characters are saved.
    void ValidarDado() override;
    // System origins (codes that are not numbers) cannot be deleted.
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;

    // Whether `codigo` is a user's code: an integer other than -1 (the failed conversion).
    static bool CodigoNumerico(const QString& codigo);
};
