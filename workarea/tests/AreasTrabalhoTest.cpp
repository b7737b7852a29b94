// The three work areas loaded with the plug-in: their menus built from their own lists and
// from the actions other libraries key to them (a test plug-in and the entries library),
// the rural report entry also when groups are missing, their colours, texts and actions.
#include "BancoProdutoTeste.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParamAreaTrabalho_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QFile>
#include <QSize>
#include <QtEndian>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Loads the work-area, test and entries plug-ins over the product test database and checks what
// three work areas offer: menu, colour, texts, help link, picture and the action that stands for
// each area. The fixture loads the libraries and then generates the menu actions; a test may add
// or remove actions before it asks for a menu. Menu() creates a fresh area by class name, loads
// its detail and flattens the groups into text, so one string comparison covers order, captions
// and targets. The action list is shared state, so it is emptied after each test.
const QString kBanco = QStringLiteral("TVornDPAreaTrabalhoConciliacaoBancaria");
const QString kHolding = QStringLiteral("TVornDPAreaTrabalhoMoedaFuncional");
const QString kRural = QStringLiteral("TVornDPAreaTrabalhoProdutorRural");

// Width and height from the header of a PNG file (empty when it is none).
QSize TamanhoPng(const QString& caminho)
{
    // A PNG starts with 8 signature bytes, then the first chunk's 4-byte length and 4-byte type,
    // so the width sits at offset 16 and the height at 20, both big-endian. Reading 24 bytes
    // reaches just past the height.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.read(24);
    // The length is tested first so that the reads at 16 and 20 stay inside the buffer. A refused
    // file gives the default QSize, which is (-1, -1) and can't equal an expected picture size.
    if (b.size() < 24 || !b.startsWith("\x89PNG"))
        return {};
    return QSize(int(qFromBigEndian<quint32>(b.constData() + 16)), int(qFromBigEndian<quint32>(b.constData() + 20)));
}

class AreasTrabalho : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        // The libraries go in before GerarAcoesMenu runs at the end of this method, because the
        // actions the tests look for belong to classes these plug-ins bring.
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_WORKAREA_PLUGIN));
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_AREAS_TEST_PLUGIN));
        Nutilpacote::CarregarPacote(QStringLiteral(VORN_ENTRY_PLUGIN));
        BancoProduto::SetUp();
        Nutilaction::GerarAcoesMenu();
    }
    void TearDown() override
    {
        // Order matters: actions and data modules go while the libraries that may hold their code
        // are still loaded, and the plug-ins are unloaded last. Clearing the list also drops the
        // actions a test added by hand.
        Nutilaction::AcoesMenu().Clear();
        Nutilform::DestruirTodosDM();
        BancoProduto::TearDown();
        Nutilpacote::DescarregarPacotes();
    }

    // Creates a new area that the caller owns, or returns null when the class can't be created as
    // a work area.
    std::unique_ptr<TnDMPowerParamAreaTrabalho> Area(const QString& classe)
    {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(classe));
        auto* area = dynamic_cast<TnDMPowerParamAreaTrabalho*>(dm.get());
        // Ownership leaves `dm` only when the cast succeeded. After a failed cast `dm` still owns
        // the module and destroys it on return, so nothing leaks and the caller gets null.
        if (area)
            dm.release();
        return std::unique_ptr<TnDMPowerParamAreaTrabalho>(area);
    }

    // The menu as text: a group per line, its entries indented, classes or reports in brackets.
    QString Menu(const QString& classe)
    {
        auto area = Area(classe);
        if (!area)
            return QStringLiteral("(sem área)");
        // The detail is loaded before MenuArea() is read. Each call works on a new area, so a
        // second Menu() in the same test sees the actions added or removed since the first.
        area->CarregarDetalhe(classe);
        QString t;
        auto alvo = [](const TnItemMenu& i) {
            // A report wins over a class: it prints as name, key and number in braces. An item
            // with neither prints its caption alone, as plain groups do.
            if (!i.relatorio.isEmpty())
                return QStringLiteral(" {%1 %2 %3}").arg(i.relatorio, i.chave).arg(i.numero);
            return i.classe.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(i.classe);
        };
        for (const TnItemMenu& g : area->MenuArea().Grupos()) {
            // Groups go through `alvo` too, since a group may open a screen itself, as "Importação
            // Manual" does in the bank area.
            t += g.caption + alvo(g) + QLatin1Char('\n');
            for (const TnItemMenu& i : g.itens)
                t += QStringLiteral("  ") + i.caption + alvo(i) + QLatin1Char('\n');
        }
        return t;
    }

    // Takes class names and removes the actions named "act" plus the class. It returns void
    // because ASSERT_TRUE needs that; a failed assertion leaves this helper, not the test that
    // called it.
    static void Remover(const QStringList& classes)
    {
        for (const QString& c : classes)
            ASSERT_TRUE(Nutilaction::AcoesMenu().Remove(QStringLiteral("act") + c)) << c.toStdString();
    }
};

