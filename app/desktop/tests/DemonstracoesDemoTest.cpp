// The statement-plan balances and the referential-plan balances on the demo database with the
// program's own plug-ins (offscreen): each process opened from its menu entry and run with F9 for
// the demo company's year, its rows in the form's grid under the parameters.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QApplication>
#include <QDate>
#include <QMap>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Checks two balance processes by the arithmetic between their rows instead of by fixed amounts,
// so the tests hold whatever the demo entries add up to. Rodar puts the company and the current
// year ahead of the process's own parameters, runs it and shows the form. Each test then reads the
// process's in-memory dataset by name and compares it with the row count of the grid. Conferir
// holds the closing checks on scripted dialogs and unexpected windows.
class DemonstracoesDemo : public TesteProgramaDemo
{
protected:
    DemonstracoesDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("demonstracoes-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    // The process's form from its menu entry, its parameters given and run with F9 over the year.
    TnFrmPowerParam* Rodar(const QString& classe, const std::vector<std::pair<QString, QString>>& params)
    {
        const int ano = QDate::currentDate().year();
        // Shared parameters come first and the caller's are appended, so a process that needs
        // nothing more passes an empty list.
        std::vector<std::pair<QString, QString>> todos{{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                                                       {QStringLiteral("pDataInicial"), QStringLiteral("01/01/%1").arg(ano)},
                                                       {QStringLiteral("pDataFinal"), QStringLiteral("31/12/%1").arg(ano)}};
        todos.insert(todos.end(), params.begin(), params.end());
        TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), classe, todos);
        // A null form goes back to the caller, whose ASSERT_NE reports it together with the
        // windows noted on the way.
        if (!frm)
            return nullptr;
        // The size and the show come before the tests ask whether the grid is visible and take the
        // picture.
        frm->resize(1100, 760);
        frm->show();
        QApplication::processEvents();
        return frm;
    }
};


TEST_F(DemonstracoesDemo, SaldoDaDemonstracaoContabil)
{
    TnFrmPowerParam* frm = Rodar(QStringLiteral("TVornDPGerarSaldoDRECtb"), {});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Gerar Saldo Demonstração Contábil"));
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(grade->isVisible());
    // The dataset is fetched from the process by its name; the grid is checked against it below.
    TnClientDataSet& ds = *frm->Processo()->npqPowerParam.Objeto<TnClientDataSetMem>(QStringLiteral("cdsDRE"));
    // five lines and the three demo accounts on them, in the grid
    EXPECT_EQ(ds.RecordCount(), 8);
    EXPECT_EQ(grade->Grade()->model()->rowCount(), ds.RecordCount());
    // Balances of the statement lines by classification; rows of another type are accounts and are
    // just counted. Five lines and three accounts make the eight records.
    QMap<QString, Decimal> linhas;
    int contas = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.FieldByName(QStringLiteral("TIPOCLASSIFDRE"))->AsInteger() == 1)
            linhas.insert(ds.FieldByName(QStringLiteral("CLASSIFCONTADRE"))->AsString(),
                          ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal());
        else
            ++contas;
    }
    EXPECT_EQ(contas, 3);
    // A balance other than zero keeps the equalities below from holding merely as 0 = 0.
    EXPECT_NE(linhas.value(QStringLiteral("1")), Decimal());
    EXPECT_EQ(linhas.value(QStringLiteral("1")), linhas.value(QStringLiteral("1.01")));
    EXPECT_EQ(linhas.value(QStringLiteral("3")), linhas.value(QStringLiteral("1")) - linhas.value(QStringLiteral("2")));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("saldo-dre.png")).isEmpty());
    frm->close();
    QApplication::processEvents();
}

TEST_F(DemonstracoesDemo, SaldoDoPlanoReferencial)
{
    TnFrmPowerParam* frm = Rodar(QStringLiteral("TVornDPGerarSaldoCtbPlanoReferencial"),
                                 {{QStringLiteral("pCodigoPlanoRefer"), QStringLiteral("1")},
                                  {QStringLiteral("pRelacionarEstab"), QStringLiteral("0")},
                                  {QStringLiteral("pTipoAgruparData"), QStringLiteral("0")},
                                  {QStringLiteral("pTotalizarSintetica"), QStringLiteral("1")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Gerar Saldos Contábeis Plano Referencial"));
    TnFrmResultadoGrid* grade = frm->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(grade->isVisible());
    // Same form layout as the statement process, but the rows are in another named dataset.
    TnClientDataSet& ds = *frm->Processo()->npqPowerParam.Objeto<TnClientDataSetMem>(QStringLiteral("cdsSaldoPlanoRefer"));
    // cash, bank and revenue under their referential accounts, and the three synthetic ones above them
    QMap<qint64, Decimal> saldos;
    // The account code is read as a float and turned into an integer key, so the codes can be
    // compared as whole numbers.
    for (ds.First(); !ds.Eof(); ds.Next())
        saldos.insert(qint64(ds.FieldByName(QStringLiteral("CodigoConta"))->AsFloat()),
                      ds.FieldByName(QStringLiteral("SaldoAtual"))->AsDecimal());
    // QMap returns its keys in ascending order, so this check doesn't depend on the order of the
    // rows.
    EXPECT_EQ(saldos.keys(), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(grade->Grade()->model()->rowCount(), ds.RecordCount());
    // Synthetic account 2 must total its two children: 700 in account 3 and 300 in account 4 would
    // give 1000.
    EXPECT_EQ(saldos.value(2), saldos.value(3) + saldos.value(4));
    // Checked for a real amount first, since accounts 5 and 6 would also be equal if both were
    // missing or zero.
    EXPECT_NE(saldos.value(6), Decimal());
    EXPECT_EQ(saldos.value(5), saldos.value(6));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("saldo-plano-referencial.png")).isEmpty());
    frm->close();
    QApplication::processEvents();
}

} // namespace
