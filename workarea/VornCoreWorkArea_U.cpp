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
#include "workarea/VornDPListaLctoCtb_U.h"
#include "workarea/VornDPAtividadeConta_U.h"
#include "workarea/VornDPDiferencaGeral_U.h"
#include "workarea/VornFMCfgDemonstracoesPlanoGrupoEmp_U.h"
#include "workarea/VornFMConsultaLCDPR_U.h"
#include "workarea/VornFMGrupoEmpConsultaDemonstracoes_U.h"
#include "workarea/VornFMGrupoEmpresaConsultaBalancete_U.h"
#include "workarea/VornFMGrupoEmpresaConsultaBalanco_U.h"
#include "workarea/VornFMGrupoEmpresaRelacionarPlano_U.h"
#include "workarea/VornFMImportacaoNFeLCDPR_U.h"
#include "workarea/VornFMLancamentoManualLCDPR_U.h"
#include "workarea/VornFMNotaExplicaDemonstracoesContabeis_U.h"
#include "workarea/VornFMRelacionamentoContasLCDPR_U.h"
#include "workarea/VornFPAjustarApelidoPlanoEspec_U.h"
#include "workarea/VornFPApuracaoResultadoLCDPR_U.h"
#include "workarea/VornFPGerarLancamentosQ100_U.h"
#include "workarea/VornFPImportacaoECDRelacConta_U.h"
#include "workarea/VornFPManutencaoContaCtbGeral_U.h"
#include "workarea/VornFPManutencaoContraparteLCDPR_U.h"
#include "workarea/VornFPManutencaoImoveisDuplicadosLCDPR_U.h"
#include "workarea/VornFPRateioLancamentoLCDPR_U.h"
#include "workarea/VornFPRelacionarLctoFiscalSocietario_U.h"
#include "workarea/VornFPTrocaPlanoPreVisualiza_U.h"
#include "workarea/VornFPTrocaPlano_U.h"
#include "workarea/VornFPDemonstrativoIndices_U.h"
#include "workarea/VornFMConsultaLctoGer_U.h"
#include "workarea/VornFMConsultaOrcamentoContabil_U.h"
#include "workarea/VornFPConsultaOrcamentoGerencial_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <vector>

namespace {
using Nutilform::TnClassInfo;
using Nutilform::TnTipoClasse;

// Turns a fixed table of unit names and class descriptions into the plug-in's single library
// object. Each row pairs a unit name with a function that builds the class description on demand,
// so building the table describes no class yet. The first call to BibliotecaVornCoreWorkArea
// creates the library, lets three units add themselves, then walks the table from top to bottom
// and hands each description over under its unit name. Later calls return the same object and do
// not read the table again.
struct LinhaInicio
{
    // Borrowed pointer, neither copied nor freed by the row. The table fills it with string
    // literals, which live as long as the loaded library; a pointer into a temporary string would
    // dangle by the time the loop reads it.
    const char* unidade;
    // A plain function pointer, so a row's lambda must capture nothing: only captureless lambdas
    // convert to it. It keeps the row cheap and puts off the description until the registration
    // loop calls it.
    TnClassInfo (*info)();
};

// Describes T as a process under the given class name. The type and the text are separate
// arguments and the compiler does not compare them, so a mistyped name still builds and registers
// the class under the wrong text. The name goes through fromLatin1, so keep it within that
// character set; the names in the table are plain ASCII.
template<class T> TnClassInfo Processo(const char* nome) { return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Processo); }
// Same as Processo but marks the class as a form. Choosing the wrong helper for a row also
// compiles, since the kind is only a value passed along with the name.
template<class T> TnClassInfo Form(const char* nome) { return Nutilform::ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Form); }

