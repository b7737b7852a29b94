// Units of subsystem 8 in the VornCore plug-in: the query and statement classes it registers by name.
#include "core/plan/VornCore_U.h"
#include "core/queries/VornDCOrcamentoCtb_U.h"
#include "core/queries/VornDCOrcamentoGer_U.h"
#include "core/queries/VornDCTipoOrcamento_U.h"
#include "core/queries/VornDMOrcamentoCtb_U.h"
#include "core/queries/VornDMOrcamentoGer_U.h"
#include "core/queries/VornDMTipoOrcamento_U.h"
#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"
#include "core/queries/VornDPDuplicarOrcamentoCtb_U.h"
#include "core/queries/VornDPDuplicarOrcamentoGer_U.h"
#include "core/queries/VornDPGerarSaldoOrc_U.h"
#include "core/queries/VornDPGerarSaldoOrcGer_U.h"
#include "core/queries/VornDPConsultaOrcamentoContabil_U.h"
#include "core/queries/VornDPConsultaOrcamentoGerencial_U.h"
#include "core/queries/VornDPOrcamentoCtbGer_U.h"
#include "core/queries/VornDemoOrcamento_U.h"
#include "core/queries/VornRelatoriosOrcamento_U.h"
#include "core/queries/VornDPConsultaBalancoPatrimonial_U.h"
#include "core/queries/VornDPConsultaConjLcto_U.h"
#include "core/queries/VornDPConsultaDRE_U.h"
#include "core/queries/VornDPConsultaDMPL_U.h"
#include "core/queries/VornDPDemonstrativoIndices_U.h"
#include "core/queries/VornDPConsultaLcto_U.h"
#include "core/queries/VornDPConsultaLctoGer_U.h"
#include "core/queries/VornDPConsultaRazaoAtiv_U.h"
#include "core/queries/VornDPConsultaRazaoGer_U.h"
#include "core/queries/VornDPConsultaSaldoCtb_U.h"
#include "core/queries/VornDPConsultaSaldoGer_U.h"
#include "core/queries/VornRelatoriosSaldos_U.h"

#include "host/framework/Nutilpacote_U.h"

