// User control of the session.
#include "host/product/NControleUsuario_U.h"

#include "host/product/NUtilCtb_U.h"

void TnControleUsuario::LimparDatas()
{
    ControleCTB().LimparChaveOld();
}

TnControleUsuario& ControleUsuario()
{
    static TnControleUsuario instancia;
    return instancia;
}