// The start-up table, in the library's order; each frame adds its row where it stands.
std::vector<LinhaInicio> TabelaInicio()
{
    // Row order is registration order, so moving a row changes when its class is registered. A new
    // class needs its header included above and one row here: the unit name, then a lambda using
    // Form or Processo, or the class's own InfoClasse() where it has one. For example, the unit
    // VornFPTrocaPlano_U yields a form description named TVornFPTrocaPlano, while
    // VornDPListaLctoCtb_U asks TVornDPListaLctoCtb for its description and passes no name or kind
    // here.
    return {
        {"VornDPConfiguradorConsultaPersonalizada_U",
         [] { return Processo<TVornDPConfiguradorConsultaPersonalizada>("TVornDPConfiguradorConsultaPersonalizada"); }},
        {"VornFMConsultaContaCtb_U", [] { return Form<TVornFMConsultaContaCtb>("TVornFMConsultaContaCtb"); }},
        {"VornFPDemonstrativoIndices_U", [] { return Form<TVornFPDemonstrativoIndices>("TVornFPDemonstrativoIndices"); }},
        {"VornFMConsultaZeramentosContabeis_U",
         [] { return Form<TVornFMConsultaZeramentosContabeis>("TVornFMConsultaZeramentosContabeis"); }},
        {"VornFMConsultaLctoctb_U", [] { return Form<TVornFMConsultaLctoctb>("TVornFMConsultaLctoctb"); }},
        {"VornFMConsultaDMPL_U", [] { return Form<TVornFMConsultaDMPL>("TVornFMConsultaDMPL"); }},
        {"nFrmLctoCtbAnalitico_U", [] { return Form<TnFrmLctoCtbAnalitico>("TnFrmLctoCtbAnalitico"); }},
        {"VornFMConsultaLctoGer_U", [] { return Form<TVornFMConsultaLctoGer>("TVornFMConsultaLctoGer"); }},
        {"VornFMRecalcularSaldoCtbHistorico_U",
         [] { return Form<TVornFMRecalcularSaldoCtbHistorico>("TVornFMRecalcularSaldoCtbHistorico"); }},
        {"VornFMNotaExplicaDemonstracoesContabeis_U",
         [] { return Form<TVornFMNotaExplicaDemonstracoesContabeis>("TVornFMNotaExplicaDemonstracoesContabeis"); }},
        {"VornFMGrupoEmpresaRelacionarPlano_U",
         [] { return Form<TVornFMGrupoEmpresaRelacionarPlano>("TVornFMGrupoEmpresaRelacionarPlano"); }},
        {"VornFMGrupoEmpresaConsultaBalancete_U",
         [] { return Form<TVornFMGrupoEmpresaConsultaBalancete>("TVornFMGrupoEmpresaConsultaBalancete"); }},
        {"VornFMCfgDemonstracoesPlanoGrupoEmp_U",
         [] { return Form<TVornFMCfgDemonstracoesPlanoGrupoEmp>("TVornFMCfgDemonstracoesPlanoGrupoEmp"); }},
        {"VornFMGrupoEmpresaConsultaBalanco_U",
         [] { return Form<TVornFMGrupoEmpresaConsultaBalanco>("TVornFMGrupoEmpresaConsultaBalanco"); }},
        {"VornFMGrupoEmpConsultaDemonstracoes_U",
         [] { return Form<TVornFMGrupoEmpConsultaDemonstracoes>("TVornFMGrupoEmpConsultaDemonstracoes"); }},
        {"VornFMConsultaOrcamentoContabil_U",
         [] { return Form<TVornFMConsultaOrcamentoContabil>("TVornFMConsultaOrcamentoContabil"); }},
        {"VornFPConsultaOrcamentoGerencial_U",
         [] { return Form<TVornFPConsultaOrcamentoGerencial>("TVornFPConsultaOrcamentoGerencial"); }},
        {"VornFPLctoOrcamentoCtbGer_U", [] { return Form<TVornFPLctoOrcamentoCtbGer>("TVornFPLctoOrcamentoCtbGer"); }},
        {"VornFPGerarJustificativaRegK915_K935_U",
         [] { return Form<TVornFPGerarJustificativaRegK915_K935>("TVornFPGerarJustificativaRegK915_K935"); }},
        {"VornDPGerarJustificativaRegK915_K935_U",
         [] { return Processo<TVornDPGerarJustificativaRegK915_K935>("TVornDPGerarJustificativaRegK915_K935"); }},
        {"VornFMConsultaBalanceteMovimento_U",
         [] { return Form<TVornFMConsultaBalanceteMovimento>("TVornFMConsultaBalanceteMovimento"); }},
        {"VornFPGerarLancamentosQ100_U", [] { return Form<TVornFPGerarLancamentosQ100>("TVornFPGerarLancamentosQ100"); }},
        {"VornFMConsultaDRE_U", [] { return Form<TVornFMConsultaDRE>("TVornFMConsultaDRE"); }},
        {"VornDPAreaTrabalhoConciliacaoBancaria_U",
         [] { return Processo<TVornDPAreaTrabalhoConciliacaoBancaria>("TVornDPAreaTrabalhoConciliacaoBancaria"); }},
        {"VornDPAreaTrabalhoMoedaFuncional_U",
         [] { return Processo<TVornDPAreaTrabalhoMoedaFuncional>("TVornDPAreaTrabalhoMoedaFuncional"); }},
        {"VornFPConciliacaoBancaria_U", [] { return Form<TVornFPConciliacaoBancaria>("TVornFPConciliacaoBancaria"); }},
        {"VornDPListaLctoCtb_U", [] { return TVornDPListaLctoCtb::InfoClasse(); }},
        {"VornDPDiferencaGeral_U", [] { return TVornDPDiferencaGeral::InfoClasse(); }},
        {"VornDPAtividadeConta_U", [] { return TVornDPAtividadeConta::InfoClasse(); }},
        {"VornDPAreaTrabalhoProdutorRural_U",
         [] { return Processo<TVornDPAreaTrabalhoProdutorRural>("TVornDPAreaTrabalhoProdutorRural"); }},
        {"VornFMRelacionamentoContasLCDPR_U",
         [] { return Form<TVornFMRelacionamentoContasLCDPR>("TVornFMRelacionamentoContasLCDPR"); }},
        {"VornFPAjustarApelidoPlanoEspec_U",
         [] { return Form<TVornFPAjustarApelidoPlanoEspec>("TVornFPAjustarApelidoPlanoEspec"); }},
        {"VornFMLancamentoManualLCDPR_U", [] { return Form<TVornFMLancamentoManualLCDPR>("TVornFMLancamentoManualLCDPR"); }},
        {"VornFPManutencaoContraparteLCDPR_U",
         [] { return Form<TVornFPManutencaoContraparteLCDPR>("TVornFPManutencaoContraparteLCDPR"); }},
        {"VornFPManutencaoImoveisDuplicadosLCDPR_U",
         [] { return Form<TVornFPManutencaoImoveisDuplicadosLCDPR>("TVornFPManutencaoImoveisDuplicadosLCDPR"); }},
        {"VornFPRateioLancamentoLCDPR_U", [] { return Form<TVornFPRateioLancamentoLCDPR>("TVornFPRateioLancamentoLCDPR"); }},
        {"VornFMImportacaoNFeLCDPR_U", [] { return Form<TVornFMImportacaoNFeLCDPR>("TVornFMImportacaoNFeLCDPR"); }},
        {"VornFMConsultaLCDPR_U", [] { return Form<TVornFMConsultaLCDPR>("TVornFMConsultaLCDPR"); }},
        {"VornFPApuracaoResultadoLCDPR_U", [] { return Form<TVornFPApuracaoResultadoLCDPR>("TVornFPApuracaoResultadoLCDPR"); }},
        {"VornFPRelacionarLctoFiscalSocietario_U",
         [] { return Form<TVornFPRelacionarLctoFiscalSocietario>("TVornFPRelacionarLctoFiscalSocietario"); }},
        {"VornDPConsultaLctoExcluido_U", [] { return TVornDPConsultaLctoExcluido::InfoClasse(); }},
        {"VornFPManutencaoContaCtbGeral_U",
         [] { return Form<TVornFPManutencaoContaCtbGeral>("TVornFPManutencaoContaCtbGeral"); }},
        {"VornDPConsultaNiveisDRE_U", [] { return TVornDPConsultaNiveisDRE::InfoClasse(); }},
        {"VornFPConsultaNiveisDRE_U", [] { return Form<TVornFPConsultaNiveisDRE>("TVornFPConsultaNiveisDRE"); }},
        {"VornFPImportacaoECDRelacConta_U",
         [] { return Form<TVornFPImportacaoECDRelacConta>("TVornFPImportacaoECDRelacConta"); }},
        {"VornFMConsultaBalancoPatrimonial_U",
         [] { return Form<TVornFMConsultaBalancoPatrimonial>("TVornFMConsultaBalancoPatrimonial"); }},
        {"VornFPTrocaPlano_U", [] { return Form<TVornFPTrocaPlano>("TVornFPTrocaPlano"); }},
        {"VornFPTrocaPlanoPreVisualiza_U", [] { return Form<TVornFPTrocaPlanoPreVisualiza>("TVornFPTrocaPlanoPreVisualiza"); }},
    };
}
} // namespace

