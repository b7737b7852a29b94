// The analytic entry editor on the demo database with the program's own plug-ins (offscreen):
// opened from its menu entry, its header parameters and its tool bar, and a three-row
// transaction typed cell by cell into its grid after "Novo", saved when the third row balances it.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTableView>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

const QString kEditor = QStringLiteral("TVornDPLctoCtbAnalitico");

class LancamentoAnaliticoDemo : public TesteProgramaDemo
{
protected:
    LancamentoAnaliticoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("lancamento-analitico-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
};

TEST_F(LancamentoAnaliticoDemo, TransacaoDigitadaNoEditor)
{
    QAction* menu = m_menu->AcaoQt(kEditor);
    ASSERT_NE(menu, nullptr) << "Lançamentos Contábeis - Analítico";
    EXPECT_EQ(menu->text(), QStringLiteral("Lançamentos Contábeis - Analítico"));
    EXPECT_EQ(menu->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+A")));
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), kEditor);
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Lançamentos Contábeis - Analítico"));
    for (const char* alias : {"pTransCtb", "pCodigoEstab", "pDataLctoCtb", "pCODIGOORIGLCTOCTB", "pCODIGOLOTECTB"})
        EXPECT_NE(frm->Controle(QLatin1String(alias)), nullptr) << alias;
    QStringList botoes;
    for (QAction* a : frm->BarraFerramentas()->actions())
        if (!a->isSeparator())
            botoes << a->text();
    EXPECT_EQ(botoes.mid(0, 10), (QStringList{"Novo", "Exluir", "Consulta Transação", "Salvar", "Cancelar", "Atualizar",
                                              "Primeiro", "Anterior", "Próximo", "Último"}));

    TnDMPowerParam* editor = frm->Processo();
    frm->activateWindow();
    Esperar();
    Clicar(BotaoDaBarra(frm, QStringLiteral("Novo")));
    const QString data = QStringLiteral("15/01/%1").arg(QDate::currentDate().year());
    Digitar(frm->Controle(QStringLiteral("pDataLctoCtb")), data);
    QTableView* grade = nullptr;
    for (auto* v : frm->findChildren<QTableView*>())
        if (v->isVisible() && v->editTriggers() != QAbstractItemView::NoEditTriggers)
            grade = v;
    ASSERT_NE(grade, nullptr);
    struct Linha { const char* deb; const char* cred; const char* compl_; const char* valor; };
    const Linha linhas[] = {
        {"3", "", "VENDA À VISTA NF 1001", "100,00"},
        {"", "21", "PARCELA EM DINHEIRO NF 1001", "60,00"},
        {"", "21", "PARCELA NO CARTÃO NF 1001", "40,00"},
    };
    // each row typed cell by cell with Tab
    int linha = 0;
    for (const Linha& l : linhas) {
        QStringList visitados;
        DigitarLinha(grade, linha++, {{QStringLiteral("CONTACTBDEB"), QString::fromUtf8(l.deb)},
                                      {QStringLiteral("CONTACTBCRED"), QString::fromUtf8(l.cred)},
                                      {QStringLiteral("CODIGOHISTCTB"), QStringLiteral("1")},
                                      {QStringLiteral("COMPLHIST"), QString::fromUtf8(l.compl_)},
                                      {QStringLiteral("VALORLCTOCTB"), QString::fromUtf8(l.valor)}},
                     QString(), visitados);
        ASSERT_FALSE(HasFatalFailure()) << visitados.join(u' ').toStdString() << " " << m_janelas.join(u'\n').toStdString();
    }
    const qint64 transacao = editor->npqPowerParam.Param(QStringLiteral("pTransCtb")).GetAsInt64();
    EXPECT_GT(transacao, 0);
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1 and TRANSCTB = ?"),
                                       {transacao})
                  .toInt(),
              3);
    EXPECT_EQ(editor->npqPowerParam.Param(QStringLiteral("pDiferenca")).GetAsString(), QStringLiteral("0,00"));
    frm->resize(1200, 720);
    frm->show();
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("lancamentos-analitico.png")).isEmpty());
    frm->close();
    QApplication::processEvents();
}

} // namespace