// the first two groups of the full rural menu
#define CADASTROS_RURAIS \
    "05 Produtor Rural\n" \
    "  Apuração do Resultado [TVornDPApuracaoResultadoLCDPR]\n" \
    "01 Cadastros\n" \
    "  Imóveis [TVornDMImovel]\n" \
    "  Contrato de Exploração [TVornDMContratoExploracao]\n" \
    "  Operações do Produtor Rural [TVornDMOperacaoLCDPR]\n" \
    "  Relacionamento Conta Contábil X Origem do Recurso [TVornDPRelacionamentoContasLCDPR]\n" \
    "  Relacionamento Operações do Produtor Rural x Conta Contábil Padrão [TVornDMRelacContaPadraoOperLCDPR]\n" \
    "  Relacionamento Operações do Produtor Rural x Conta Contábil por Empresa [TVornDMRelacContaOperacaoLCDPR]\n"

// The groups are not in the order of their number prefixes: "05" comes before "01". The report
// entry shares "20 Consultas" with the query action, and the unnumbered "Arquivo" closes the menu.
const QString kMenuRuralCompleto = QStringLiteral(
    CADASTROS_RURAIS
    "02 Auditoria\n"
    "  Auditoria Cadastral LCDPR [TVornDPAuditoriaCadastralLCDPR]\n"
    "03 Lançamentos\n"
    "  Lançamentos Manuais [TVornDPLancamentoManualLCDPR]\n"
    "  Rateio de Lançamentos [TVornDPRateioLancamentoLCDPR]\n"
    "  Importação NF-e [TVornDPImportacaoNFeLCDPR]\n"
    "20 Consultas\n"
    "  Livro Caixa Rural [TVornDPConsultaLCDPR]\n"
    "  Livro Caixa da Atividade Rural {VornRRLivroCaixaAtividadeRural VORNRRLIVROCAIXAATIVIDADERURAL 0}\n"
    "Arquivo\n"
    "  LCDPR - Livro Caixa Digital Produtor Rural [TnArqDPGerarArqLivroRuralDigital]\n");

// Compares the whole menu, so an extra entry fails the test as surely as a missing one. The three
// last lines are groups with a class of their own and no entries.
TEST_F(AreasTrabalho, BancoTemSoOMenuProprio)
{
    // keyed actions of other areas and even one keyed to this area stay out
    TnAction* alheia = Nutilaction::AcoesMenu().Add(QStringLiteral("actTesteAlheia"));
    alheia->Category = QStringLiteral("00 Áreas de Trabalho\\01 Conciliação Bancária\\01 Cadastros");
    alheia->Caption = QStringLiteral("Alheia");
    alheia->Classe = QStringLiteral("TesteAlheia");
    // This key would bring the action into the rural menu if the class were the rural one; here it
    // must have no effect.
    alheia->ClasseAreaTrabalho = kBanco;
    EXPECT_EQ(Menu(kBanco).toStdString(),
              "Cadastros\n"
              "  Conta Bancária [TvornDMBANCOCONTA]\n"
              "  Relacionamento Extrato/Lançamento [TVornDMRELACAOEXTRATOLCTO]\n"
              "Importação Manual [TVornDPConciliacaoBancariaManual]\n"
              "Conferência [TVornDPConciliacaoBancaria]\n"
              "Configurações [TVornDMCONFIGURACAOVAN]\n");
}

TEST_F(AreasTrabalho, RuralListaAsAcoesChaveadasOArquivoEORelatorio)
{
    // Both sides become std::string so that a mismatch prints as readable text.
    EXPECT_EQ(Menu(kRural).toStdString(), kMenuRuralCompleto.toStdString());
}

