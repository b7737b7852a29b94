// The ledger by activity and the activities per account on the demo database with the program's
// plug-ins (offscreen): the ledger opened from its menu entry, grouped by account then activity
// and run with F9 over the first quarter, its titles, balances and activity rows; "Novo
// Lancamento" does nothing on a title or balance row and on a sale's row opens the entry screen
// inserting an entry based on it; the activities per account run from their
// menu entry list each apportioned account's title and its activities.
#include "AberturaLctoTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/product/Woconsts_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

const QString kAno = QString::number(QDate::currentDate().year());

class RazaoAtividadeDemo : public TesteProgramaDemo
{
protected:
    RazaoAtividadeDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("razao-atividade-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0) << m_dialogos->Mensagens().join(u'\n').toStdString(); }
    static QTableView* Grade(TnFrmPowerParam* frm)
    {
        TnFrmResultadoGrid* g = frm->Grades() ? frm->Grades()->Grade(QStringLiteral("nDBGrid")) : nullptr;
        return g ? g->Grade() : nullptr;
    }
    // Clicks the first cell of row `linha`.
    static void ClicarLinha(QTableView* v, int linha)
    {
        const QModelIndex celula = v->model()->index(linha, 0);
        v->scrollTo(celula);
        Clicar(v->viewport(), v->visualRect(celula).center());
    }
};

TEST_F(RazaoAtividadeDemo, RazaoPorContaEAtividadeDoMenu)
{
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPConsultaRazaoAtiv"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Razão de Contas Contábeis por Atividade"));
    InformarParametro(frm, QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    InformarParametro(frm, QStringLiteral("pDataInicial"), QStringLiteral("01/01/") + kAno);
    InformarParametro(frm, QStringLiteral("pDataFinal"), QStringLiteral("31/03/") + kAno);
    InformarParametro(frm, QStringLiteral("pTipoMesclarPlano"), QStringLiteral("Plano Contábil X Atividade"));
    ExecutarComF9(frm);
    QTableView* grade = Grade(frm);
    ASSERT_NE(grade, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grade->model()->rowCount() > 0; }, 5000))
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    const QStringList historicos = Coluna(grade, QStringLiteral("Historico"));
    // the revenue account's title, its balance before and its first activity, the sales of
    // January split 70/30
    ASSERT_GE(historicos.size(), 4);
    EXPECT_EQ(historicos.mid(0, 4), QStringList({"Conta: 21 - 3.1   RECEITA DE VENDAS", "Saldo anterior...",
                                                 "  Atividade: 1 - COMÉRCIO", "  Saldo anterior..."}));
    const QStringList valores = Coluna(grade, QStringLiteral("Valor")), saldos = Coluna(grade, QStringLiteral("Saldo"));
    EXPECT_EQ(saldos.mid(1, 1), QStringList({"0,00C"}));
    const int venda = int(historicos.indexOf(QStringLiteral("  VALOR REF. VENDA A PRAZO NF 101")));
    ASSERT_GE(venda, 0) << historicos.join(u'\n').toStdString();
    EXPECT_EQ(valores[venda], QStringLiteral("5.950,00C"));
    EXPECT_EQ(saldos[venda], QStringLiteral("5.950,00C"));
    EXPECT_TRUE(historicos.contains(QStringLiteral("  Atividade: 2 - SERVIÇOS")));
    EXPECT_TRUE(historicos.contains(QStringLiteral("Conta: 31 - 4.1   DESPESAS ADMINISTRATIVAS")));
    frm->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("razao-atividade.png")).isEmpty());

    // "Novo Lancamento" on the title row and on a balance row: nothing opens, nothing is asked
    int telas = 0;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        ++telas;
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    const auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>());
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
    for (int linha : {0, 1}) {
        ClicarLinha(grade, linha);
        Clicar(BotaoDaBarra(frm, QStringLiteral("Novo Lancamento")));
    }
    TnDialogosQt::SetAoExibir({});
    EXPECT_EQ(telas, 0);
    EXPECT_TRUE(m_dialogos->Transcricao().empty());

    // on a sale's row: the entry screen inserting an entry based on it, "Cancelar" and Escape
    // close it, and the question to run again ("Não" keeps the ledger)
    const int linhas = grade->model()->rowCount();
    m_dialogos->Responder(QStringLiteral("Não"));
    ClicarLinha(grade, venda);
    const VornTesteDemo::NovoLctoVisto visto =
        VornTesteDemo::NovoLctoCancelado([&] { Clicar(BotaoDaBarra(frm, QStringLiteral("Novo Lancamento"))); });
    Nutilform::SetAbridorClasses(abridor);
    EXPECT_EQ(visto.estado, QStringLiteral("Inserindo"));
    EXPECT_TRUE(visto.podeGravar);
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSCalcSaldosRazaoContasCtb());
    EXPECT_EQ(grade->model()->rowCount(), linhas);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    frm->close();
    Esperar();
}

TEST_F(RazaoAtividadeDemo, AtividadesPorConta)
{
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPAtividadeConta"),
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Atividades por Conta Contabil"));
    QTableView* grade = Grade(frm);
    ASSERT_NE(grade, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grade->model()->rowCount() > 0; }, 5000))
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    EXPECT_EQ(Coluna(grade, QStringLiteral("DescrAtividade")),
              QStringList({"Conta: 21 - 3.1  RECEITA DE VENDAS", "COMÉRCIO", "SERVIÇOS",
                           "Conta: 31 - 4.1  DESPESAS ADMINISTRATIVAS", "COMÉRCIO", "SERVIÇOS", "LOCAÇÃO"}));
    EXPECT_EQ(Coluna(grade, QStringLiteral("Atividade")), QStringList({"", "1", "2", "", "1", "2", "3"}));
    frm->resize(900, 600);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("atividades-conta.png")).isEmpty());
    frm->close();
    Esperar();
}

} // namespace
