// The field-expression functions resolve while VornCore is loaded and not after; its
// start-up installs the accounting rights builder, after the tax-calendar module's rights.
#include "BancoProdutoTeste.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NBrkPermissoes_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDir>
#include <QScopeGuard>

using namespace ProdutoTeste;

namespace {
// Checks what loading and unloading the VornCore package does to process-wide registries: the
// field-expression functions, the class registry and the rights generator in slot 1 of
// FOnGerarPrincActionMods. Each test loads the plugin itself and unloads it again, since that
// state is shared and would otherwise carry over to the next one. The rights are read by passing
// an empty TnActionList to the generator and comparing the list it fills, where position matters
// as much as content.
class PacoteVornCore : public BancoProduto {};
} // namespace

TEST_F(PacoteVornCore, FuncoesEnquantoCarregado)
{
    // The only row the test adds carries account 1, so "1" evaluates to true below and "2" to
    // false.
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
         "values (1, 1, 1, '1', 'ATIVO')");
    TnFieldExpressionFunctions& reg = FieldExpressionFunctions();
    // Absence is asserted first, so that the later positive result can only come from the load.
    ASSERT_FALSE(reg.Existe("TEMPLANOESPEC"));
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCore.so"));
    EXPECT_TRUE(reg.Existe("TEMPLANOESPEC"));
    EXPECT_TRUE(reg.Executar("TEMPLANOESPEC", {"1"}).toBool());
    EXPECT_FALSE(reg.Executar("TEMPLANOESPEC", {"2"}).toBool());
    // The slot is tested before the call two lines down, and fatally, because it is empty while
    // the package is not loaded.
    ASSERT_TRUE(Ndmdireitousuario_u::FOnGerarPrincActionMods()[1]);
    TnActionList direitos;
    Ndmdireitousuario_u::FOnGerarPrincActionMods()[1](direitos);
    // Fatal because the checks below index up to position 10.
    ASSERT_EQ(direitos.Count(), 11);
    EXPECT_EQ(direitos[0]->Name, "DireitoFiltroLctoCtb");
    EXPECT_EQ(direitos[0]->Index, 997);
    EXPECT_EQ(direitos[3]->Name, "DireitoLctoIgual");
    EXPECT_FALSE(direitos[3]->CriarMenu);
    EXPECT_EQ(direitos[10]->Category, "03 Relatórios");

    Nutilpacote::DescarregarPacotes();
    EXPECT_FALSE(reg.Existe("TEMPLANOESPEC"));
    // Clears earlier warnings, so the count of 1 comes from the next Executar alone.
    reg.LimparAvisos();
    EXPECT_FALSE(reg.Executar("TEMPLANOESPEC", {"1"}).isValid());   // no value, a warning
    EXPECT_EQ(reg.Avisos().size(), 1);
    EXPECT_FALSE(Ndmdireitousuario_u::FOnGerarPrincActionMods()[1]);
}

TEST_F(PacoteVornCore, ClassesDosVizinhosAindaNaoRegistradas)
{
    // Registers, processes and forms the posting work opens by name before their subsystems land.
    const char* classes[] = {"TVornDMPlanoPadrao", "TVornDPAtualizarEmpresaPlano", "TVornDPDefLctoUsu",
                             "TVornDPManutencaoContaCtb", "TVornDPPeriodoMovimento", "TVornDPFiltroLctoCtb",
                             "TVornDMLoteCtb", "TVornDPLimpezaLctoCtb", "TVornDPConferirLctoCtbDigitacao",
                             "TVornDPLctoCtbAnalitico"};
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCore.so"));
    for (const char* c : classes) {
        if (Nutilform::ClasseRegistrada(c))
            continue;   // its subsystem has landed
        // Creating an unregistered class must throw an Exception that names it; a plain return is
        // recorded as a failure and the loop goes on to the next class.
        try {
            Nutilform::CriarDM(c);
            ADD_FAILURE() << c << " criada sem estar registrada";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(c)) << e.Message().toStdString();
        }
    }
    Nutilpacote::DescarregarPacotes();
}

TEST_F(PacoteVornCore, DireitosDepoisDosDaAgendaTributaria)
{
    // Installed before the load, with a single right of Index 1, so the list shows whether
    // VornCore keeps an existing generator's entries ahead of its own.
    TnBrkPermissoes::SetGerador([](TnActionList& lista) { lista.Add(QStringLiteral("DireitoAgendaTributaria"))->Index = 1; });
    // Runs on every exit, including the early return of a failed ASSERT_EQ, so the generator does
    // not leak into other tests.
    const auto restaurar = qScopeGuard([] { TnBrkPermissoes::SetGerador({}); });
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCore.so"));
    TnActionList direitos;
    Ndmdireitousuario_u::FOnGerarPrincActionMods()[1](direitos);
    // The list is already filled, so unloading here keeps a failed assertion below from leaving
    // the package loaded.
    Nutilpacote::DescarregarPacotes();

    struct Direito { const char* nome; int indice; int tag; bool criarMenu; };
    // Compared by position: the tax-calendar right comes first and shifts the other eleven by one,
    // so DireitoLctoIgual, at 3 in the first test, is at 4 here. Their Index values run without
    // gaps from 997 to 1007.
    const Direito esperados[] = {
        {"DireitoAgendaTributaria", 1, 0, true},
        {"DireitoFiltroLctoCtb", 997, 3, true},
        {"DireitoLctoCtb", 998, 3, true},
        {"DireitoLctoConferencia", 999, 3, false},
        {"DireitoLctoIgual", 1000, 0, false},
        {"DireitoAlterarLctoOutroModulo", 1001, 0, false},
        {"DireitoGerarNovoPeriodoPeloZeramento", 1002, 3, true},
        {"DireitoAlteraDadoFixoLancamentoProg", 1003, 3, true},
        {"DireitoControlaLancamentoExcluido", 1004, 3, true},
        {"DireitoControlaExclusaoLctosTransacao", 1005, 3, true},
        {"DireitoControleDataLctosTransacao", 1006, 3, true},
        {"DireitoControleGerarAssinaturaDigital", 1007, 3, true},
    };
    // Equal counts keep esperados[i] within bounds in the loop.
    ASSERT_EQ(direitos.Count(), int(std::size(esperados)));
    for (int i = 0; i < direitos.Count(); ++i) {
        const TnAction* a = direitos[i];
        const Direito& d = esperados[i];
        EXPECT_EQ(a->Name, QString::fromLatin1(d.nome)) << i;
        EXPECT_EQ(a->Index, d.indice) << d.nome;
        EXPECT_EQ(a->Tag, d.tag) << d.nome;
        EXPECT_EQ(a->CriarMenu, d.criarMenu) << d.nome;
        EXPECT_TRUE(a->ControlaDireito) << d.nome;
        EXPECT_FALSE(a->OnExecute) << d.nome;
    }
}
