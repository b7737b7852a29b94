// The bank-reconciliation screen over a stand-in workspace (pacote/VornTesteConciliacaoBancaria):
// the grids bound to its two datasets through their managers, the cards it sets, the category
// column shown only when a line has one, the focus moves, the widths on a resize and a splitter
// move, the double click that opens an entry, a missing dataset refused, and the stand-in's
// selection guard moving the focus through the screen.
#include "pacote/VornTesteConciliacaoBancaria.h"

#include "workarea/VornFPConciliacaoBancaria_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Nutilform::TnGrade;
using Nutilform::TnPainel;
using Nutilform::TnRotulo;

const QString kProcesso = QStringLiteral("TVornDPConciliacaoBancaria");
const QString kTela = QStringLiteral("TVornFPConciliacaoBancaria");

class ConciliacaoBancaria : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Nutilform::nRegisterClass(VornTesteConciliacao::InfoClasse());
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornFPConciliacaoBancaria>(kTela, Nutilform::TnTipoClasse::Form));
    }
    static void TearDownTestSuite()
    {
        Nutilform::nUnRegisterClass(kTela);
        Nutilform::nUnRegisterClass(kProcesso);
    }
    void SetUp() override
    {
        m_proc.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(kProcesso));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null process.
        ASSERT_NE(m_proc, nullptr);
    }
    void TearDown() override
    {
        // The process goes first, while the registered classes still exist; DestruirTodosDM then
        // clears the modules that are left.
        m_proc.reset();
        Nutilform::DestruirTodosDM();
    }
    // The workspace's form built and run over January, or up to `dataFinal`.
    void Abrir(const QString& dataFinal = QStringLiteral("31/01/2026"))
    {
        // The form is built before the run, so the values the run sets have cards to land in. A
        // test may call Abrir() again on the same process; `m_form` then points to the newest
        // form.
        m_form = m_proc->CriarForm();
        m_proc->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsString(dataFinal);
        m_proc->Executar();
    }
    // Gives null when the process has no such component or it is of another type. Tela() and
    // Interface() dereference without testing, so the first test asserts this pointer before using
    // them.
    TVornFPConciliacaoBancaria* TelaSe() { return dynamic_cast<TVornFPConciliacaoBancaria*>(m_proc->FindComponent<TnDM>(kTela)); }
    TVornFPConciliacaoBancaria& Tela() { return *TelaSe(); }
    IFormConciliacaoBancaria& Interface() { return *Tela().Supports<IFormConciliacaoBancaria>(); }
    // The three lookups build control names differently: cards get the prefix "Valor", grids get
    // "cxGrid", and panels are passed by their full name.
    QString Cartao(const char* nome) const { return m_form->Find<TnRotulo>(QStringLiteral("Valor") + QLatin1String(nome))->Caption(); }
    TnGrade& Grade(const char* lado) const { return *m_form->Find<TnGrade>(QStringLiteral("cxGrid") + QLatin1String(lado)); }
    int Largura(const char* painel) const { return m_form->Find<TnPainel>(QLatin1String(painel))->Layout(QStringLiteral("width")).toInt(); }

    std::unique_ptr<TnDMPowerParam> m_proc;
    // Not deleted by the fixture, and null until Abrir() runs.
    Nutilform::TnForm* m_form = nullptr;
};

