// Frame of the VornCore plug-in and the rights builder of the accounting module.
#include "core/plan/VornCore_U.h"

#include "core/plan/VornDCAJUSTARAPELIDOPLANOESPECTMP_U.h"
#include "core/plan/VornDCCalcPlanoPadrao_U.h"
#include "core/plan/VornDCContaExcluida_U.h"
#include "core/plan/VornDCGruPessoaContaCtb_U.h"
#include "core/plan/VornDCPlanoEspecIdioma_U.h"
#include "core/plan/VornDCPlanoEspecLumo_U.h"
#include "core/plan/VornDCPlanoPadraoIdioma_U.h"
#include "core/plan/VornDCPlanoPadraoPlanoRefer_U.h"
#include "core/plan/VornDMCalcPlanoPadrao_U.h"
#include "core/plan/VornDMCfgPlanoPadrao_U.h"
#include "core/plan/VornDMContaExcluida_U.h"
#include "core/plan/VornDPContaExcluida_U.h"
#include "core/plan/VornDPCorrigirClassifContabilEspec_U.h"
#include "core/plan/VornDPCorrigirClassifContabilPadrao_U.h"
#include "core/plan/VornDPTransportarConfgPlanoConta_U.h"
#include "core/plan/VornDPTransportarContaExcluida_U.h"
#include "core/plan/VornDPAlterarClassifPlanoCentroCusto_U.h"
#include "core/plan/VornDPAlterarClassifPlanoEspecifico_U.h"
#include "core/plan/VornDPAtualizarEmpresaPlano_U.h"
#include "core/plan/VornDPAlterarPlanoEspec_U.h"
#include "core/plan/VornDPArrumarContaCtbDuplicada_U.h"
#include "core/plan/VornDPDuplicarPlanoEspec_U.h"
#include "core/plan/VornDPLimparContaPadraoPlanoEspec_U.h"
#include "core/plan/VornDPDuplicarPlanoPadrao_U.h"
#include "core/plan/VornDemoEmpresaPlanoPadrao_U.h"
#include "core/plan/VornDemoPlanoAntigo_U.h"
#include "core/plan/VornDPAlterarClassifPlanoPadrao_U.h"
#include "core/plan/VornDMGruPessoaContaCtb_U.h"
#include "core/plan/VornDMGruPessoa_U.h"
#include "core/plan/VornDMPlanoPadraoDescr_U.h"
#include "core/plan/VornDMPlanoPadraoIdioma_U.h"
#include "core/plan/VornDMPlanoPadraoPlanoRefer_U.h"
#include "core/plan/VornDMPlanoPadraoSubConta_U.h"
#include "core/plan/VornDMPlanoPadrao_U.h"
#include "core/plan/VornDPRelacPlanoReferPlanoEspec_U.h"
#include "core/plan/VornDPRelacPlanoReferPlanoPadrao_U.h"
#include "core/plan/VornDPConfigurarIdiomaPlanoEspec_U.h"
#include "core/plan/VornDPConfigurarIdiomaPlanoGrupoEmp_U.h"
#include "core/plan/VornDPConfigurarIdiomaPlanoPadrao_U.h"
#include "core/plan/VornDPConfigurarIdiomaTradutor_U.h"
#include "core/plan/VornDemoPlanoPadrao_U.h"
#include "core/plan/VornFieldExpressions_U.h"
#include "core/plan/VornRegistroCadastrosGemeos_U.h"
#include "core/plan/VornRegistroContasPessoa_U.h"
#include "core/plan/VornRegistroUtilitariosPlano_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NBrkPermissoes_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDemo_U.h"
#include "host/framework/Nutilpacote_U.h"

