// The ledger by account on the demo database with the program's own plug-ins (offscreen): opened
// from its menu entry with its three tool buttons, run with F9 over the demo company's year (the rows,
// headings included, in the default result grid), and "Cadastro" on an entry row opening the
// entry screen on that entry.
#include "AberturaLctoTeste.h"
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class RazaoDemo : public TesteProgramaDemo
{
protected:
    RazaoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("razao-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }
};

TEST_F(RazaoDemo, RazaoDoMenuComCabecalhosEAberturaDoLancamento)
{
    const QString classe = QStringLiteral("TVornDPConsultaContaCtb");
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), classe);
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Consulta de Razão Contas Contábeis"));
    for (const auto& [acao, caption] : {std::pair{"ActAbrirCadastro", "Cadastro"}, {"actExibirRelatorioLctoCtb", "Relatório"},
                                        {"ActAbrirNovoCadastro", "Novo Lancamento"}}) {
        QAction* q = frm->AcaoQt(QLatin1String(acao));
        ASSERT_NE(q, nullptr) << acao;
        EXPECT_EQ(q->text(), QString::fromUtf8(caption));
    }
    const int ano = QDate::currentDate().year();
    InformarParametro(frm, QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    InformarParametro(frm, QStringLiteral("pDataInicial"), QStringLiteral("01/01/%1").arg(ano));
    InformarParametro(frm, QStringLiteral("pDataFinal"), QStringLiteral("31/12/%1").arg(ano));
    ExecutarComF9(frm);

    TnClientDataSet& ds = *frm->Processo()->nClientDataSet;
    ASSERT_GT(ds.RecordCount(), 0);
    int cabecalhos = 0;
    for (ds.First(); !ds.Eof(); ds.Next())
        cabecalhos += ds.FieldByName(QStringLiteral("HISTORICO"))->AsString().startsWith(QStringLiteral("Conta: "));
    EXPECT_GT(cabecalhos, 0);
    // "dataset" in the host's grid under the parameters
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGridDataSet"));
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(grade->isVisible());
    EXPECT_EQ(grade->Grade()->model()->rowCount(), ds.RecordCount());
    ds.First();
    frm->resize(1100, 900);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("razao.png")).isEmpty());

    // "Cadastro" on an entry row clicked: the entry screen on that entry, then the question to run again
    int linhaLcto = -1;
    for (ds.First(); !ds.Eof() && linhaLcto < 0; ds.Next())
        if (ds.FieldByName(QStringLiteral("CONTROLASTYLE"))->AsInteger() == 1)
            linhaLcto = ds.RecNo() - 1;
    ASSERT_GE(linhaLcto, 0);
    const QModelIndex celula = grade->Grade()->model()->index(linhaLcto, 0);
    grade->Grade()->scrollTo(celula);
    Clicar(grade->Grade()->viewport(), grade->Grade()->visualRect(celula).center());
    ASSERT_EQ(ds.RecNo() - 1, linhaLcto);
    const qint64 chave = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    QStringList janelas;
    m_dialogos->Responder(QStringLiteral("Não"));
    const qint64 aberta = VornTesteDemo::LctoAberto([&] { Clicar(BotaoDaBarra(frm, QStringLiteral("Cadastro"))); }, &janelas);
    QStringList dialogos;
    for (const auto& r : m_dialogos->Transcricao())
        dialogos << r.texto;
    EXPECT_EQ(aberta, chave) << janelas.join(u'\n').toStdString() << "|" << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    frm->close();
    QApplication::processEvents();
}

} // namespace
