// The monthly budget grid on the demo database with the program's plug-ins (offscreen): opened
// from its menu entry and run for the demo company's year; a month typed with keys into an
// analytic account's cell and saved with the "Salvar" button is stored, a synthetic account's
// month cell takes no typing, a company without cost centres has no cost-centre level, and with
// cost centres the level's footer reads "Totais" under the cost-centre column and, under each
// month, the sum of the clicked account's own cost centres. The budget
// register's "Duplicar / Excluir Orçamentos" button and F6 open the duplication.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class OrcamentoDemo : public TesteProgramaDemo
{
protected:
    OrcamentoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("orcamento-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    static void UsarCentroCusto(const char* usa)
    {
        s_con->ExecuteDirect(QStringLiteral("UPDATE CFGEMPRESACTB SET UTILCENTROCUSTO = :u WHERE CODIGOEMPRESA = 1"),
                             {{QStringLiteral("u"), QString::fromLatin1(usa)}});
    }
    // The budget grid run from the menu: its result grid, shown.
    TnFrmResultadoGrid* Rodar()
    {
        m_frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPOrcamentoCtbGer"),
                              {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                               {QStringLiteral("pCodigoEstab"), QStringLiteral("1")},
                               {QStringLiteral("pMoeda"), QStringLiteral("0")},
                               {QStringLiteral("pCompet"), QString::number(QDate::currentDate().year())},
                               {QStringLiteral("pCodigoTipoOrca"), QStringLiteral("1")}});
        return GradeDoResultado(m_frm, QSize(1310, 600), m_resultado);
    }
    void Fechar() { FecharResultadoEProcesso(m_resultado, m_frm); }
    // The row of an account as the grid shows it (-1 when absent).
    static int Linha(TnFrmResultadoGrid* g, qint64 conta)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        const int coluna = m->ColunaDoCampo(QStringLiteral("CONTACTB"));
        for (int r = 0; coluna >= 0 && r < m->rowCount(); ++r)
            if (m->Texto(r, coluna) == QString::number(conta))
                return r;
        return -1;
    }
    // A click on an account's code in the grid.
    static void ClicarConta(TnFrmResultadoGrid* g, qint64 conta)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        const int linha = Linha(g, conta);
        ASSERT_GE(linha, 0) << conta;
        const QModelIndex celula = m->index(linha, m->ColunaDoCampo(QStringLiteral("CONTACTB")));
        g->Grade()->scrollTo(celula);
        Clicar(g->Grade()->viewport(), g->Grade()->visualRect(celula).center());
    }
    // "dd/mm/yyyy value" of the stored accounting budget rows of an account in a month.
    static QStringList Guardados(qint64 conta, int mes)
    {
        const QDate inicio(QDate::currentDate().year(), mes, 1);
        auto c = s_con->ExecuteQuery(QStringLiteral("SELECT DATAORCAM, VALORORCAM FROM ORCAMENTOCTB WHERE CODIGOEMPRESA = 1 "
                                                    "AND CODIGOESTAB = 1 AND CODIGOTIPOORCAM = 1 AND CODIGOMOEDA = 0 "
                                                    "AND CONTACTB = :c AND DATAORCAM BETWEEN :i AND :f ORDER BY DATAORCAM"),
                                     {{QStringLiteral("c"), conta}, {QStringLiteral("i"), inicio},
                                      {QStringLiteral("f"), QDate(inicio.year(), mes, inicio.daysInMonth())}});
        QStringList l;
        while (c->Next())
            l << c->Value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                     + Decimal::FromVariant(c->Value(1)).ToStringBR();
        return l;
    }
    TnFrmPowerParam* m_frm = nullptr;
    TnFrmModelo* m_resultado = nullptr;
};

TEST_F(OrcamentoDemo, SinteticaNaoRecebeDigitacaoESemCentroDeCustoNaoHaNivel)
{
    UsarCentroCusto("0");
    TnFrmResultadoGrid* g = Rodar();
    ASSERT_NE(g, nullptr) << m_janelas.join(u'\n').toStdString();
    auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
    const int coluna = m->ColunaDoCampo(QStringLiteral("SALDO_JANEIRO"));
    ASSERT_GE(coluna, 0);
    // the demo's synthetic "2 PASSIVO" (account 10)
    const int sintetica = Linha(g, 10);
    ASSERT_GE(sintetica, 0);
    const QString antes = m->data(m->index(sintetica, coluna)).toString();
    DigitarNaCelula(g->Grade(), m->index(sintetica, coluna), QStringLiteral("777"));
    EXPECT_EQ(m->data(m->index(sintetica, coluna)).toString(), antes);
    EXPECT_EQ(g->GradeDetalhe(0), nullptr);
    EXPECT_TRUE(g->Gerente()->Detalhes().empty());
    Fechar();
}

