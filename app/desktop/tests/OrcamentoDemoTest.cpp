// The monthly budget grid on the demo database with the program's plug-ins (offscreen): opened
// from its menu entry and run for the demo company's year; a synthetic account's month cell
// takes no typing, a company without cost centres has no cost-centre
// level, and with cost centres the level's footer reads "Totais" under the cost-centre column.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QApplication>
#include <QDate>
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
        if (!m_frm || !QTest::qWaitFor([&] { return m_frm->FormResultado() != nullptr; }, 10000))
            return nullptr;
        m_resultado = dynamic_cast<TnFrmModelo*>(m_frm->FormResultado());
        if (!m_resultado || !m_resultado->GradeGerente())
            return nullptr;
        m_resultado->resize(1310, 600);
        m_resultado->show();
        m_resultado->GradeGerente()->Sincronizar();
        QApplication::processEvents();
        return m_resultado->GradeGerente()->Grade(0);
    }
    void Fechar()
    {
        if (m_resultado)
            m_resultado->close();
        if (m_frm)
            m_frm->close();
        QApplication::processEvents();
    }
    // The row of an account in the grid (-1 when absent).
    static int Linha(TnFrmResultadoGrid* g, qint64 conta)
    {
        TnClientDataSet& ds = *g->Gerente()->DataSet();
        for (int r = 1; r <= ds.RecordCount(); ++r) {
            ds.SetRecNo(r);
            if (ds.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt() == conta)
                return r - 1;
        }
        return -1;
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

TEST_F(OrcamentoDemo, RodapeDoNivelDeCentrosDeCustoLeTotais)
{
    UsarCentroCusto("1");
    TnFrmResultadoGrid* g = Rodar();
    ASSERT_NE(g, nullptr) << m_janelas.join(u'\n').toStdString();
    // the revenue account's row shows its cost-centre level under the grid
    const int linha = Linha(g, 21);
    ASSERT_GE(linha, 0);
    Clicar(g->Grade()->viewport(), g->Grade()->visualRect(g->Grade()->model()->index(linha, 0)).center());
    QApplication::processEvents();
    TnFrmResultadoGrid* d = g->GradeDetalhe(0);
    ASSERT_NE(d, nullptr);
    auto* md = static_cast<TnModeloDataSet*>(d->Grade()->model());
    const int centro = md->ColunaDoCampo(QStringLiteral("CODIGOCENTROCUSTO"));
    ASSERT_GE(centro, 0);
    d->AtualizarRodape();
    EXPECT_EQ(d->TextoRodape(centro), QStringLiteral("Totais"));
    EXPECT_FALSE(VornTesteUi::SalvarTela(m_resultado, QStringLiteral("budget-grid.png")).isEmpty());
    UsarCentroCusto("0");
    Fechar();
}

} // namespace
