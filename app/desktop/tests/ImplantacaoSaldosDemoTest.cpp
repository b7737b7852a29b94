// The opening balances on balance-sheet pages on the demo database with the program's own
// plug-ins (offscreen): opened from its menu entry and run with F9 for the demo company, the assets and
// liabilities trees side by side; the own search (Ctrl+F3, F3, "Texto não encontrado!!") and the
// question on leaving with a typed value; the picture of docs/.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QApplication>
#include <QBrush>
#include <QGroupBox>
#include <QTableView>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class ImplantacaoSaldosDemo : public TesteProgramaDemo
{
protected:
    ImplantacaoSaldosDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("implantacao-saldos-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    // Account on the current row of a page.
    static qint64 ContaAtual(TnDMPowerParam& proc, const char* tabela)
    {
        auto* t = proc.FindComponent<TnClientDataSetMem>(QString::fromLatin1(tabela));
        return t ? t->FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt() : -1;
    }
    // A shortcut pressed on the form.
    static void Tecla(TnFrmPowerParam* frm, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frm, tecla, mod);
        Esperar();
    }
};

TEST_F(ImplantacaoSaldosDemo, PaginasDoBalancoPesquisaESaida)
{
    const QString classe = QStringLiteral("TVornDPConfigImplantacaoSaldos");
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), classe,
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                          {QStringLiteral("pCodigoEstab"), QStringLiteral("1")},
                                          {QStringLiteral("pCodigoMoeda"), QStringLiteral("0")},
                                          {QStringLiteral("pTipoLancamento"), QStringLiteral("LN")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    TnDMPowerParam& proc = *frm->Processo();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Implantação Saldos Contábeis Tipo Balanço"));
    frm->resize(1200, 640);
    frm->show();
    QApplication::processEvents();
    // the balances page shows, the two trees side by side
    auto* paginas = frm->findChild<QTabWidget*>(QStringLiteral("FPageControl"));
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->currentIndex(), 1);
    auto* ativo = frm->findChild<QGroupBox*>(QStringLiteral("grpnDBGridEhAtivo"));
    auto* passivo = frm->findChild<QGroupBox*>(QStringLiteral("grpnDBGridEhPassivo"));
    ASSERT_TRUE(ativo && passivo);
    EXPECT_TRUE(ativo->isVisible() && passivo->isVisible());
    EXPECT_LT(ativo->geometry().x(), passivo->geometry().x());
    auto* tabela = proc.FindComponent<TnClientDataSetMem>(QStringLiteral("MTEhAtivo"));
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->RecordCount(), 5);   // ATIVO, ATIVO CIRCULANTE, CAIXA, BANCO, CLIENTES

    // Ctrl+F3 finds the cash account; a second search and F3 its next match; then an absent text
    auto* vista = ativo->findChild<QTableView*>();
    ASSERT_NE(vista, nullptr);
    auto* m = static_cast<TnModeloDataSet*>(vista->model());
    Clicar(vista->viewport(), vista->visualRect(m->index(0, 0)).center());
    m_dialogos->ResponderTexto(QStringLiteral("Caixa"));
    Tecla(frm, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 3);
    m_dialogos->ResponderTexto(QStringLiteral("ativo"));
    Tecla(frm, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 1);
    Tecla(frm, Qt::Key_F3);
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 2);
    m_dialogos->ResponderTexto(QStringLiteral("conta que não há"));
    m_dialogos->Responder(0);
    Tecla(frm, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Texto não encontrado!!"));
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 1);

    // a value typed in the cash row's cell, drawn in green; its picture
    int caixa = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->Texto(r, m->ColunaDoCampo(QStringLiteral("CONTACTB"))).trimmed() == QStringLiteral("3"))
            caixa = r;
    ASSERT_GE(caixa, 0);
    const QModelIndex celula = m->index(caixa, m->ColunaDoCampo(QStringLiteral("VALORSALDO")));
    DigitarNaCelula(vista, celula, QStringLiteral("2500,00"));
    EXPECT_EQ(tabela->RecordCount(), 5);
    ASSERT_TRUE(tabela->Locate(QStringLiteral("CONTACTB"), 3));
    EXPECT_EQ(tabela->FieldByName(QStringLiteral("VALORSALDO"))->AsDecimal(), Decimal(2500));
    EXPECT_EQ(m->data(celula, Qt::ForegroundRole).value<QBrush>().color(), QColor(0x00, 0x80, 0x00));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("implantacao-saldos-balanco.png")).isEmpty());

    // leaving with the change asks; "Não" closes without saving
    m_dialogos->Responder(QStringLiteral("Não"));
    EXPECT_TRUE(frm->close());   // the window's close button
    Esperar();
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Salvar alterações no registro atual antes de fechar?"));
}

} // namespace
