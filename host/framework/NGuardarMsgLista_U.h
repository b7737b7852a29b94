// A process run headless by another one writes its messages into the caller's message list:
// GuardarMsgLista lends the caller's list, RetornarMsgLista gives it back. The sub-process keeps
// its own list too (its run clears only that one), so the caller's earlier lines stay.
#pragma once

class TnDMPowerParam;
class TnFraListaMensagem;

// From now on every message of `processo` is also added to `lista`.
void GuardarMsgLista(TnDMPowerParam& processo, TnFraListaMensagem& lista);
// `processo` writes to its own list only again.
void RetornarMsgLista(TnDMPowerParam& processo);