// Fills the library it receives with the query, register and process classes of this subsystem,
// each under a unit name and a class name and with a kind: Processo, Cadastro or Consulta. Units
// that bring their own pair of functions go through Unidade, which takes one function to register
// and one to remove. The names are plain strings that other classes repeat when they refer to a
// register, a lookup or a process, so the spelling here is a contract with those places and the
// compiler does not check it.
void AdicionarUnidadesConsultas(TnBiblioteca& biblioteca)
{
    // The template argument is the C++ type and the two strings are its registered names. They are
    // independent of each other, so renaming the class leaves the strings as they were.
    biblioteca.Classe<TVornDPConsultaBalanceteMovimento>(QStringLiteral("VornDPConsultaBalanceteMovimento_U"),
                                                         QStringLiteral("TVornDPConsultaBalanceteMovimento"),
                                                         Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaBalancoPatrimonial>(QStringLiteral("VornDPConsultaBalancoPatrimonial_U"),
                                                         QStringLiteral("TVornDPConsultaBalancoPatrimonial"),
                                                         Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaLcto>(QStringLiteral("VornDPConsultaLcto_U"), QStringLiteral("TVornDPConsultaLcto"),
                                           Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaConjLcto>(QStringLiteral("VornDPConsultaConjLcto_U"),
                                               QStringLiteral("TVornDPConsultaConjLcto"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaSaldoCtb>(QStringLiteral("VornDPConsultaSaldoCtb_U"),
                                               QStringLiteral("TVornDPConsultaSaldoCtb"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaSaldoGer>(QStringLiteral("VornDPConsultaSaldoGer_U"),
                                               QStringLiteral("TVornDPConsultaSaldoGer"), Nutilform::TnTipoClasse::Processo);
    // Only the addresses of the two functions are handed over here; this line does not call them.
    biblioteca.Unidade(QStringLiteral("VornRelatoriosSaldos_U"), VornRelatoriosSaldos::Registrar, VornRelatoriosSaldos::Remover);
    // budgets
    using T = Nutilform::TnTipoClasse;
    // LookupTipo gives this class name to the type column of both budget registers, and the
    // consultation below gives it as its cadCons.
    biblioteca.Classe<TVornDMTipoOrcamento>(QStringLiteral("VornDMTipoOrcamento_U"), QStringLiteral("TVornDMTipoOrcamento"),
                                            T::Cadastro);
    // Register and consultation point at each other by name: the register's cadCons is this class,
    // and this class's cadCons is the register. Renaming one string means changing the other class
    // too.
    biblioteca.Classe<TVornDCTipoOrcamento>(QStringLiteral("VornDCTipoOrcamento_U"), QStringLiteral("TVornDCTipoOrcamento"),
                                            T::Consulta);
    // The accounting consultation names this register in its constructor, and both take table, key
    // and fields from the register's static description.
    biblioteca.Classe<TVornDMOrcamentoCtb>(QStringLiteral("VornDMOrcamentoCtb_U"), QStringLiteral("TVornDMOrcamentoCtb"),
                                           T::Cadastro);
    biblioteca.Classe<TVornDCOrcamentoCtb>(QStringLiteral("VornDCOrcamentoCtb_U"), QStringLiteral("TVornDCOrcamentoCtb"),
                                           T::Consulta);
    // Follows the same pairing as the accounting register, with TVornDCOrcamentoGer as its
    // consultation.
    biblioteca.Classe<TVornDMOrcamentoGer>(QStringLiteral("VornDMOrcamentoGer_U"), QStringLiteral("TVornDMOrcamentoGer"),
                                           T::Cadastro);
    biblioteca.Classe<TVornDCOrcamentoGer>(QStringLiteral("VornDCOrcamentoGer_U"), QStringLiteral("TVornDCOrcamentoGer"),
                                           T::Consulta);
    // The accounting register stores this class name in its constructor and passes it to ShowForm
    // when its toolbar button is pressed, so the two strings must stay equal.
    biblioteca.Classe<TVornDPDuplicarOrcamentoCtb>(QStringLiteral("VornDPDuplicarOrcamentoCtb_U"),
                                                   QStringLiteral("TVornDPDuplicarOrcamentoCtb"), T::Processo);
    // Opened in the same way by the managerial register, which stores this name instead of the
    // accounting one.
    biblioteca.Classe<TVornDPDuplicarOrcamentoGer>(QStringLiteral("VornDPDuplicarOrcamentoGer_U"),
                                                   QStringLiteral("TVornDPDuplicarOrcamentoGer"), T::Processo);
    biblioteca.Classe<TVornDPOrcamentoCtbGer>(QStringLiteral("VornDPOrcamentoCtbGer_U"), QStringLiteral("TVornDPOrcamentoCtbGer"),
                                              T::Processo);
    biblioteca.Classe<TVornDPGerarSaldoOrc>(QStringLiteral("VornDPGerarSaldoOrc_U"), QStringLiteral("TVornDPGerarSaldoOrc"),
                                            T::Processo);
    // TVornConsultaOrcamentoGerencial gives this class name to its base as the generation to run
    // for each period, so a rename has to reach that constructor as well.
    biblioteca.Classe<TVornDPGerarSaldoOrcGer>(QStringLiteral("VornDPGerarSaldoOrcGer_U"),
                                               QStringLiteral("TVornDPGerarSaldoOrcGer"), T::Processo);
    biblioteca.Classe<TVornDPConsultaOrcamentoContabil>(QStringLiteral("VornDPConsultaOrcamentoContabil_U"),
                                                        QStringLiteral("TVornDPConsultaOrcamentoContabil"), T::Processo);
    // The entry is for the process class with DP in its name. TVornConsultaOrcamentoGerencial,
    // without DP, gets no entry in this function.
    biblioteca.Classe<TVornDPConsultaOrcamentoGerencial>(QStringLiteral("VornDPConsultaOrcamentoGerencial_U"),
                                                         QStringLiteral("TVornDPConsultaOrcamentoGerencial"), T::Processo);
    // The unit name need not match the namespace that supplies the functions: here
    // VornConsultaOrcamento registers and removes the reports of
    // VornRROrcadoRealizadoEmPeriodos_U.
    biblioteca.Unidade(QStringLiteral("VornRROrcadoRealizadoEmPeriodos_U"), VornConsultaOrcamento::RegistrarRelatorios,
                       VornConsultaOrcamento::RemoverRelatorios);
    biblioteca.Unidade(QStringLiteral("VornRelatoriosOrcamento_U"), VornRelatoriosOrcamento::Registrar,
                       VornRelatoriosOrcamento::Remover);
    biblioteca.Unidade(QStringLiteral("VornDemoOrcamento_U"), VornDemoOrcamento::Registrar, VornDemoOrcamento::Remover);
    // The class name comes from a constant of the class itself, so code that uses kClasse stays in
    // step with this entry.
    biblioteca.Classe<TVornDPConsultaDRE>(QStringLiteral("VornDPConsultaDRE_U"), TVornDPConsultaDRE::kClasse,
                                          Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaDMPL>(QStringLiteral("VornDPConsultaDMPL_U"), QStringLiteral("TVornDPConsultaDMPL"),
                                           Nutilform::TnTipoClasse::Processo);
    // The report is a unit of its own although its two functions are static members of the process
    // class. TVornDPConsultaDMPL therefore stands behind two entries, one for the process and one
    // for the report.
    biblioteca.Unidade(QStringLiteral("VornRRDMPL_U"), TVornDPConsultaDMPL::RegistrarRelatorio,
                       TVornDPConsultaDMPL::RemoverRelatorio);
    biblioteca.Classe<TVornDPDemonstrativoIndices>(QStringLiteral("VornDPDemonstrativoIndices_U"),
                                                   QStringLiteral("TVornDPDemonstrativoIndices"), Nutilform::TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConsultaLctoGer>(QStringLiteral("VornDPConsultaLctoGer_U"), QStringLiteral("TVornDPConsultaLctoGer"),
                                              Nutilform::TnTipoClasse::Processo);
    // Same arrangement as the DMPL report: a separate unit whose functions belong to the process
    // registered just above.
    biblioteca.Unidade(QStringLiteral("VornRRConferenciaLctoGer_U"), TVornDPConsultaLctoGer::RegistrarRelatorio,
                       TVornDPConsultaLctoGer::RemoverRelatorio);
    biblioteca.Classe<TVornDPConsultaRazaoGer>(QStringLiteral("VornDPConsultaRazaoGer_U"), QStringLiteral("TVornDPConsultaRazaoGer"),
                                               Nutilform::TnTipoClasse::Processo);
    // The unit is named after the report, while its functions come from TVornDPConsultaRazaoGer,
    // so a search for the unit name alone does not lead to the code.
    biblioteca.Unidade(QStringLiteral("VornRRRazaoCentroCusto_U"), TVornDPConsultaRazaoGer::RegistrarRelatorio,
                       TVornDPConsultaRazaoGer::RemoverRelatorio);
    biblioteca.Classe<TVornDPConsultaRazaoAtiv>(QStringLiteral("VornDPConsultaRazaoAtiv_U"),
                                                QStringLiteral("TVornDPConsultaRazaoAtiv"), Nutilform::TnTipoClasse::Processo);
}
