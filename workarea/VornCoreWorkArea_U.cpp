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
#include "workarea/VornDPGerarJustificativaRegK915_K935_U.h"
#include "workarea/VornFPGerarJustificativaRegK915_K935_U.h"
#include "workarea/nOPlanilha_U.h"
#include "workarea/VornDPConfiguradorConsultaPersonalizada_U.h"
#include "workarea/VornDPConsultaPersonalizada_U.h"
#include "workarea/VornDPConsultaLctoExcluido_U.h"
#include "workarea/VornDPConsultaNiveisDRE_U.h"
#include "workarea/VornFPConsultaNiveisDRE_U.h"
#include "workarea/VornFPConciliacaoBancaria_U.h"
#include "workarea/VornFPLctoOrcamentoCtbGer_U.h"
#include "workarea/VornFMConsultaDRE_U.h"
#include "workarea/VornFMConsultaDMPL_U.h"
#include "workarea/VornFMConsultaOrcamentoContabil_U.h"
#include "workarea/VornFPConsultaOrcamentoGerencial_U.h"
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

template<class T> TnClassInfo Processo(const char* nome) { return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Processo); }
template<class T> TnClassInfo Form(const char* nome) { return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Form); }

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
         [] { return Processo<TVornDPAreaTrabalhoConciliacaoBancaria>("TVornDPAreaTrabalhoConciliacaoBancaria"); }},
        {"VornDPAreaTrabalhoMoedaFuncional_U",
         [] { return Processo<TVornDPAreaTrabalhoMoedaFuncional>("TVornDPAreaTrabalhoMoedaFuncional"); }},
        {"VornDPAreaTrabalhoProdutorRural_U",
         [] { return Processo<TVornDPAreaTrabalhoProdutorRural>("TVornDPAreaTrabalhoProdutorRural"); }},
        {"VornDPConfiguradorConsultaPersonalizada_U",
         [] { return Processo<TVornDPConfiguradorConsultaPersonalizada>("TVornDPConfiguradorConsultaPersonalizada"); }},
        {"VornDPGerarJustificativaRegK915_K935_U",
         [] { return Processo<TVornDPGerarJustificativaRegK915_K935>("TVornDPGerarJustificativaRegK915_K935"); }},
        {"VornFPGerarJustificativaRegK915_K935_U",
         [] { return Form<TVornFPGerarJustificativaRegK915_K935>("TVornFPGerarJustificativaRegK915_K935"); }},
        {"VornDPConsultaNiveisDRE_U", [] { return TVornDPConsultaNiveisDRE::InfoClasse(); }},
        {"VornFPConsultaNiveisDRE_U", [] { return Form<TVornFPConsultaNiveisDRE>("TVornFPConsultaNiveisDRE"); }},
        {"VornFPConciliacaoBancaria_U", [] { return Form<TVornFPConciliacaoBancaria>("TVornFPConciliacaoBancaria"); }},
        {"VornFPLctoOrcamentoCtbGer_U", [] { return Form<TVornFPLctoOrcamentoCtbGer>("TVornFPLctoOrcamentoCtbGer"); }},
        {"VornFMConsultaDRE_U", [] { return Form<TVornFMConsultaDRE>("TVornFMConsultaDRE"); }},
        {"VornDPConsultaLctoExcluido_U", [] { return TVornDPConsultaLctoExcluido::InfoClasse(); }},
        {"VornFMConsultaDMPL_U", [] { return Form<TVornFMConsultaDMPL>("TVornFMConsultaDMPL"); }},
        {"VornFMConsultaOrcamentoContabil_U",
         [] { return Form<TVornFMConsultaOrcamentoContabil>("TVornFMConsultaOrcamentoContabil"); }},
        {"VornFPConsultaOrcamentoGerencial_U",
         [] { return Form<TVornFPConsultaOrcamentoGerencial>("TVornFPConsultaOrcamentoGerencial"); }},
    };
}
} // namespace

TnBiblioteca& BibliotecaVornCoreWorkArea()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreWorkArea"));
        VornFieldExpressions::AdicionarUnidade(*b);
        nOPlanilha::AdicionarUnidade(*b);
        VornDPConsultaPersonalizada::AdicionarUnidade(*b);
        for (const LinhaInicio& l : TabelaInicio())
            b->UnidadeClasses(QString::fromLatin1(l.unidade), {l.info()});
        return b;
    }();
    return *biblioteca;
}
