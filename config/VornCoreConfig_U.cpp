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
#include "host/db/Migracoes_U.h"
#include "host/framework/Nutilpacote_U.h"

namespace {
using Nutilform::ClassInfoDe;
using Nutilform::TnTipoClasse;

template<class T> Nutilform::TnClassInfo Cadastro(const char* nome)
{
    return ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Cadastro);
}
template<class T> Nutilform::TnClassInfo Consulta(const char* nome)
{
    return ClassInfoDe<T>(QString::fromLatin1(nome), TnTipoClasse::Consulta);
}
} // namespace

TnBiblioteca& BibliotecaVornCoreConfig()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreConfig"));
        // the folder's migrations register when the library is mapped; they leave with it
        b->Unidade(QStringLiteral("VornCoreConfigSchema_U"), [] {}, [] { Migracoes::Remover(QStringLiteral("config")); });
        b->UnidadeClasses(QStringLiteral("VornDCCfgPlanoPadrao_U"),
                          {Consulta<TVornDCCfgPlanoPadrao>("TVornDCCfgPlanoPadrao")});
        b->UnidadeClasses(QStringLiteral("VornDMCfgEmpresaCtb_U"),
                          {Cadastro<TVornDMCfgEmpresaCtb>("TVornDMCfgEmpresaCtb")});
        b->UnidadeClasses(QStringLiteral("VornDMConfiguradorInteligente_U"),
                          {Cadastro<TVornDMConfiguradorInteligente>("TVornDMConfiguradorInteligente")});
        VornFieldExpressions::AdicionarUnidade(*b);
        b->UnidadeClasses(QStringLiteral("VornDMOpcaoIFRSModelo_U"),
                          {Cadastro<TVornDMOpcaoIFRSModelo>("TVornDMOpcaoIFRSModelo")});
        b->UnidadeClasses(QStringLiteral("VornDMSTatusExercSocialCTB_U"),
                          {Cadastro<TVornDMSTatusExercSocialCTB>("TVornDMSTatusExercSocialCTB")});
        b->UnidadeClasses(QStringLiteral("VornDMOpcaoIFRS_U"),
                          {Cadastro<TVornDMOpcaoIFRS>("TVornDMOpcaoIFRS"),
                           Cadastro<TVornDMOpcaoIFRSDetalhe>("TVornDMOpcaoIFRSDetalhe")});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoIFRS_U"), {Consulta<TVornDCOpcaoIFRS>("TVornDCOpcaoIFRS")});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoIFRSModelo_U"),
                          {Consulta<TVornDCOpcaoIFRSModelo>("TVornDCOpcaoIFRSModelo")});
        b->UnidadeClasses(QStringLiteral("VornDCSTatusExercSocialCTB_U"),
                          {Consulta<TVornDCSTatusExercSocialCTB>("TVornDCSTatusExercSocialCTB")});
        b->UnidadeClasses(QStringLiteral("VornDMOpcaoMoedaFuncional_U"),
                          {Cadastro<TVornDMOpcaoMoedaFuncional>("TVornDMOpcaoMoedaFuncional")});
        b->UnidadeClasses(QStringLiteral("VornDCOpcaoMoedaFuncional_U"),
                          {Consulta<TVornDCOpcaoMoedaFuncional>("TVornDCOpcaoMoedaFuncional")});
        b->UnidadeClasses(QStringLiteral("VornDMCfgZeramentoCtb_U"),
                          {Cadastro<TVornDMCfgZeramentoCtb>("TVornDMCfgZeramentoCtb")});
        b->UnidadeClasses(QStringLiteral("VornDCCfgZeramentoCtb_U"),
                          {Consulta<TVornDCCfgZeramentoCtb>("TVornDCCfgZeramentoCtb")});
        return b;
    }();
    return *biblioteca;
}
