// Filtered and dependent lookups on the demo database, through the widgets (offscreen): the
// ledger's account lookup of an IFRS company offers the accounts of the balance type of its last
// run; the transfer's entry-key lookup lists the entries of the dates typed; the chart's
// referential-plan page offers the company's plans and the analytic accounts of the row's plan,
// and shows beside the account the referential account named by plan and code together.
#include "CliquesMenuTeste.h"
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// What a lookup dialog listed: the values of `campo` of its rows.
struct Listados
{
    QStringList valores;
    QString titulo;
    int vezes = 0;
};

// The next lookup dialogs: their rows noted (and the picture taken once), then the row whose
// `campo` is `escolher` clicked and "Selecionar" pressed, or Escape when none is asked for.
void AoConsultar(Listados& l, const QString& campo, const QString& escolher = QString(), const QString& foto = QString())
{
    TnDialogosQt::SetAoExibir([&l, campo, escolher, foto](QDialog* d) {
        auto* con = dynamic_cast<TnFrmConGridQt*>(d);
        if (!con) {
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        QTimer::singleShot(0, con, [&l, con, campo, escolher, foto] {
            ++l.vezes;
            l.titulo = con->windowTitle();
            l.valores.clear();
            int alvo = -1;
            TnClientDataSet* c = con->Cursor();
            for (c->First(); !c->Eof(); c->Next()) {
                if (c->FieldByName(campo)->AsString() == escolher)
                    alvo = l.valores.size();
                l.valores << c->FieldByName(campo)->AsString();
            }
            if (!foto.isEmpty()) {
                con->resize(760, 640);
                Esperar();
                VornTesteUi::SalvarTela(con, foto);
            }
            if (alvo < 0) {
                QTest::keyClick(con->Grade(), Qt::Key_Escape);
                return;
            }
            QTableView* g = con->Grade();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(alvo, 0)).center());
            QTest::keyClick(g, Qt::Key_Return);
        });
    });
}

// F2 in the editor opens its lookup.
void Pesquisar(QWidget* editor)
{
    ASSERT_NE(editor, nullptr);
    // the window is active again once an earlier lookup closed, as on a desktop
    editor->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_F2);
    Esperar();
    editor->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
}

class LookupsDemo : public TesteProgramaDemo
{
protected:
    LookupsDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("lookups-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    template <class T> T* AbrirPeloMenu(const QStringList& caminho)
    {
        EXPECT_NE(VornTesteUi::ClicarMenu(m_menu->menuBar(), caminho), nullptr) << caminho.join(u'>').toStdString();
        Esperar();
        T* frm = Janela<T>();
        if (frm) {
            frm->resize(1200, 760);
            frm->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frm));
            Esperar();
        }
        return frm;
    }
};

