// Toolbar buttons of process forms.
#include "host/framework/NBotaoAcao_U.h"

#include "host/framework/NForm_U.h"

namespace Nutilform {

TnAction* CriarBotaoAcao(TnForm* form, const QString& nome, const QString& caption, const QString& hint,
                         const QString& atalho, int imagem, TnNotifyAction fn)
{
    TnAction* a = form->AddAcao(nome, caption, std::move(fn));
    a->Hint = hint;
    a->ShortCut = atalho;
    a->ImageIndex = imagem;
    a->ControlaDireito = false;
    form->CriarToolButton(nome, caption, hint);
    return a;
}

} // namespace Nutilform
