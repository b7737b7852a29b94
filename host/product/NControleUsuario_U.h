// The session's user control: the date limits it keeps for the users' posting windows, forgotten
// when a window changes so that open entry registers read the company configuration again.
#pragma once

class TnControleUsuario
{
public:
    // Forgets the cached company configuration holding the accounting posting window.
    void LimparDatas();
};

// The session's single instance.
TnControleUsuario& ControleUsuario();