// An action needs no code in the area to appear there: its key picks the area and the last part of
// its category picks the group.
TEST_F(AreasTrabalho, AcaoDeOutraBibliotecaEntraNoMenuRural)
{
    TnAction* nova = Nutilaction::AcoesMenu().Add(QStringLiteral("actTesteOutraRural"));
    nova->Category = QStringLiteral("00 Áreas de Trabalho\\05 Produtor Rural\\20 Consultas");
    nova->Caption = QStringLiteral("Conferência de Saldos Rurais");
    // With index 40 the entry is expected after "Livro Caixa Rural" and still ahead of the report,
    // which stays last in the group.
    nova->Index = 40;
    nova->Classe = QStringLiteral("TesteOutraRural");
    nova->ClasseAreaTrabalho = kRural;
    QString esperado = kMenuRuralCompleto;
    esperado.replace(QStringLiteral("  Livro Caixa Rural [TVornDPConsultaLCDPR]\n"),
                     QStringLiteral("  Livro Caixa Rural [TVornDPConsultaLCDPR]\n"
                                    "  Conferência de Saldos Rurais [TesteOutraRural]\n"));
    EXPECT_EQ(Menu(kRural).toStdString(), esperado.toStdString());
}

// The report entry must survive when the group it normally joins does not exist. The test shrinks
// the keyed actions in two steps and reads the menu after each.
TEST_F(AreasTrabalho, RelatorioRuralComMenosGrupos)
{
    // no query action: the report makes its group after the file group
    Remover({QStringLiteral("TVornDPConsultaLCDPR"), QStringLiteral("TVornDPAuditoriaCadastralLCDPR"),
             QStringLiteral("TVornDPLancamentoManualLCDPR"), QStringLiteral("TVornDPRateioLancamentoLCDPR"),
             QStringLiteral("TVornDPImportacaoNFeLCDPR")});
    // The five removed actions were the only entries of "02 Auditoria" and "03 Lançamentos" and
    // the only keyed one of "20 Consultas", so those groups vanish. The report then creates "20
    // Consultas" anew, now behind "Arquivo" instead of before it.
    EXPECT_EQ(Menu(kRural).toStdString(),
              CADASTROS_RURAIS
              "Arquivo\n"
              "  LCDPR - Livro Caixa Digital Produtor Rural [TnArqDPGerarArqLivroRuralDigital]\n"
              "20 Consultas\n"
              "  Livro Caixa da Atividade Rural {VornRRLivroCaixaAtividadeRural VORNRRLIVROCAIXAATIVIDADERURAL 0}\n");

    // no keyed action at all
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        if (a->ClasseAreaTrabalho == kRural)
            Nutilaction::AcoesMenu().Remove(a->Name);
    // What remains comes from the area itself: the file entry and the report, in the same order as
    // before.
    EXPECT_EQ(Menu(kRural).toStdString(),
              "Arquivo\n"
              "  LCDPR - Livro Caixa Digital Produtor Rural [TnArqDPGerarArqLivroRuralDigital]\n"
              "20 Consultas\n"
              "  Livro Caixa da Atividade Rural {VornRRLivroCaixaAtividadeRural VORNRRLIVROCAIXAATIVIDADERURAL 0}\n");
}

// Looks for whole fragments instead of the full text. Each fragment is a group heading with its
// entries directly below, so their order is checked, while other groups may stand between.
TEST_F(AreasTrabalho, HoldingListaOGrupoEmpresarialDaBibliotecaDeLancamentos)
{
    const QString menu = Menu(kHolding);
    EXPECT_TRUE(menu.contains(QStringLiteral("01 Cadastros\n"
                                             "  Plano de Contas [TVornDMPlanoGrupoEmpresaCfg]\n"
                                             "  Grupo Empresarial [TVornDMRelacaoEmpConsolidadas]\n")))
        << menu.toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("02 Grupo de Empresas - Holding\n"
                                             "  Valores de Eliminação [TVornDMValorEliminadoEmpDetentora]\n"
                                             "  Eventos Societários [TVornDMEventosSocietarios]\n")))
        << menu.toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("30 Consultas\n"
                                             "  Balancete [TVornDPGrupoEmpConsultaBalancete]\n"
                                             "  Balanço [TVornDPGrupoEmpresaConsultaBalanco]\n"
                                             "  Demonstrações [TVornDPGrupoEmpConsultaDemonstracoes]\n")))
        << menu.toStdString();
    // Unlike the rural area, this one must show no file group.
    EXPECT_FALSE(menu.contains(QStringLiteral("Arquivo"))) << menu.toStdString();
    // keyed actions show on the area's page only, once the area is there
    TnAction* demonstracoes = Nutilaction::AcoesMenu().Find(QStringLiteral("actTVornDPGrupoEmpConsultaDemonstracoes"));
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(demonstracoes, nullptr);
    EXPECT_FALSE(demonstracoes->CriarMenu);
}

