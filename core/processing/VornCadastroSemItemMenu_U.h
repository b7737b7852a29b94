// Registers and consultations opened by class name or from other screens: their menu action
// exists (for rights and opening by name) but has no menu item of its own.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornCadastroSemItemMenu : public TnDMClientDataSet
{
public:
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override
    {
        if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
            a->SetCriarMenu(false);
    }
};
