// The opening balances on balance-sheet pages on the demo database with the program's own
// plug-ins (offscreen): opened from its menu action and run for the demo company, the assets and
// liabilities trees side by side; the own search (Ctrl+F3, F3, "Texto não encontrado!!") and the
// question on leaving with a typed value; the picture of docs/.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QApplication>
#include <QGroupBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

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
    static bool Acao(TnFrmPowerParam* frm, const char* nome)
    {
        TnAction* a = frm->Modelo()->FindAction(QString::fromLatin1(nome));
        return a && a->Execute();
    }
};

TEST_F(ImplantacaoSaldosDemo, PaginasDoBalancoPesquisaESaida)
{
    const QString classe = QStringLiteral("TVornDPConfigImplantacaoSaldos");
    ASSERT_TRUE(m_menu->AcaoQt(classe));
    auto* frm = dynamic_cast<TnFrmPowerParam*>(m_menu->AbrirClasse(classe));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    TnDMPowerParam& proc = *frm->Processo();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Implantação Saldos Contábeis Tipo Balanço"));
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, std::pair{"pCodigoEstab", "1"},
                                       std::pair{"pCodigoMoeda", "0"}, std::pair{"pTipoLancamento", "LN"}})
        EXPECT_TRUE(frm->DigitarParametro(QLatin1String(alias), QString::fromLatin1(valor))) << alias;
    ASSERT_TRUE(frm->Executar());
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
    m_dialogos->ResponderTexto(QStringLiteral("Caixa"));
    EXPECT_TRUE(Acao(frm, "actPesquisar"));
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 3);
    m_dialogos->ResponderTexto(QStringLiteral("ativo"));
    EXPECT_TRUE(Acao(frm, "actPesquisar"));
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 1);
    EXPECT_TRUE(Acao(frm, "actPesquisarNext"));
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 2);
    m_dialogos->ResponderTexto(QStringLiteral("conta que não há"));
    m_dialogos->Responder(0);
    EXPECT_TRUE(Acao(frm, "actPesquisar"));
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Texto não encontrado!!"));
    EXPECT_EQ(ContaAtual(proc, "MTEhAtivo"), 1);

    // a value typed in the cash row, drawn in green; its picture
    Nutilform::TnGrade* grade = Nutilform::GradeDoDataSet(frm->Modelo(), QStringLiteral("MTEhAtivo"));
    ASSERT_NE(grade, nullptr);
    ASSERT_TRUE(tabela->Locate(QStringLiteral("CONTACTB"), 3));
    const int linha = tabela->RecNo();
    EXPECT_TRUE(grade->Digitar(linha, QStringLiteral("VALORSALDO"), QStringLiteral("2500,00")));
    EXPECT_EQ(grade->EstiloCelula(linha, QStringLiteral("VALORSALDO")).cor, 0x008000);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("implantacao-saldos-balanco.png")).isEmpty());

    // leaving with the change asks; "Não" closes without saving
    m_dialogos->Responder(QStringLiteral("Não"));
    EXPECT_TRUE(frm->close());
    QApplication::processEvents();
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Salvar alterações no registro atual antes de fechar?"));
}

} // namespace