namespace {
// Entry of the accounting module in the host's table of rights builders.
constexpr int kModuloContabil = 1;

// One row of the rights table. The first five fields are copied into a TnAction. controla is not
// copied but decides whether GerarDireitosUsuarioCtb calls the two setters at the end of its loop.
// The strings are plain char literals that are decoded as UTF-8 when the action is built, so this
// source must stay encoded in UTF-8.
struct Direito { int indice; const char* nome; const char* legenda; const char* categoria; int tag; bool controla; };
// The rows go into the rights list in this order, with consecutive indices 997 to 1007. Rows 999,
// 1000 and 1001 have controla set, and of those only 1000 and 1001 carry tag 0, so the tag does
// not follow from controla. A new row needs an index of its own, and the range quoted in
// VornCore_U.h changes with it.
const Direito kDireitos[] = {
    {997, "DireitoFiltroLctoCtb", "Utiliza Filtro de Lançamentos Contábeis", "03 Lançamento Contábil", 3, false},
    {998, "DireitoLctoCtb", "Usuário pode Lançar fora do Período Definido", "03 Lançamento Contábil", 3, false},
    {999, "DireitoLctoConferencia", "Usuário confere Lançamentos Contábeis ao sair dos Lançamentos",
     "03 Lançamento Contábil", 3, true},
    {1000, "DireitoLctoIgual", "Permite Efetuar Lançamentos Iguais", "03 Lançamento Contábil", 0, true},
    {1001, "DireitoAlterarLctoOutroModulo", "Usuário pode Alterar Lançamentos Oriundos de Outros Módulos",
     "03 Lançamento Contábil", 0, true},
    {1002, "DireitoGerarNovoPeriodoPeloZeramento", "Gera Novo Período Pelo Zeramento", "03 Lançamento Contábil", 3,
     false},
    {1003, "DireitoAlteraDadoFixoLancamentoProg", "Usuário Altera Dados em Lançamentos Programados",
     "03 Lançamento Contábil", 3, false},
    {1004, "DireitoControlaLancamentoExcluido", "Usuário Controla Lançamentos Excluídos", "03 Lançamento Contábil", 3,
     false},
    {1005, "DireitoControlaExclusaoLctosTransacao", "Usuário Pode Excluir Todos os Lançamentos de uma Transação",
     "03 Lançamento Contábil", 3, false},
    {1006, "DireitoControleDataLctosTransacao", "Usuário Pode Alterar a Data dos Lançamentos de uma Transação",
     "03 Lançamento Contábil", 3, false},
    {1007, "DireitoControleGerarAssinaturaDigital", "Gera Assinatura do Contador Digital ou Arquivo de Imagem",
     "03 Relatórios", 3, false},
};
} // namespace

// The unit VornDireitoUsuario_U stores this function's address in the host's table, so the
// signature has to match that table's entry type. It keeps no state of its own and does not look
// for rights already in the list: a second call on the same list would add the eleven rows again.
void GerarDireitosUsuarioCtb(TnActionList& lista)
{
    // Runs before the loop, so whatever the host's builder puts in the list comes ahead of the
    // accounting rights.
    TnBrkPermissoes::nBrkDoGerarPrincAction(lista);
    // For example, the row for 1000 gives an action named DireitoLctoIgual with Index 1000 and Tag
    // 0, with rights control switched on and the menu switched off. The row for 997 gives Index
    // 997 and Tag 3 and leaves both switches as lista.Add delivered them.
    for (const Direito& d : kDireitos) {
        TnAction* a = lista.Add(QString::fromUtf8(d.nome));
        a->Caption = QString::fromUtf8(d.legenda);
        // The category is plain text, and rows belong together only by having the same string. Ten
        // rows share the bookkeeping category, and 1007 alone uses the reports one, so a spelling
        // difference in one row would put it in a category of its own.
        a->Category = QString::fromUtf8(d.categoria);
        a->Index = d.indice;
        a->Tag = d.tag;
        // There is no else branch: with controla false the setters are not called at all, which is
        // not the same as calling them with the opposite values. Such a right keeps the state the
        // action was created with.
        if (d.controla) {
            a->SetControlaDireito(true);
            a->SetCriarMenu(false);
        }
    }
}