// Checks the wiring from the published datasets through the managers to the grids, then what each
// grid lets the user do.
TEST_F(ConciliacaoBancaria, GradesSobreOsDoisConjuntosPeloGerente)
{
    Abrir();
    ASSERT_NE(TelaSe(), nullptr);
    // Compares addresses: the datasource must hold the very dataset the process published, not one
    // with equal rows.
    EXPECT_EQ(Tela().nDatasourceExtratoBancario.DataSet(),
              m_proc->npqPowerParam.Objeto<TnClientDataSet>(QStringLiteral("CdsExtratoBancario")));
    TnGerentecxGrid* extrato = Tela().GerenteGridExtratoBancario();
    TnGerentecxGrid* lctos = Tela().GerenteGridLctosContabeis();
    ASSERT_TRUE(extrato && lctos);
    // The layout name joins the process name and the grid's side, which keeps the layouts of the
    // two grids apart.
    EXPECT_EQ(extrato->NomeLayout(), m_proc->Name() + QStringLiteral("ExtratoBancario"));
    EXPECT_EQ(lctos->NomeLayout(), m_proc->Name() + QStringLiteral("LctosContabeis"));
    EXPECT_TRUE(extrato->GravarCfgGrid());
    // the visible fields, in the dataset's order; hidden ones (the document of an entry) not shown
    EXPECT_EQ(extrato->CamposVisiveis().join(u','),
              QStringLiteral("SELECIONADO,DATA,CATEGORIA,DESCRICAOCATEGORIA,DESCRICAOBANCARIA,DOCUMENTO,VALOR,SALDO"));
    EXPECT_EQ(lctos->CamposVisiveis().join(u','), QStringLiteral("SELECIONADO,CODIGO,DATA,HISTORICO,VALOR,SALDO"));
    // Asked of the grid itself as well, since the list above comes from the manager.
    EXPECT_FALSE(Grade("LctosContabeis").ColunaVisivel(QStringLiteral("DOCUMENTO")));
    // only the selection takes typing; a chosen row is painted by the dataset's style
    TnGrade& g = Grade("ExtratoBancario");
    // Typing into a value column is refused and returns false, while the mark is accepted. That
    // accepted mark is what turns row 2 blue in the check below; row 1, left unmarked, stays
    // white.
    EXPECT_FALSE(g.Digitar(2, QStringLiteral("VALOR"), QStringLiteral("5")));
    EXPECT_TRUE(g.Digitar(2, QStringLiteral("SELECIONADO"), QStringLiteral("1")));
    EXPECT_EQ(g.EstiloCelula(2, QStringLiteral("DATA")).corFundo, Nutilestilo::RGB(178, 208, 238));
    EXPECT_EQ(g.EstiloCelula(1, QStringLiteral("DATA")).corFundo, Nutilestilo::RGB(255, 255, 255));
    // Just the entries grid allows several rows to be selected.
    EXPECT_FALSE(g.MultiSelecao());
    EXPECT_TRUE(Grade("LctosContabeis").MultiSelecao());
}

TEST_F(ConciliacaoBancaria, CartoesComOsValoresDaExecucao)
{
    // The expected figures balance, with opposite signs on the two sides. Statement: 1.000,00 -
    // 323,25 + 1.500,00 = 2.176,75, so a debit lowers the balance. Entries: 1.000,00 + 1.504,20 -
    // 323,25 = 2.180,95, so a debit raises it.
    Abrir();
    const std::pair<const char*, const char*> esperados[] = {
        {"ExtratoBancarioSaldoInicial", "1.000,00"}, {"ExtratoBancarioDebito", "323,25"},
        {"ExtratoBancarioCredito", "1.500,00"}, {"ExtratoBancarioSaldoFinal", "2.176,75"},
        {"LctosContabeisSaldoInicial", "1.000,00"}, {"LctosContabeisDebito", "1.504,20"},
        {"LctosContabeisCredito", "323,25"}, {"LctosContabeisSaldoFinal", "2.180,95"},
    };
    for (const auto& [cartao, texto] : esperados)
        EXPECT_EQ(Cartao(cartao), QString::fromUtf8(texto)) << cartao;
    // Sets values through the interface to reach two formats the run doesn't produce: a negative
    // amount goes in parentheses without a minus sign, and zero shows as 0,00 instead of a blank
    // card.
    Interface().SetExtratoBancarioSaldoInicial(-1234.5);
    Interface().SetLctoContabilCredito(0);
    EXPECT_EQ(Cartao("ExtratoBancarioSaldoInicial"), QStringLiteral("(1.234,50)"));
    EXPECT_EQ(Cartao("LctosContabeisCredito"), QStringLiteral("0,00"));
    EXPECT_EQ(m_form->Find<TnRotulo>(QStringLiteral("LabelLctosContabeisSaldoFinal"))->Caption(), QStringLiteral("Saldo Final"));
}