TEST_F(LookupsDemo, ContasDoRazaoPeloTipoDeSaldoDaEmpresaIfrs)
{
    // the demo company opts for IFRS; administrative expenses are corporate only, rents fiscal only
    s_con->ExecuteDirect(QStringLiteral("INSERT INTO OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) VALUES (1, :d)"),
                         {{QStringLiteral("d"), QDate(2020, 1, 1)}});
    s_con->ExecuteDirect(QStringLiteral("UPDATE PLANOESPEC SET TIPOCONTROLECONTABIL = CASE CONTACTB WHEN 31 THEN 'LS' "
                                        "ELSE 'LF' END WHERE CODIGOEMPRESA = 1 AND CONTACTB IN (31, 32)"));
    ControleOpcaoIFRS().LimparChave();
    const auto desfazer = qScopeGuard([] {
        s_con->ExecuteDirect(QStringLiteral("DELETE FROM OPCAOIFRS WHERE CODIGOEMPRESA = 1"));
        s_con->ExecuteDirect(QStringLiteral("UPDATE PLANOESPEC SET TIPOCONTROLECONTABIL = 'LN' WHERE CODIGOEMPRESA = 1"));
        ControleOpcaoIFRS().LimparChave();
    });
    auto* frm = AbrirPeloMenu<TnFrmPowerParam>({QStringLiteral("Consultas"), QStringLiteral("Razão de Contas Contábeis")});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    auto* tipo = qobject_cast<QComboBox*>(frm->Controle(QStringLiteral("pTipoSaldoCtb")));
    ASSERT_NE(tipo, nullptr);
    EXPECT_TRUE(tipo->isVisible());
    QWidget* contas = frm->Controle(QStringLiteral("pContaCtb"));

    // before any run: corporate balances, so the fiscal-only account is not offered
    Listados l;
    AoConsultar(l, QStringLiteral("CONTACTB"), QString(), QStringLiteral("razao-contas-ifrs.png"));
    Pesquisar(contas);
    ASSERT_EQ(l.vezes, 1);
    EXPECT_TRUE(l.valores.contains(QStringLiteral("31")) && l.valores.contains(QStringLiteral("3"))) << l.valores.join(u',').toStdString();
    EXPECT_FALSE(l.valores.contains(QStringLiteral("32"))) << l.valores.join(u',').toStdString();

    // fiscal balances run with F9: the corporate-only account leaves the lookup, rents come in
    QTest::mouseClick(tipo, Qt::LeftButton);
    Esperar();
    if (QWidget* lista = QApplication::activePopupWidget())
        QTest::keyClick(lista, Qt::Key_Escape);
    QTest::keyClick(tipo, Qt::Key_Down);
    Esperar();
    ASSERT_EQ(tipo->currentText(), QStringLiteral("Fiscal"));
    const int ano = QDate::currentDate().year();
    Digitar(frm->Controle(QStringLiteral("pCodigoEmpresa")), QStringLiteral("1"));
    Digitar(frm->Controle(QStringLiteral("pDataInicial")), QStringLiteral("01/01/%1").arg(ano));
    Digitar(frm->Controle(QStringLiteral("pDataFinal")), QStringLiteral("31/12/%1").arg(ano));
    QTest::keyClick(frm, Qt::Key_F9);
    Esperar();
    ASSERT_GT(frm->Processo()->nClientDataSet->RecordCount(), 0) << "F9 ran the ledger";
    // the ledger's result shows in a window of its own: the user closes it, back on the parameters
    if (QWidget* resultado = frm->FormResultado()) {
        resultado->close();
        Esperar();
    }
    AoConsultar(l, QStringLiteral("CONTACTB"), QStringLiteral("32"));
    Pesquisar(contas);
    ASSERT_EQ(l.vezes, 2);
    EXPECT_TRUE(l.valores.contains(QStringLiteral("32"))) << l.valores.join(u',').toStdString();
    EXPECT_FALSE(l.valores.contains(QStringLiteral("31"))) << l.valores.join(u',').toStdString();
    // the row clicked and "Selecionar": its account in the editor
    EXPECT_EQ(qobject_cast<QLineEdit*>(contas)->text(), QStringLiteral("32"));
    frm->close();
    Esperar();
}

TEST_F(LookupsDemo, ChavesDaTransferenciaDasDatasDigitadas)
{
    auto* frm = AbrirPeloMenu<TnFrmPowerParam>(
        {QStringLiteral("Utilitários"), QStringLiteral("Lançamentos"), QStringLiteral("Transferir Lançamentos Contábeis")});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    const int ano = QDate::currentDate().year();
    Digitar(frm->Controle(QStringLiteral("pDataIni")), QStringLiteral("01/03/%1").arg(ano));
    Digitar(frm->Controle(QStringLiteral("pDataFim")), QStringLiteral("31/03/%1").arg(ano));
    auto marco = s_con->ExecuteQuery(QStringLiteral("SELECT CHAVELCTOCTB FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND "
                                                    "DATALCTOCTB BETWEEN :i AND :f ORDER BY CHAVELCTOCTB"),
                                     {{QStringLiteral("i"), QDate(ano, 3, 1)}, {QStringLiteral("f"), QDate(ano, 3, 31)}});
    QStringList chaves;
    while (marco->Next())
        chaves << marco->Value(0).toString();
    ASSERT_FALSE(chaves.isEmpty());
    Listados l;
    AoConsultar(l, QStringLiteral("CHAVELCTOCTB"), chaves.last(), QStringLiteral("transferir-chaves-periodo.png"));
    Pesquisar(frm->Controle(QStringLiteral("pChaveLcto")));
    ASSERT_EQ(l.vezes, 1);
    QStringList listadas = l.valores;
    listadas.sort();
    chaves.sort();
    EXPECT_EQ(listadas, chaves);
    EXPECT_EQ(qobject_cast<QLineEdit*>(frm->Controle(QStringLiteral("pChaveLcto")))->text(), chaves.last());
    frm->close();
    Esperar();
}

