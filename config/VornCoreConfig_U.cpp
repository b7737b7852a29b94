// Units of the VornCoreConfig library, in start-up order.
#include "config/VornCoreConfig_U.h"

#include "config/VornDCCfgPlanoPadrao_U.h"
#include "config/VornDCCfgZeramentoCtb_U.h"
#include "config/VornDCOpcaoIFRSModelo_U.h"
#include "config/VornDCOpcaoIFRS_U.h"
#include "config/VornDCOpcaoMoedaFuncional_U.h"
#include "config/VornDCSTatusExercSocialCTB_U.h"
#include "config/VornDMCfgEmpresaCtb_U.h"
#include "config/VornDMCfgZeramentoCtb_U.h"
#include "config/VornDMConfiguradorInteligente_U.h"
#include "config/VornDMOpcaoIFRSModelo_U.h"
#include "config/VornDMOpcaoIFRS_U.h"
#include "config/VornDMOpcaoMoedaFuncional_U.h"
#include "config/VornDMSTatusExercSocialCTB_U.h"
#include "core/plan/VornFieldExpressions_U.h"
#include "host/framework/Nutilpacote_U.h"

using Nutilform::ClassInfoCadastro;
using Nutilform::ClassInfoConsulta;

// Builds the library object that ties unit names to the schema, to the register and lookup
// classes, and to the field expressions. The first call runs the lambda, and later calls return
// the same object. ClassInfoCadastro goes with the editing registers and ClassInfoConsulta with
// the lookups. The order of the calls is the start-up order, so moving a line changes when its
// unit runs.
TnBiblioteca& BibliotecaVornCoreConfig()
{
    // The language runs this initializer once, even if several threads call at the same time. The
    // object is not deleted here, so the returned reference stays valid while units are being
    // unloaded.
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreConfig"));
        // The schema unit is added first and so comes before each class unit in the start-up
        // order.
        b->UnidadeSchema(QStringLiteral("VornCoreConfigSchema_U"), {QStringLiteral("config")});
        b->UnidadeClasses(QStringLiteral("VornDCCfgPlanoPadrao_U"),
                          {ClassInfoConsulta<TVornDCCfgPlanoPadrao>("TVornDCCfgPlanoPadrao")});
        b->UnidadeClasses(QStringLiteral("VornDMCfgEmpresaCtb_U"),
                          {ClassInfoCadastro<TVornDMCfgEmpresaCtb>("TVornDMCfgEmpresaCtb")});
        b->UnidadeClasses(QStringLiteral("VornDMConfiguradorInteligente_U"),
                          {ClassInfoCadastro<TVornDMConfiguradorInteligente>("TVornDMConfiguradorInteligente")});
        // This unit adds itself to the library, so its place in the order is set by where this
        // call stands.
        VornFieldExpressions::AdicionarUnidade(*b);
        // The quoted class name is also how the matching lookup names its register in cadCons, so
        // a rename has to be made in both places.
        b->UnidadeClasses(QStringLiteral("VornDMOpcaoIFRSModelo_U"),
                          {ClassInfoCadastro<TVornDMOpcaoIFRSModelo>("TVornDMOpcaoIFRSModelo")});
        b->UnidadeClasses(QStringLiteral("VornDMSTatusExercSocialCTB_U"),
                          {ClassInfoCadastro<TVornDMSTatusExercSocialCTB>("TVornDMSTatusExercSocialCTB")});
        // One unit may carry several classes; the option and its detail are registered together.
        b->UnidadeClasses(QStringLiteral("VornDMOpcaoIFRS_U"),
                          {ClassInfoCadastro<TVornDMOpcaoIFRS>("TVornDMOpcaoIFRS"),
                           ClassInfoCadastro<TVornDMOpcaoIFRSDetalhe>("TVornDMOpcaoIFRSDetalhe")});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoIFRS_U"), {ClassInfoConsulta<TVornDCOpcaoIFRS>("TVornDCOpcaoIFRS")});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoIFRSModelo_U"),
                          {ClassInfoConsulta<TVornDCOpcaoIFRSModelo>("TVornDCOpcaoIFRSModelo")});
        b->UnidadeClasses(QStringLiteral("VornDCSTatusExercSocialCTB_U"),
                          {ClassInfoConsulta<TVornDCSTatusExercSocialCTB>("TVornDCSTatusExercSocialCTB")});
        b->UnidadeClasses(QStringLiteral("VornDMOpcaoMoedaFuncional_U"),
                          {ClassInfoCadastro<TVornDMOpcaoMoedaFuncional>("TVornDMOpcaoMoedaFuncional")});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoMoedaFuncional_U"),
                          {ClassInfoConsulta<TVornDCOpcaoMoedaFuncional>("TVornDCOpcaoMoedaFuncional")});
        b->UnidadeClasses(QStringLiteral("VornDMCfgZeramentoCtb_U"),
                          {ClassInfoCadastro<TVornDMCfgZeramentoCtb>("TVornDMCfgZeramentoCtb")});
        b->UnidadeClasses(QStringLiteral("VornDCCfgZeramentoCtb_U"),
                          {ClassInfoConsulta<TVornDCCfgZeramentoCtb>("TVornDCCfgZeramentoCtb")});
        return b;
    }();
    return *biblioteca;
}
