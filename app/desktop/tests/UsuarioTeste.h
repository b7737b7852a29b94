// The GUI tests' user steps on the demo program's main window: a process form opened from its
// menu entry, its parameters given and run with F9.
#pragma once

#include "PassosUsuarioTeste.h"
#include "VornSMenu_U.h"

namespace VornTesteUsuario {

// The process form of `classe` opened from its menu entry (nullptr when none showed).
inline TnFrmPowerParam* AbrirProcesso(TVornSMenu* menu, const QString& classe)
{
    ClicarEntradaDoMenu(menu, menu->AcaoQt(classe));
    return ::testing::Test::HasFatalFailure() ? nullptr : Janela<TnFrmPowerParam>();
}

// The process form of `classe` opened from its menu entry, its parameters given and run with F9.
inline TnFrmPowerParam* RodarProcesso(TVornSMenu* menu, const QString& classe,
                                      const std::vector<std::pair<QString, QString>>& valores)
{
    TnFrmPowerParam* frm = AbrirProcesso(menu, classe);
    if (!frm)
        return nullptr;
    for (const auto& [alias, valor] : valores) {
        InformarParametro(frm, alias, valor);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
    }
    ExecutarComF9(frm);
    return ::testing::Test::HasFatalFailure() ? nullptr : frm;
}

} // namespace VornTesteUsuario