// The detail registers of a standard account, which its form creates by class name.
static void RegistrarDetalhesPlanoPadrao(TnBiblioteca& biblioteca)
{
    using Nutilform::TnTipoClasse;
    // The template argument gives the C++ type, while the unit and class names are separate
    // strings typed by hand. The compiler does not compare them, so a renamed class still builds
    // with the old string here, and a form asking for it by its new name would not find it. In
    // this file the DM classes are registered as Cadastro, the DC ones as Consulta and the DP ones
    // as Processo.
    biblioteca.Classe<TVornDMPlanoPadraoDescr>(QStringLiteral("VornDMPlanoPadraoDescr_U"),
                                               QStringLiteral("TVornDMPlanoPadraoDescr"), TnTipoClasse::Cadastro);
    // TVornDCCalcPlanoPadrao depends on this class twice: it starts from its DescricaoCalc() and
    // names it in cadCons by the same string as here. Both strings have to change together.
    biblioteca.Classe<TVornDMCalcPlanoPadrao>(QStringLiteral("VornDMCalcPlanoPadrao_U"),
                                              QStringLiteral("TVornDMCalcPlanoPadrao"), TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCCalcPlanoPadrao>(QStringLiteral("VornDCCalcPlanoPadrao_U"),
                                              QStringLiteral("TVornDCCalcPlanoPadrao"), TnTipoClasse::Consulta);
    // The language register and its consultation below are two separate classes, each with its own
    // entry, so removing or renaming one does not carry over to the other.
    biblioteca.Classe<TVornDMPlanoPadraoIdioma>(QStringLiteral("VornDMPlanoPadraoIdioma_U"),
                                                QStringLiteral("TVornDMPlanoPadraoIdioma"), TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCPlanoPadraoIdioma>(QStringLiteral("VornDCPlanoPadraoIdioma_U"),
                                                QStringLiteral("TVornDCPlanoPadraoIdioma"), TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDCPlanoPadraoPlanoRefer>(QStringLiteral("VornDCPlanoPadraoPlanoRefer_U"),
                                                    QStringLiteral("TVornDCPlanoPadraoPlanoRefer"), TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDMPlanoPadraoPlanoRefer>(QStringLiteral("VornDMPlanoPadraoPlanoRefer_U"),
                                                    QStringLiteral("TVornDMPlanoPadraoPlanoRefer"), TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDMPlanoPadraoSubConta>(QStringLiteral("VornDMPlanoPadraoSubConta_U"),
                                                  QStringLiteral("TVornDMPlanoPadraoSubConta"), TnTipoClasse::Cadastro);
}

// The deactivated accounts and the mask changes of the three kinds of chart.
static void RegistrarManutencaoPlano(TnBiblioteca& biblioteca)
{
    using Nutilform::TnTipoClasse;
    // The same subject is registered three times, as register, consultation and process. The kind
    // passed last is what tells them apart for the library, so it must fit the class and not just
    // be copied from the entry above.
    biblioteca.Classe<TVornDMContaExcluida>(QStringLiteral("VornDMContaExcluida_U"), QStringLiteral("TVornDMContaExcluida"),
                                            TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCContaExcluida>(QStringLiteral("VornDCContaExcluida_U"), QStringLiteral("TVornDCContaExcluida"),
                                            TnTipoClasse::Consulta);
    biblioteca.Classe<TVornDPContaExcluida>(QStringLiteral("VornDPContaExcluida_U"), QStringLiteral("TVornDPContaExcluida"),
                                            TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPTransportarConfgPlanoConta>(QStringLiteral("VornDPTransportarConfgPlanoConta_U"),
                                                         QStringLiteral("TVornDPTransportarConfgPlanoConta"),
                                                         TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPTransportarContaExcluida>(QStringLiteral("VornDPTransportarContaExcluida_U"),
                                                       QStringLiteral("TVornDPTransportarContaExcluida"), TnTipoClasse::Processo);
    // The mask change has one process class for each chart: this one for the standard chart and
    // the next two for the company's chart and the cost centres. Each is found by its own name, so
    // a new kind of chart needs an entry of its own.
    biblioteca.Classe<TVornDPAlterarClassifPlanoPadrao>(QStringLiteral("VornDPAlterarClassifPlanoPadrao_U"),
                                                        QStringLiteral("TVornDPAlterarClassifPlanoPadrao"), TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPAlterarClassifPlanoEspecifico>(QStringLiteral("VornDPAlterarClassifPlanoEspecifico_U"),
                                                            QStringLiteral("TVornDPAlterarClassifPlanoEspecifico"),
                                                            TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPAlterarClassifPlanoCentroCusto>(QStringLiteral("VornDPAlterarClassifPlanoCentroCusto_U"),
                                                             QStringLiteral("TVornDPAlterarClassifPlanoCentroCusto"),
                                                             TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPAtualizarEmpresaPlano>(QStringLiteral("VornDPAtualizarEmpresaPlano_U"),
                                                    QStringLiteral("TVornDPAtualizarEmpresaPlano"), TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPAlterarPlanoEspec>(QStringLiteral("VornDPAlterarPlanoEspec_U"),
                                                QStringLiteral("TVornDPAlterarPlanoEspec"), TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPDuplicarPlanoPadrao>(QStringLiteral("VornDPDuplicarPlanoPadrao_U"),
                                                  QStringLiteral("TVornDPDuplicarPlanoPadrao"), TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPDuplicarPlanoEspec>(QStringLiteral("VornDPDuplicarPlanoEspec_U"),
                                                 QStringLiteral("TVornDPDuplicarPlanoEspec"), TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPLimparContaPadraoPlanoEspec>(QStringLiteral("VornDPLimparContaPadraoPlanoEspec_U"),
                                                          QStringLiteral("TVornDPLimparContaPadraoPlanoEspec"),
                                                          TnTipoClasse::Processo);
    // No include at the top names this class's own header. The declaration arrives through one of
    // the other headers, so removing an include that looks unrelated, such as those of the Espec
    // and Padrao variants, can stop this line from compiling.
    biblioteca.Classe<TVornDPCorrigirClassifContabil>(QStringLiteral("VornDPCorrigirClassifContabil_U"),
                                                      QStringLiteral("TVornDPCorrigirClassifContabil"), TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPCorrigirClassifContabilEspec>(QStringLiteral("VornDPCorrigirClassifContabilEspec_U"),
                                                           QStringLiteral("TVornDPCorrigirClassifContabilEspec"),
                                                           TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPCorrigirClassifContabilPadrao>(QStringLiteral("VornDPCorrigirClassifContabilPadrao_U"),
                                                            QStringLiteral("TVornDPCorrigirClassifContabilPadrao"),
                                                            TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPArrumarContaCtbDuplicada>(QStringLiteral("VornDPArrumarContaCtbDuplicada_U"),
                                                       QStringLiteral("TVornDPArrumarContaCtbDuplicada"), TnTipoClasse::Processo);
}

// The referential-plan relation processes and the company-plan lookups.
static void RegistrarRelacoesReferenciais(TnBiblioteca& biblioteca)
{
    using Nutilform::TnTipoClasse;
    // The relation to the referential plan is split by target: this process serves the standard
    // chart and the next one the company's chart. The class names differ only in their last word,
    // which makes a swapped string easy to overlook.
    biblioteca.Classe<TVornDPRelacPlanoReferPlanoPadrao>(QStringLiteral("VornDPRelacPlanoReferPlanoPadrao_U"),
                                                         QStringLiteral("TVornDPRelacPlanoReferPlanoPadrao"),
                                                         TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPRelacPlanoReferPlanoEspec>(QStringLiteral("VornDPRelacPlanoReferPlanoEspec_U"),
                                                        QStringLiteral("TVornDPRelacPlanoReferPlanoEspec"),
                                                        TnTipoClasse::Processo);
    biblioteca.Classe<TVornDCPlanoEspecLumo>(QStringLiteral("VornDCPlanoEspecLumo_U"),
                                             QStringLiteral("TVornDCPlanoEspecLumo"), TnTipoClasse::Consulta);
    // The language consultation of the company's chart is registered here, while its standard
    // counterpart is in RegistrarDetalhesPlanoPadrao. RegistrarIdiomasPlano holds only processes.
    biblioteca.Classe<TVornDCPlanoEspecIdioma>(QStringLiteral("VornDCPlanoEspecIdioma_U"),
                                               QStringLiteral("TVornDCPlanoEspecIdioma"), TnTipoClasse::Consulta);
    // The upper-case part of the class name repeats the name of the table the lookup reads, and
    // the string has to keep that spelling. The class is registered like the others although its
    // GerarPrincAction switches off the menu item.
    biblioteca.Classe<TVornDCAJUSTARAPELIDOPLANOESPECTMP>(QStringLiteral("VornDCAJUSTARAPELIDOPLANOESPECTMP_U"),
                                                          QStringLiteral("TVornDCAJUSTARAPELIDOPLANOESPECTMP"),
                                                          TnTipoClasse::Consulta);
}

// The language grids of the three plan kinds and their web translator.
static void RegistrarIdiomasPlano(TnBiblioteca& biblioteca)
{
    using Nutilform::TnTipoClasse;
    biblioteca.Classe<TVornDPConfigurarIdiomaTradutor>(QStringLiteral("VornDPConfigurarIdiomaTradutor_U"),
                                                       QStringLiteral("TVornDPConfigurarIdiomaTradutor"), TnTipoClasse::Processo);
    // As with TVornDPCorrigirClassifContabil, this class's own header is not among the includes
    // above, and its declaration comes in through another one. It has an entry under its own name
    // beside the classes for the single plan kinds.
    biblioteca.Classe<TVornDPConfigurarIdiomaBase>(QStringLiteral("VornDPConfigurarIdiomaBase_U"),
                                                   QStringLiteral("TVornDPConfigurarIdiomaBase"), TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConfigurarIdiomaPlanoPadrao>(QStringLiteral("VornDPConfigurarIdiomaPlanoPadrao_U"),
                                                          QStringLiteral("TVornDPConfigurarIdiomaPlanoPadrao"),
                                                          TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConfigurarIdiomaPlanoEspec>(QStringLiteral("VornDPConfigurarIdiomaPlanoEspec_U"),
                                                         QStringLiteral("TVornDPConfigurarIdiomaPlanoEspec"),
                                                         TnTipoClasse::Processo);
    biblioteca.Classe<TVornDPConfigurarIdiomaPlanoGrupoEmp>(QStringLiteral("VornDPConfigurarIdiomaPlanoGrupoEmp_U"),
                                                            QStringLiteral("TVornDPConfigurarIdiomaPlanoGrupoEmp"),
                                                            TnTipoClasse::Processo);
}

// Builds the plan folder's part of the library. The calls only add units: the lambdas given to
// Unidade are stored here and run later, the first at load and the second at unload. The sequence
// of calls is the link order, so moving a line changes the position of its unit.
void AdicionarUnidadesPlano(TnBiblioteca& biblioteca)
{
    // Added first, so the schema unit stands ahead of the units that follow. The list covers seven
    // folders, whereas BibliotecaVornCore calls three functions that add units, so the two do not
    // match one to one. A new folder has to be considered in both places.
    biblioteca.UnidadeSchema(QStringLiteral("VornCoreSchema_U"),
                             {QStringLiteral("core/plan"), QStringLiteral("core/processing"),
                              QStringLiteral("core/queries"), QStringLiteral("core/reconciliation"),
                              QStringLiteral("core/statutory"), QStringLiteral("core/groups"),
                              QStringLiteral("core/rural")});
    // Loading writes the rights builder into the accounting slot and replaces whatever was there.
    // Unloading puts nullptr back, because the function lives in this plug-in and its address
    // would no longer be valid for the host once the library is gone. Both lambdas must use the
    // same slot.
    biblioteca.Unidade(QStringLiteral("VornDireitoUsuario_U"),
                       [] { Ndmdireitousuario_u::FOnGerarPrincActionMods()[kModuloContabil] = GerarDireitosUsuarioCtb; },
                       [] { Ndmdireitousuario_u::FOnGerarPrincActionMods()[kModuloContabil] = nullptr; });
    // The field-expression functions add their own unit, placed here so that it precedes the class
    // registrations in link order.
    VornFieldExpressions::AdicionarUnidade(biblioteca);
    using Nutilform::TnTipoClasse;
    biblioteca.Classe<TVornDMCfgPlanoPadrao>(QStringLiteral("VornDMCfgPlanoPadrao_U"), QStringLiteral("TVornDMCfgPlanoPadrao"),
                                             TnTipoClasse::Cadastro);
    // The detail registers of this form are added further down by RegistrarDetalhesPlanoPadrao.
    // That order works because the form looks them up by class name when it creates them, not
    // while the units are being added.
    biblioteca.Classe<TVornDMPlanoPadrao>(QStringLiteral("VornDMPlanoPadrao_U"), QStringLiteral("TVornDMPlanoPadrao"),
                                          TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDMGruPessoa>(QStringLiteral("VornDMGruPessoa_U"), QStringLiteral("TVornDMGruPessoa"),
                                        TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDMGruPessoaContaCtb>(QStringLiteral("VornDMGruPessoaContaCtb_U"),
                                                QStringLiteral("TVornDMGruPessoaContaCtb"), TnTipoClasse::Cadastro);
    biblioteca.Classe<TVornDCGruPessoaContaCtb>(QStringLiteral("VornDCGruPessoaContaCtb_U"),
                                                QStringLiteral("TVornDCGruPessoaContaCtb"), TnTipoClasse::Consulta);
    // These calls mix the static functions above with three that are declared in headers of their
    // own: RegistrarCadastrosGemeos, RegistrarUtilitariosPlano and RegistrarContasPessoa. Each
    // adds its units at the point where it is called, so the sequence here is part of the link
    // order too.
    RegistrarDetalhesPlanoPadrao(biblioteca);
    RegistrarManutencaoPlano(biblioteca);
    RegistrarRelacoesReferenciais(biblioteca);
    RegistrarCadastrosGemeos(biblioteca);
    RegistrarIdiomasPlano(biblioteca);
    RegistrarUtilitariosPlano(biblioteca);
    RegistrarContasPessoa(biblioteca);
    // The demo is registered under a text key, and unloading removes it by that same key. If only
    // one of the two strings were changed, the entry would stay registered with a function pointer
    // into an unloaded plug-in.
    biblioteca.Unidade(QStringLiteral("VornDemoPlanoPadrao_U"),
                       [] { Demo::Registrar(QStringLiteral("PlanoPadraoDemo"), VornDemoPlanoPadrao::PlanoPadraoDemo); },
                       [] { Demo::Remover(QStringLiteral("PlanoPadraoDemo")); });
    // The extra list refers to other demos by their registered names, and PlanoPadraoDemo is the
    // key used by the unit just above. Renaming a demo therefore means changing its Registrar
    // call, its Remover call and lists such as this one.
    biblioteca.Unidade(QStringLiteral("VornDemoEmpresaPlanoPadrao_U"),
                       [] {
                           Demo::Registrar(QStringLiteral("EmpresaPlanoPadraoDemo"),
                                           VornDemoEmpresaPlanoPadrao::EmpresaPlanoPadraoDemo,
                                           {QStringLiteral("PlanoPadraoDemo"), QStringLiteral("LancamentosDemo"),
                                            QStringLiteral("IdiomasDemo")});
                       },
                       [] { Demo::Remover(QStringLiteral("EmpresaPlanoPadraoDemo")); });
    biblioteca.Unidade(QStringLiteral("VornDemoPlanoAntigo_U"),
                       [] { Demo::Registrar(QStringLiteral("PlanoAntigoDemo"), VornDemoPlanoAntigo::PlanoAntigoDemo); },
                       [] { Demo::Remover(QStringLiteral("PlanoAntigoDemo")); });
}

// Gives every caller the same library object, built on the first call. The object is allocated
// with new and not deleted here, so the returned reference does not depend on the order in which
// statics are destroyed at exit.
TnBiblioteca& BibliotecaVornCore()
{
    // The lambda runs once, since C++ guards the initialisation of a local static even between
    // threads. The functions called inside receive the library as a parameter and must not call
    // BibliotecaVornCore themselves: that would enter this initialisation again before it has
    // finished.
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCore"));
        // The plan units come first, then processing, then queries, which is the link order the
        // header speaks of. The schema unit thereby becomes the first of the whole library.
        AdicionarUnidadesPlano(*b);
        AdicionarUnidadesProcessamento(*b);
        AdicionarUnidadesConsultas(*b);
        return b;
    }();
    return *biblioteca;
}

// The macro is given the name of the function, not a call to it, so renaming BibliotecaVornCore
// means changing this line as well.
VORN_PACOTE(BibliotecaVornCore)