TEST_F(OrcamentoDemo, MesDigitadoComTeclasGravadoPeloBotaoSalvar)
{
    UsarCentroCusto("0");
    TnFrmResultadoGrid* g = Rodar();
    ASSERT_NE(g, nullptr) << m_janelas.join(u'\n').toStdString();
    auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
    const int marco = m->ColunaDoCampo(QStringLiteral("SALDO_MARCO"));
    ASSERT_GE(marco, 0);
    // the demo's analytic revenue account (21)
    const int linha = Linha(g, 21);
    ASSERT_GE(linha, 0);
    DigitarNaCelula(g->Grade(), m->index(linha, marco), QStringLiteral("1234,56"));
    EXPECT_EQ(m->data(m->index(linha, marco)).toString(), QStringLiteral("1.234,56"));
    // saved only when the user says so
    EXPECT_NE(Guardados(21, 3), QStringList{QStringLiteral("01/03/%1 1.234,56").arg(QDate::currentDate().year())});
    m_dialogos->Responder(QStringLiteral("Sim"));
    Clicar(BotaoDaBarra(m_frm, QStringLiteral("Salvar")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialogos->RespostasPendentes() == 0; }, 5000));
    EXPECT_EQ(Guardados(21, 3), QStringList{QStringLiteral("01/03/%1 1.234,56").arg(QDate::currentDate().year())});
    Fechar();
}

TEST_F(OrcamentoDemo, DuplicarExcluirOrcamentosAbreADuplicacao)
{
    const auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    const QString duplicacao = QStringLiteral("Duplicar ou Excluir Orçamento Contábil");
    // the button, then its shortcut
    for (const bool tecla : {false, true}) {
        SCOPED_TRACE(tecla ? "F6" : "button");
        ClicarEntradaDoMenu(m_menu.get(), m_menu->AcaoQt(QStringLiteral("TVornDMOrcamentoCtb")));
        auto* cadastro = Janela<TnFrmCadastro>(QStringLiteral("Orçamento Contábil"));
        ASSERT_NE(cadastro, nullptr) << m_janelas.join(u'\n').toStdString();
        cadastro->resize(1400, 800);
        QApplication::processEvents();
        QWidget* botao = BotaoDaBarra(cadastro, QStringLiteral("Duplicar / Excluir Orçamentos"));
        ASSERT_NE(botao, nullptr);
        if (tecla) {
            cadastro->activateWindow();
            QTest::keyClick(cadastro, Qt::Key_F6);
            Esperar();
        } else {
            Clicar(botao);
        }
        auto* frm = Janela<TnFrmPowerParam>(duplicacao);
        ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
        frm->close();
        cadastro->close();
        QApplication::processEvents();
    }
}

TEST_F(OrcamentoDemo, RodapeDoNivelDeCentrosDeCustoLeTotais)
{
    UsarCentroCusto("1");
    TnFrmResultadoGrid* g = Rodar();
    ASSERT_NE(g, nullptr) << m_janelas.join(u'\n').toStdString();
    TnFrmResultadoGrid* d = g->GradeDetalhe(0);
    ASSERT_NE(d, nullptr);
    auto* md = static_cast<TnModeloDataSet*>(d->Grade()->model());
    const int centro = md->ColunaDoCampo(QStringLiteral("CODIGOCENTROCUSTO"));
    const int janeiro = md->ColunaDoCampo(QStringLiteral("SALDO_JANEIRO"));
    ASSERT_GE(centro, 0);
    ASSERT_GE(janeiro, 0);
    // each analytic account's row shows its own cost centres under the grid, their sums in the
    // level's footer: the demo's expenses (31) on centres 2 and 3, its revenue (21) on 5 and 6
    const std::pair<qint64, const char*> contas[] = {{31, "600,00"}, {21, "8.500,00"}};
    for (const auto& [conta, janeiroCentros] : contas) {
        SCOPED_TRACE(conta);
        ClicarConta(g, conta);
        QApplication::processEvents();
        EXPECT_TRUE(g->RotuloDetalhe(0)->text().startsWith(QStringLiteral("▾ ORCAMENTOGER: 1 - %1 - A (2)").arg(conta)))
            << g->RotuloDetalhe(0)->text().toStdString();
        EXPECT_EQ(d->TextoRodape(centro), QStringLiteral("Totais"));
        EXPECT_EQ(d->TextoRodape(janeiro), QString::fromUtf8(janeiroCentros));
        EXPECT_TRUE(d->isEnabled());
    }
    EXPECT_FALSE(VornTesteUi::SalvarTela(m_resultado, QStringLiteral("budget-grid.png")).isEmpty());
    // a synthetic account does not unfold into cost centres
    ClicarConta(g, 10);
    EXPECT_FALSE(d->isEnabled());
    EXPECT_TRUE(g->RotuloDetalhe(0)->text().startsWith(QStringLiteral("▸ "))) << g->RotuloDetalhe(0)->text().toStdString();
    UsarCentroCusto("0");
    Fechar();
}

} // namespace
