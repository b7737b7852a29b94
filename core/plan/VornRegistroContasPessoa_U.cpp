// Registration of the person-account work of the company plan.
#include "core/plan/VornRegistroContasPessoa_U.h"

#include "core/plan/VornDemoContasPessoa_U.h"

#include "core/plan/VornDCCfgPlanoEspecPessoa_U.h"
#include "core/plan/VornDPAjustarDescrPlanoEspec_U.h"
#include "core/plan/VornDPCriarContaPessoaSaldo_U.h"
#include "core/plan/VornDPLimparContaCtbPessoa_U.h"
#include "core/plan/VornDMCfgPlanoEspecPessoa_U.h"
#include "core/plan/VornDPManutencaoContaCtb_U.h"
#include "core/plan/VornDPManutencaoContaCtbGeral_U.h"
#include "host/framework/NDemo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

// Registers the person-account classes of the company plan with the caller's library, and then a
// demo unit. The kind passed follows the class prefix: Cadastro for TVornDM, Consulta for TVornDC
// and Processo for TVornDP. The demo is not registered directly: the library receives one function
// that adds it and another that removes it.
void RegistrarContasPessoa(TnBiblioteca& b)
{
    using Nutilform::TnTipoClasse;
    b.Classe<TVornDMCfgPlanoEspecPessoa>(QStringLiteral("VornDMCfgPlanoEspecPessoa_U"), QStringLiteral("TVornDMCfgPlanoEspecPessoa"),
                                         TnTipoClasse::Cadastro);
    b.Classe<TVornDCCfgPlanoEspecPessoa>(QStringLiteral("VornDCCfgPlanoEspecPessoa_U"), QStringLiteral("TVornDCCfgPlanoEspecPessoa"),
                                         TnTipoClasse::Consulta);
    // The five processes start here. TVornDPManutencaoContaCtb and TVornDPManutencaoContaCtbGeral
    // are separate classes whose texts differ only in the ending, so a shortened text would name
    // the other one without a build error.
    b.Classe<TVornDPManutencaoContaCtb>(QStringLiteral("VornDPManutencaoContaCtb_U"), QStringLiteral("TVornDPManutencaoContaCtb"),
                                        TnTipoClasse::Processo);
    b.Classe<TVornDPManutencaoContaCtbGeral>(QStringLiteral("VornDPManutencaoContaCtbGeral_U"),
                                             QStringLiteral("TVornDPManutencaoContaCtbGeral"), TnTipoClasse::Processo);
    b.Classe<TVornDPCriarContaPessoaSaldo>(QStringLiteral("VornDPCriarContaPessoaSaldo_U"),
                                           QStringLiteral("TVornDPCriarContaPessoaSaldo"), TnTipoClasse::Processo);
    b.Classe<TVornDPAjustarDescrPlanoEspec>(QStringLiteral("VornDPAjustarDescrPlanoEspec_U"),
                                            QStringLiteral("TVornDPAjustarDescrPlanoEspec"), TnTipoClasse::Processo);
    b.Classe<TVornDPLimparContaCtbPessoa>(QStringLiteral("VornDPLimparContaCtbPessoa_U"), QStringLiteral("TVornDPLimparContaCtbPessoa"),
                                          TnTipoClasse::Processo);
    // Both functions capture nothing, so they hold no reference to b or to anything else local and
    // may be called after this function has returned.
    b.Unidade(QStringLiteral("VornDemoContasPessoa_U"),
              [] {
                  // The name ContasPessoaDemo has to be spelled the same here and in the Remover
                  // call below, since the text is all that links the two. EmpresaPlanoPadraoDemo
                  // is likewise plain text that the compiler cannot check.
                  Demo::Registrar(QStringLiteral("ContasPessoaDemo"), VornDemoContasPessoa::ContasPessoaDemo,
                                  {QStringLiteral("EmpresaPlanoPadraoDemo")});
              },
              [] { Demo::Remover(QStringLiteral("ContasPessoaDemo")); });
}
