// A toolbar button of a process form with its own action: caption, hint, shortcut and image,
// outside the user's rights, running `fn`.
#pragma once

#include "host/framework/NAction_U.h"

#include <QString>

namespace Nutilform {

class TnForm;

TnAction* CriarBotaoAcao(TnForm* form, const QString& nome, const QString& caption, const QString& hint,
                         const QString& atalho, int imagem, TnNotifyAction fn);

} // namespace Nutilform