TEST_F(ConciliacaoBancaria, CategoriaSoComLinhaDeCategoria)
{
    struct Caso { const char* dataFinal; bool exibe; };
    // The order of the cases matters: shown, hidden, shown again. The third one proves that the
    // columns come back after a period without categories, not just that they can be hidden.
    for (const Caso c : {Caso{"31/01/2026", true}, Caso{"15/01/2026", false}, Caso{"31/01/2026", true}}) {
        SCOPED_TRACE(c.dataFinal);
        Abrir(QLatin1String(c.dataFinal));
        TnGrade& g = Grade("ExtratoBancario");
        EXPECT_EQ(g.ColunaVisivel(QStringLiteral("CATEGORIA")), c.exibe);
        EXPECT_EQ(g.ColunaVisivel(QStringLiteral("DESCRICAOCATEGORIA")), c.exibe);
        // A neighbouring column stays in every case, so hiding is limited to the two category
        // columns.
        EXPECT_TRUE(g.ColunaVisivel(QStringLiteral("DESCRICAOBANCARIA")));
        // The manager's list has to follow the grid, or the two would disagree about which columns
        // are visible.
        EXPECT_EQ(Tela().GerenteGridExtratoBancario()->CamposVisiveis().contains(QStringLiteral("CATEGORIA")), c.exibe);
    }
}

// Runs the same three situations on both grids, each through its own interface method, held as a
// member pointer in the table.
TEST_F(ConciliacaoBancaria, FocoSaiDaColunaDeSelecao)
{
    Abrir();
    struct Lado { const char* grade; void (IFormConciliacaoBancaria::*focar)(); const char* primeira; };
    const Lado lados[] = {{"ExtratoBancario", &IFormConciliacaoBancaria::FocarPrimeiraColunaExtratoBancario, "DATA"},
                          {"LctosContabeis", &IFormConciliacaoBancaria::FocarPrimeiraColunaLctosContabeis, "CODIGO"}};
    for (const Lado& l : lados) {
        SCOPED_TRACE(l.grade);
        TnGrade& g = Grade(l.grade);
        // The focus is put on the mark before each call, because the previous call has moved it
        // and a focus already elsewhere would prove nothing.
        g.SetCampoAtual(QStringLiteral("SELECIONADO"));
        (Interface().*l.focar)();
        EXPECT_EQ(g.CampoAtual(), QLatin1String(l.primeira));
        // the first column hidden: the next one shown
        g.SetColunaVisivel(QLatin1String(l.primeira), false);
        g.SetCampoAtual(QStringLiteral("SELECIONADO"));
        (Interface().*l.focar)();
        // These two checks together say that the focus left the mark and did not land on the
        // hidden column; which column it chose is left open.
        EXPECT_NE(g.CampoAtual(), QStringLiteral("SELECIONADO"));
        EXPECT_NE(g.CampoAtual(), QLatin1String(l.primeira));
        // only the selection shown: the focus stays
        for (const auto& c : g.Colunas())
            if (c.campo != QLatin1String("SELECIONADO"))
                g.SetColunaVisivel(c.campo, false);
        g.SetCampoAtual(QStringLiteral("SELECIONADO"));
        (Interface().*l.focar)();
        // With nowhere else to go the call must leave the focus where it was.
        EXPECT_EQ(g.CampoAtual(), QStringLiteral("SELECIONADO"));
    }
}

TEST_F(ConciliacaoBancaria, LargurasNoRedimensionarENoSplitter)
{
    Abrir();
    m_form->Eventos().FormResize(1001, 700);
    // Half of 1001 is 500,5 and the expected width is 501, so the half rounds up. A card takes a
    // quarter of its side with the fraction dropped: 501 / 4 = 125,25 gives 125. On the right 500
    // remain, yet the card is 123 wide, a little under a quarter.
    EXPECT_EQ(Largura("PanelExratoBancario"), 501);
    EXPECT_EQ(Largura("PanelExtratoBancarioSaldoInicial"), 125);
    EXPECT_EQ(Largura("PanelLctosContabeisSaldoFinal"), 123);
    m_form->Eventos().SplitterMovido(QStringLiteral("nSplitterGrids"), 303);
    // Moving the splitter fixes the left side at 303 and spreads the cards again on both sides:
    // 303 / 4 = 75,75 gives 75, and the right-hand cards grow from 123 to 173.
    EXPECT_EQ(Largura("PanelExratoBancario"), 303);
    EXPECT_EQ(Largura("PanelExtratoBancarioDebito"), 75);
    EXPECT_EQ(Largura("PanelLctosContabeisDebito"), 173);
    // another splitter changes nothing
    m_form->Eventos().SplitterMovido(QStringLiteral("nSplitterParams"), 40);
    EXPECT_EQ(Largura("PanelExtratoBancarioDebito"), 75);
    m_form->Eventos().FormResize(1400, 700);
    // A resize goes back to half of the form, 1400 / 2 = 700, and doesn't keep the 303 set by the
    // splitter.
    EXPECT_EQ(Largura("PanelExratoBancario"), 700);
    EXPECT_EQ(Largura("PanelLctosContabeisCredito"), 173);
}