TEST_F(LookupsDemo, PlanoReferencialDaContaPorPlanoECodigo)
{
    // a second referential plan chosen by the company, where code 3 names another account, and
    // a third plan it has not chosen; the cash account linked to both codes 3
    s_con->ExecutarScript(QStringLiteral(
        "INSERT INTO PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER, MASCCLASSIF) VALUES (2, 'PLANO REFERENCIAL - "
        "INSTITUICOES FINANCEIRAS', '9.99.99');"
        "INSERT INTO PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER, MASCCLASSIF) VALUES (3, 'PLANO NAO ESCOLHIDO', "
        "'9.99');"
        "INSERT INTO PLANOREFERCONTAS (CODIGOPLANOREFER, CODIGOCONTA, CLASSIFCONTAREFER, DESCRCONTA, DATAINICIAL, TIPOCONTA, "
        "CLASSIFCONTA) VALUES (2, 1, '1', 'DISPONIBILIDADES', '2014-01-01', 1, '1');"
        "INSERT INTO PLANOREFERCONTAS (CODIGOPLANOREFER, CODIGOCONTA, CLASSIFCONTAREFER, DESCRCONTA, DATAINICIAL, TIPOCONTA, "
        "CLASSIFCONTA) VALUES (2, 3, '1.1.10.10', 'CAIXA E EQUIVALENTES', '2014-01-01', 2, '1.10');"
        "INSERT INTO CFGEMPRESACTBPLREFER (CODIGOEMPRESA, CODIGOPLANOREFER) VALUES (1, 2);"
        "INSERT INTO PLANOESPECPLANOREFER (CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA) VALUES (1, 3, 2, 3);"));
    auto* plano = AbrirPeloMenu<TnFrmCadastro>(
        {QStringLiteral("Cadastros"), QStringLiteral("Plano de Contas Específico"), QStringLiteral("Plano de Contas")});
    ASSERT_NE(plano, nullptr) << m_janelas.join(u'\n').toStdString();
    // the cash account's row clicked, then its referential-plan page
    QTableView* grade = plano->Grade();
    int caixa = -1;
    for (int i = 0; i < grade->model()->rowCount() && caixa < 0; ++i)
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Código da Conta")
                && grade->model()->index(i, c).data().toString() == QStringLiteral("3"))
                caixa = i;
    ASSERT_GE(caixa, 0);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(caixa, 1)).center());
    Esperar();
    QTabBar* abas = plano->Paginas()->tabBar();
    int pagina = -1;
    for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i) == QStringLiteral("Plano Referencial (&8)"))
            pagina = i;
    ASSERT_GE(pagina, 0);
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(pagina).center());
    Esperar();
    TnFrmCadastro* refer = nullptr;
    for (TnFrmCadastro* d : plano->Detalhes())
        if (d->Cadastro()->ClassName() == QLatin1String("TVornDMPlanoEspecPlanoRefer"))
            refer = d;
    ASSERT_NE(refer, nullptr);
    ASSERT_EQ(refer->Grade()->model()->rowCount(), 2);

    // each row's referential account named by its plan and code: the same code 3, two accounts
    QTabBar* dados = refer->Paginas()->tabBar();
    auto* texto = refer->findChild<QLabel*>(QStringLiteral("lkpCODIGOCONTA"));
    ASSERT_NE(texto, nullptr);
    QStringList textos;
    for (int linha = 0; linha < 2; ++linha) {
        QTest::mouseClick(dados, Qt::LeftButton, {}, dados->tabRect(0).center());
        Esperar();
        QTableView* g = refer->Grade();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 0)).center());
        Esperar();
        QTest::mouseClick(dados, Qt::LeftButton, {}, dados->tabRect(1).center());
        Esperar();
        textos << texto->text();
    }
    textos.sort();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("1.01.01 - CAIXA GERAL"), QStringLiteral("1.10 - CAIXA E EQUIVALENTES")}));
    EXPECT_FALSE(VornTesteUi::SalvarTela(plano, QStringLiteral("plano-referencial-conta.png")).isEmpty());

    // on the second plan's row: the account lookup offers that plan's analytic accounts only, the
    // plan lookup the plans the company has chosen
    const QString planoDaLinha = refer->Cadastro()->nClientDataSet->FieldByName(QStringLiteral("CODIGOPLANOREFER"))->AsString();
    Listados l;
    AoConsultar(l, QStringLiteral("CODIGOCONTA"));
    Pesquisar(refer->Editor(QStringLiteral("CODIGOCONTA")));
    ASSERT_EQ(l.vezes, 1);
    EXPECT_EQ(l.valores, QStringList{QStringLiteral("3")}) << planoDaLinha.toStdString();
    AoConsultar(l, QStringLiteral("CODIGOPLANOREFER"));
    Pesquisar(refer->Editor(QStringLiteral("CODIGOPLANOREFER")));
    ASSERT_EQ(l.vezes, 2);
    EXPECT_EQ(l.valores, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(refer->Cadastro()->nClientDataSet->State(), dsBrowse);
    plano->close();
    Esperar();
}

} // namespace
