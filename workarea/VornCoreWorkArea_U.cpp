// Units of the work-area library in start-up order: one row per registered class, each unit
// registering its class once however often the start-up runs (the frame's unit counter).
#include "workarea/VornCoreWorkArea_U.h"

#include "workarea/VornFMConsultaBalanceteMovimento_U.h"

#include "core/plan/VornFieldExpressions_U.h"
#include "workarea/VornFMConsultaBalancoPatrimonial_U.h"
#include "workarea/nFrmLctoCtbAnalitico_U.h"
#include "workarea/VornFMConsultaContaCtb_U.h"
#include "workarea/VornFMConsultaLctoctb_U.h"
#include "workarea/VornFMConsultaZeramentosContabeis_U.h"
#include "workarea/VornFMRecalcularSaldoCtbHistorico_U.h"
#include "workarea/VornDPAreaTrabalhoConciliacaoBancaria_U.h"
#include "workarea/VornDPAreaTrabalhoMoedaFuncional_U.h"
#include "workarea/VornDPAreaTrabalhoProdutorRural_U.h"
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
template<class T> TnClassInfo Area(const char* nome) { return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Processo); }

// The start-up table, in the library's order; each frame adds its row where it stands.
std::vector<LinhaInicio> TabelaInicio()
{
    return {
        {"VornFMConsultaBalanceteMovimento_U", [] { return Form<TVornFMConsultaBalanceteMovimento>("TVornFMConsultaBalanceteMovimento"); }},
        {"VornFMConsultaBalancoPatrimonial_U",
         [] { return Form<TVornFMConsultaBalancoPatrimonial>("TVornFMConsultaBalancoPatrimonial"); }},
        {"nFrmLctoCtbAnalitico_U", [] { return Form<TnFrmLctoCtbAnalitico>("TnFrmLctoCtbAnalitico"); }},
        {"VornFMConsultaLctoctb_U", [] { return Form<TVornFMConsultaLctoctb>("TVornFMConsultaLctoctb"); }},
        {"VornFMConsultaContaCtb_U", [] { return Form<TVornFMConsultaContaCtb>("TVornFMConsultaContaCtb"); }},
        {"VornFMConsultaZeramentosContabeis_U",
         [] { return Form<TVornFMConsultaZeramentosContabeis>("TVornFMConsultaZeramentosContabeis"); }},
        {"VornFMRecalcularSaldoCtbHistorico_U",
         [] { return Form<TVornFMRecalcularSaldoCtbHistorico>("TVornFMRecalcularSaldoCtbHistorico"); }},
        {"VornDPAreaTrabalhoConciliacaoBancaria_U",
         [] { return Area<TVornDPAreaTrabalhoConciliacaoBancaria>("TVornDPAreaTrabalhoConciliacaoBancaria"); }},
        {"VornDPAreaTrabalhoMoedaFuncional_U",
         [] { return Area<TVornDPAreaTrabalhoMoedaFuncional>("TVornDPAreaTrabalhoMoedaFuncional"); }},
        {"VornDPAreaTrabalhoProdutorRural_U",
         [] { return Area<TVornDPAreaTrabalhoProdutorRural>("TVornDPAreaTrabalhoProdutorRural"); }},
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
