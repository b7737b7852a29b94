// The chart swap's relation grid on the demo database with the program's own plug-ins
// (offscreen): opened from its menu entry for the demo company and standard plan 1, run with F9;
// the grid under the parameters with the commands on the tool bar, a new account typed into an
// analytic row, the audit clicked, and the close question answered. The picture of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class TrocaPlanoDemo : public TesteProgramaDemo
{
protected:
    TrocaPlanoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("troca-plano-demo")); }
    void SetUp() override
    {
        TesteProgramaDemo::SetUp();
        // relation files of the run go to a folder of the test
        m_pastaAnterior = Nutilarquivo::PastaPrograma();
        Nutilarquivo::SetPastaPrograma(m_pasta.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        Nutilarquivo::SetPastaPrograma(m_pastaAnterior);
        TesteProgramaDemo::TearDown();
    }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }
    static QString Texto(QTableView* v, int linha, int coluna) { return v->model()->index(linha, coluna).data().toString(); }

    QTemporaryDir m_pasta;
    QString m_pastaAnterior;
};

TEST_F(TrocaPlanoDemo, GradeDeRelacionamentoComOsComandos)
{
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPTrocaPlano"),
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                          {QStringLiteral("pCodigoPadrao"), QStringLiteral("1")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Converter Plano Específico para Padrão"));
    ASSERT_NE(frm->Grades(), nullptr);
    TnFrmResultadoGrid* painel = frm->Grades()->Grade(QStringLiteral("nDBGridDataSet"));
    ASSERT_NE(painel, nullptr);
    QTableView* grade = painel->Grade();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grade->model()->rowCount() > 0; }, 10000));
    // wide enough for every command on the tool bar
    frm->resize(1700, 760);
    QApplication::processEvents();
    for (const char* botao : {"Sugerir Relacionamento", "Duplicar Irmãs", "Verificar Contas Sem Relacionamento",
                              "Pré-Visualizar Balancete", "Abrir configurações", "Salvar configurações"})
        EXPECT_NE(BotaoDaBarra(frm, QString::fromUtf8(botao)), nullptr) << botao;
    // no result window of its own: the grid under the parameters is the result form's
    EXPECT_EQ(frm->FormResultado(), nullptr);
    ASSERT_NE(frm->FormDaGrade(), nullptr);
    EXPECT_EQ(frm->FormDaGrade()->ClassName(), QStringLiteral("TVornFPTrocaPlano"));

    const int tipo = ColunaPeloTitulo(grade, QStringLiteral("S/A"));
    const int nova = ColunaPeloTitulo(grade, QStringLiteral("Nova Conta"));
    ASSERT_GE(tipo, 0);
    ASSERT_GE(nova, 0);
    int analitica = -1;
    for (int l = 0; l < grade->model()->rowCount() && analitica < 0; ++l)
        if (Texto(grade, l, tipo) == QStringLiteral("A"))
            analitica = l;
    ASSERT_GE(analitica, 0);
    auto c = s_con->ExecuteQuery(QStringLiteral("select min(CONTACTB) from PLANOPADRAO where CODIGOPADRAO = 1 and TIPOCONTA = 2"));
    ASSERT_TRUE(c->Next());
    const QString contaPadrao = c->Value(0).toString();
    ASSERT_FALSE(contaPadrao.isEmpty());
    DigitarNaCelula(grade, grade->model()->index(analitica, nova), contaPadrao);
    EXPECT_EQ(Texto(grade, analitica, nova), contaPadrao);

    Clicar(BotaoDaBarra(frm, QStringLiteral("Verificar Contas Sem Relacionamento")));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("troca-plano.png")).isEmpty());

    // closing after an edit asks; "Cancelar" keeps the form, "Não" closes without saving
    m_dialogos->Responder(QStringLiteral("Cancelar"));
    frm->close();
    QApplication::processEvents();
    EXPECT_TRUE(frm->isVisible());
    ASSERT_FALSE(m_dialogos->Transcricao().empty());
    EXPECT_EQ(m_dialogos->Transcricao().back().texto,
              QStringLiteral("Existem alterações pendentes não salvas. Deseja salvar as configurações para abrir posteriormente?"));
    EXPECT_EQ(Texto(grade, analitica, nova), contaPadrao);
    m_dialogos->Responder(QStringLiteral("Não"));
    frm->close();
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frm->isVisible(); }, 2000));
}

} // namespace