// Runs one table of expected values over the three areas; `posicao` is the index of the area's own
// action, and `caminho` is the part of the help link after the site.
TEST_F(AreasTrabalho, CoresTextosEAcoesDasAreas)
{
    struct Caso
    {
        QString classe, titulo;
        int posicao;
        int cor;
        QString caminho, inicioDescricao;
    };
    const Caso casos[] = {
        {kBanco, QStringLiteral("Conciliação Bancária"), 0, Nutilestilo::RGB(220, 93, 52),
         QStringLiteral("/docs/contabilidade/conciliacao-bancaria"), QStringLiteral("Aqui é possível efetuar")},
        {kHolding, QStringLiteral("Grupo de Empresas - Holding"), 2, TnDMPowerParamAreaTrabalho::CorMenuPadrao(),
         QStringLiteral("/docs/contabilidade/configuracao-plano-de-contas-holding"),
         QStringLiteral("Nesta área de trabalho")},
        {kRural, QStringLiteral("Produtor Rural"), 5, Nutilestilo::RGB(220, 93, 52), QStringLiteral("/docs/contabilidade/lcdpr"),
         QStringLiteral("Faça aqui os lançamentos")},
    };
    // Guards the table: if the default colour equalled the one the other two areas use, the
    // holding case could no longer tell them apart.
    EXPECT_NE(TnDMPowerParamAreaTrabalho::CorMenuPadrao(), Nutilestilo::RGB(220, 93, 52));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        auto area = Area(c.classe);
        // Fatal: a missing area ends the whole test, so later cases in the table are not reached.
        ASSERT_TRUE(area);
        EXPECT_EQ(area->GetMenuColor(), c.cor);
        EXPECT_EQ(area->GetTituloArea(), c.titulo);
        EXPECT_EQ(area->GetLinkAjuda(), TnDMPowerParamAreaTrabalho::SiteAjuda() + c.caminho);
        EXPECT_TRUE(area->GetDescricaoArea().startsWith(c.inicioDescricao));
        // A missing or unreadable picture yields an invalid size and fails here as well.
        EXPECT_EQ(TamanhoPng(area->GetImagemArea()), QSize(550, 500));
        TnAction* a = Nutilaction::AcoesMenu().Find(QStringLiteral("act") + c.classe);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Category, QStringLiteral("00 Áreas de Trabalho"));
        EXPECT_EQ(a->Caption, c.titulo);
        EXPECT_EQ(a->Index, c.posicao);
        EXPECT_FALSE(a->ControlaDireito);
        // The area's own action does create a menu item, whereas the keyed holding action tested
        // above does not.
        EXPECT_TRUE(a->CriarMenu);
    }
}

// The configured site ends in a slash and the area's path begins with one; the expected link has a
// single slash at the join.
TEST_F(AreasTrabalho, SiteDeAjudaVemDaConfiguracao)
{
    const QString chave = QStringLiteral("Ajuda/Site");
    Nutilarquivo::CriarINIPrograma()->setValue(chave, QStringLiteral("https://ajuda.exemplo.com.br/"));
    // The guard removes the key even when the ASSERT below returns early, so the setting can't
    // reach tests that run later.
    const auto limpar = qScopeGuard([&] { Nutilarquivo::CriarINIPrograma()->remove(chave); });
    auto area = Area(kRural);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetLinkAjuda(), QStringLiteral("https://ajuda.exemplo.com.br/docs/contabilidade/lcdpr"));
}

} // namespace