TEST_F(ConciliacaoBancaria, DuploCliqueAbreOLancamento)
{
    Abrir();
    // the entries follow the statement line's date: 10/01 shows 102 and 103
    Grade("ExtratoBancario").IrPara(2);
    TnGrade& lctos = Grade("LctosContabeis");
    // Fatal, because the double clicks below address rows 1 and 2 of this filtered list.
    ASSERT_EQ(lctos.DataSetGrade()->RecordCount(), 2);
    lctos.DuploClique(2);
    const auto* abertos = m_proc->npqPowerParam.Objeto<QStringList>(QStringLiteral("LctosAbertos"));
    ASSERT_NE(abertos, nullptr);
    EXPECT_EQ(abertos->join(u','), QStringLiteral("103"));
    // without the action nothing happens
    m_proc->npqPowerParam.Acoes().Remove(QStringLiteral("ActAbrirLctoContabil"));
    // Row 1 is entry 102, so a double click that still worked would add it to the list; the list
    // must remain at 103 alone.
    lctos.DuploClique(1);
    EXPECT_EQ(abertos->join(u','), QStringLiteral("103"));
}

TEST_F(ConciliacaoBancaria, ItemConciliadoNaoEntraNaSelecaoEOFocoSaiDaMarca)
{
    // Dialogs are scripted under the policy that fails on an unexpected one; the count of such
    // failures is checked at the end of the test.
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    auto anteriores = SetDialogos(dialogos);
    // Puts the earlier dialogs back however the test ends, including a return from a failed
    // ASSERT.
    auto restaurar = qScopeGuard([&] { SetDialogos(anteriores); });
    Abrir();
    Grade("ExtratoBancario").IrPara(2);
    TnGrade& lctos = Grade("LctosContabeis");
    ASSERT_TRUE(lctos.Digitar(1, QStringLiteral("SELECIONADO"), QStringLiteral("1")));   // 102, to reconcile
    EXPECT_TRUE(dialogos->Transcricao().empty());
    // The answer is queued before the typing, because the message appears while Digitar is still
    // running.
    dialogos->Responder(QStringLiteral("Ok"));
    lctos.Digitar(2, QStringLiteral("SELECIONADO"), QStringLiteral("1"));                 // 103, reconciled
    // Fatal, so that the index below has an element to read.
    ASSERT_EQ(dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(dialogos->Transcricao()[0].texto, QStringLiteral("Item conciliado e existente na seleção"));
    // The refused mark reads 0 again, and the focus has moved from the mark to the first column
    // after it, as in the focus test above.
    EXPECT_EQ(lctos.Texto(2, QStringLiteral("SELECIONADO")), QStringLiteral("0"));
    EXPECT_EQ(lctos.CampoAtual(), QStringLiteral("CODIGO"));
    // the chosen row light blue, the reconciled one white
    EXPECT_EQ(lctos.EstiloCelula(1, QStringLiteral("DATA")).corFundo, Nutilestilo::RGB(178, 208, 238));
    EXPECT_EQ(lctos.EstiloCelula(2, QStringLiteral("DATA")).corFundo, Nutilestilo::RGB(255, 255, 255));
    EXPECT_EQ(dialogos->Falhas(), 0);
}

TEST_F(ConciliacaoBancaria, ConjuntoNaoPublicadoEhRecusado)
{
    // The dataset is withdrawn before the form is built, so this test calls CriarForm itself
    // instead of Abrir().
    m_proc->npqPowerParam.RemoverObjeto(QStringLiteral("CdsLctosContabeis"));
    try {
        m_proc->CriarForm();
        // Reached when no exception came; FAIL records the failure and returns. The try block is
        // used so that the message, which must name the absent dataset, can be compared.
        FAIL() << "sem erro";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Conjunto de dados \"CdsLctosContabeis\" não publicado pelo processo."));
    }
}

} // namespace
