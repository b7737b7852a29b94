// Message list lent by a caller to a headless sub-process.
#include "host/framework/NGuardarMsgLista_U.h"

#include "host/framework/NDMPowerParam_U.h"

// Sets an observer on the process's own list that copies the newest item to the caller's list,
// which must outlive the loan.
void GuardarMsgLista(TnDMPowerParam& processo, TnFraListaMensagem& lista)
{
    TnFraListaMensagem* destino = &lista;
    // Lending a list to itself would make each message add another without end.
    if (destino == &processo.ListaMensagem())
        return;
    processo.ListaMensagem().SetObservador([destino](const TnFraListaMensagem& propria) {
        const TnFraListaMensagem::Item& m = propria.Itens().back();
        destino->Msg(m.tipo, m.mensagem, m.local, m.linha);
    });
}

void RetornarMsgLista(TnDMPowerParam& processo) { processo.ListaMensagem().SetObservador({}); }
