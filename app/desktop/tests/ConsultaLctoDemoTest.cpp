// The journal-entry query and the entry totals by branch on the demo database with the program's
// own plug-ins (offscreen): the query opened from its menu entry, run with F9 over the demo year,
// its result frame with the value summed in the footer and the status text of the rows found, an
// entry opened by a double click on its row; the totals with the "Total" row in the process
// form's grid. The pictures of docs/.
#include "AberturaLctoTeste.h"
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class ConsultaLctoDemo : public TesteProgramaDemo
{
protected:
    ConsultaLctoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("consulta-lcto-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }
};

QString Painel(QWidget* tela, int i)
{
    auto* l = tela->findChild<QLabel*>(QStringLiteral("nStatusPanel%1").arg(i));
    return l ? l->text() : QString();
}

TEST_F(ConsultaLctoDemo, LancamentosDoAnoNoQuadroComSomaEAbertura)
{
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPConsultaLcto"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Consulta dos Lançamentos Contábeis"));
    for (const char* botao : {"Cadastro", "Relatório", "Novo Lancamento"})
        EXPECT_NE(BotaoDaBarra(frm, QString::fromUtf8(botao)), nullptr) << botao;
    const int ano = QDate::currentDate().year();
    InformarParametro(frm, QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    InformarParametro(frm, QStringLiteral("pDataInicial"), QStringLiteral("01/01/%1").arg(ano));
    InformarParametro(frm, QStringLiteral("pDataFinal"), QStringLiteral("31/12/%1").arg(ano));
    ExecutarComF9(frm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->FormResultado() != nullptr; }, 10000));
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    ASSERT_NE(resultado, nullptr) << "result frame not built";
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    abas->Sincronizar();
    TnFrmResultadoGrid* grade = abas->Grade(0);
    ASSERT_NE(grade, nullptr);

    TnClientDataSet& ds = *frm->Processo()->nClientDataSet;
    ASSERT_GT(ds.RecordCount(), 0);
    EXPECT_EQ(grade->Grade()->model()->rowCount(), ds.RecordCount());
    EXPECT_EQ(Painel(frm, 0), QStringLiteral("Foram encontrados %1 lançamentos").arg(ds.RecordCount()));
    // the footer under "Valor" is the sum of the listed values
    Decimal soma;
    for (ds.First(); !ds.Eof(); ds.Next())
        soma += ds.FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal();
    const int valor = ColunaPeloTitulo(grade->Grade(), QStringLiteral("Valor"));
    ASSERT_GE(valor, 0);
    EXPECT_EQ(grade->TextoRodape(valor), soma.ToStringBR(2));
    ds.First();
    resultado->resize(1280, 640);
    resultado->show();
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("consulta-lancamentos-contabeis.png")).isEmpty());

    // a double click on the second row: the entry screen on that entry
    qint64 chave = -1;
    ds.NaLinha(1, [&] { chave = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt(); });
    EXPECT_EQ(VornTesteDemo::LctoAberto([&] { DuploClique(grade->Grade(), 1); }), chave);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    EXPECT_EQ(grade->Grade()->model()->rowCount(), ds.RecordCount()) << "the entry is still listed";
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

TEST_F(ConsultaLctoDemo, ConjuntoDosLancamentosComLinhaTotal)
{
    const int ano = QDate::currentDate().year();
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPConsultaConjLcto"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    InformarParametro(frm, QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    InformarParametro(frm, QStringLiteral("pDataInicial"), QStringLiteral("01/01/%1").arg(ano));
    InformarParametro(frm, QStringLiteral("pDataFinal"), QStringLiteral("31/12/%1").arg(ano));
    // run by its tool button
    ClicarExecutar(frm);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Consulta de Conjunto dos Lançamentos Contábeis"));
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    QAbstractItemModel* m = grade->Grade()->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->rowCount() > 1; }, 10000))
        << frm->Processo()->nClientDataSet->RecordCount() << " " << m_janelas.join(u'\n').toStdString();
    const int filial = ColunaPeloTitulo(grade->Grade(), QStringLiteral("Filial"));
    ASSERT_GE(filial, 0);
    EXPECT_EQ(m->index(m->rowCount() - 1, filial).data().toString(), QStringLiteral("Total"));
    // the total row bold on money green
    EXPECT_TRUE(m->index(m->rowCount() - 1, filial).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grade->Rodape()->isVisible()) << "no footer summing the total row again";
    frm->resize(1000, 600);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("conjunto-lancamentos.png")).isEmpty());
    frm->close();
    QApplication::processEvents();
}

} // namespace
