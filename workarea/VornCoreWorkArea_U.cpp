// Units of the work-area library in start-up order: one row per registered class, each unit
// registering its class once however often the start-up runs (the frame's unit counter).
#include "workarea/VornCoreWorkArea_U.h"

#include "workarea/VornFMConsultaBalanceteMovimento_U.h"

#include "core/plan/VornFieldExpressions_U.h"
#include "workarea/VornFMConsultaBalancoPatrimonial_U.h"
#include "workarea/VornDPConsultaNiveisDRE_U.h"
#include "workarea/VornFPConsultaNiveisDRE_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <vector>

namespace {
using Nutilform::TnClassInfo;
using Nutilform::TnTipoClasse;

struct LinhaInicio
{
    const char* unidade;
    TnClassInfo (*info)();
};

template<class T> TnClassInfo Form(const char* nome) { return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Form); }

// The start-up table, in the library's order; each frame adds its row where it stands.
std::vector<LinhaInicio> TabelaInicio()
{
    return {
        {"VornFMConsultaBalanceteMovimento_U", [] { return Form<TVornFMConsultaBalanceteMovimento>("TVornFMConsultaBalanceteMovimento"); }},
        {"VornFMConsultaBalancoPatrimonial_U",
         [] { return Form<TVornFMConsultaBalancoPatrimonial>("TVornFMConsultaBalancoPatrimonial"); }},
        {"VornDPConsultaNiveisDRE_U", [] { return TVornDPConsultaNiveisDRE::InfoClasse(); }},
        {"VornFPConsultaNiveisDRE_U", [] { return Form<TVornFPConsultaNiveisDRE>("TVornFPConsultaNiveisDRE"); }},
    };
}
} // namespace

TnBiblioteca& BibliotecaVornCoreWorkArea()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreWorkArea"));
        VornFieldExpressions::AdicionarUnidade(*b);
        for (const LinhaInicio& l : TabelaInicio())
            b->UnidadeClasses(QString::fromLatin1(l.unidade), {l.info()});
        return b;
    }();
    return *biblioteca;
}