// Gives out a reference to an object that stays owned here. Callers must not delete it, and can
// count on getting the same library on each call, whether they are starting it up or finalizing
// it.
TnBiblioteca& BibliotecaVornCoreWorkArea()
{
    // The lambda is called on the spot and its result initializes the static, so the whole build
    // runs on the first call only. The language guards this step: a second thread arriving
    // meanwhile waits for the finished pointer and never sees a half-filled library.
    static TnBiblioteca* biblioteca = [] {
        // Allocated with new and held by a plain pointer, so no destructor runs for it among the
        // static objects at exit. Code that still reaches the library late in shutdown does not
        // find it already destroyed.
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreWorkArea"));
        // These three units add themselves through their own functions instead of table rows, and
        // they come before every row of the table. Keep them ahead of the loop if that order is to
        // hold.
        VornFieldExpressions::AdicionarUnidade(*b);
        nOPlanilha::AdicionarUnidade(*b);
        VornDPConsultaPersonalizada::AdicionarUnidade(*b);
        // The temporary vector lives until the loop ends, so the reference to each row stays
        // valid. Here the row's function finally runs, and its one description is wrapped in a
        // list because UnidadeClasses takes a list of classes per unit.
        for (const LinhaInicio& l : TabelaInicio())
            b->UnidadeClasses(QString::fromLatin1(l.unidade), {l.info()});
        // Only now does the static receive its value, after all units are in. Nothing called
        // during the build may ask for BibliotecaVornCoreWorkArea() again, because re-entering the
        // initialization of a local static is undefined.
        return b;
    }();
    // The pointer is set by the lambda and never reassigned, so it cannot be null here.
    return *biblioteca;
}
