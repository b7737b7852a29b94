// Units of the VornCoreDraft library.
#include "draft/VornCoreDraft_U.h"

#include "draft/VornDMLctoTmpCtb_U.h"
#include "draft/VornDMLctoTmpGer_U.h"
#include "host/framework/Nutilpacote_U.h"

TnBiblioteca& BibliotecaVornCoreDraft()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreDraft"));
        b->UnidadeSchema(QStringLiteral("VornCoreDraftSchema_U"), {QStringLiteral("draft")});
        b->Classe<TVornDMLctoTmpCtb>(QStringLiteral("VornDMLctoTmpCtb_U"), QStringLiteral("TVornDMLctoTmpCtb"),
                                     Nutilform::TnTipoClasse::Cadastro);
        b->Classe<TVornDMLctoTmpGer>(QStringLiteral("VornDMLctoTmpGer_U"), QStringLiteral("TVornDMLctoTmpGer"),
                                     Nutilform::TnTipoClasse::Cadastro);
        return b;
    }();
    return *biblioteca;
}
