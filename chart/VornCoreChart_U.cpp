// Units of the chart library, in start-up order.
#include "chart/VornCoreChart_U.h"

#include "chart/VornDMCfgPlanoEspec_U.h"
#include "chart/VornDMPlanoEspec_U.h"
#include "host/framework/Nutilpacote_U.h"

TnBiblioteca& BibliotecaVornCoreChart()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreChart"));
        b->Classe<TVornDMCfgPlanoEspec>(QStringLiteral("VornDMCfgPlanoEspec_U"), QString(),
                                        Nutilform::TnTipoClasse::Cadastro);
        b->Classe<TVornDMPlanoEspec>(QStringLiteral("VornDMPlanoEspec_U"), QString(), Nutilform::TnTipoClasse::Cadastro);
        return b;
    }();
    return *biblioteca;
}
