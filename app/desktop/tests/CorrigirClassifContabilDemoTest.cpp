// The re-cut of a company's own chart to the non-current groups on the demo database with the
// program's own plug-ins (offscreen): the company with the old chart chosen on the tool bar, the
// screen opened from its menu entry with its red notice, the parameters typed (the liability
// account to delete picked in its lookup), F9 and the question answered; the message tree's
// lines, then the chart listing from the menu showing the new groups. The picture of docs/.
// The standard-plan screen's liability lookup over the typed plan.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/framework/NDMClientDataSet_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFraMensagensQt_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class CorrigirClassifContabilDemo : public TesteProgramaDemo
{
protected:
    CorrigirClassifContabilDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("corrigir-classif-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }

    // The company chosen as the user does: "Empresa" on the tool bar, its item in the list, "OK".
    void EscolherEmpresa(const QString& item)
    {
        bool escolhida = false;
        TnDialogosQt::SetAoExibir([&escolhida, item](QDialog* d) {
            QTimer::singleShot(0, d, [d, item, &escolhida] {
                if (auto* cb = d->findChild<QComboBox*>(QStringLiteral("cbEmpresa"))) {
                    Escolher(cb, item);
                    if (QWidget* ok = BotaoDaBarra(d, QStringLiteral("OK"))) {
                        Clicar(ok);
                        escolhida = true;
                    }
                }
                if (d->isVisible())
                    d->reject();
            });
        });
        Clicar(BotaoDaBarra(m_menu.get(), QStringLiteral("Empresa")));
        TnDialogosQt::SetAoExibir({});
        ASSERT_TRUE(escolhida) << item.toStdString();
    }

    // The next lookup: the classifications it lists noted in `oferecidas`, then the row of the
    // account `escolher` clicked and Return (Escape when it is not listed).
    static void AoConsultar(QStringList& oferecidas, const QString& escolher)
    {
        TnDialogosQt::SetAoExibir([&oferecidas, escolher](QDialog* d) {
            auto* con = dynamic_cast<TnFrmConGridQt*>(d);
            if (!con) {
                QTimer::singleShot(0, d, [d] { d->reject(); });
                return;
            }
            QTimer::singleShot(0, con, [&oferecidas, con, escolher] {
                int alvo = -1;
                TnClientDataSet* c = con->Cursor();
                for (c->First(); !c->Eof(); c->Next()) {
                    if (c->FieldByName(QStringLiteral("CONTACTB"))->AsString() == escolher)
                        alvo = oferecidas.size();
                    oferecidas << c->FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString().trimmed();
                }
                QTableView* g = con->Grade();
                if (alvo < 0) {
                    QTest::keyClick(g, Qt::Key_Escape);
                    return;
                }
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(alvo, 0)).center());
                QTest::keyClick(g, Qt::Key_Return);
            });
        });
    }
    // F2 in a parameter's editor, the form active as after the user's typing.
    static void PesquisarNoForm(TnFrmPowerParam* frm, QWidget* editor)
    {
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
        Pesquisar(editor);
        TnDialogosQt::SetAoExibir({});
    }
    static QLabel* Aviso(TnFrmPowerParam* frm)
    {
        auto* aviso = frm->findChild<QLabel*>(QStringLiteral("lblAviso"));
        EXPECT_TRUE(aviso && aviso->isVisible());
        if (aviso) {
            EXPECT_TRUE(aviso->text().startsWith(QStringLiteral("ATENÇÃO!"))) << aviso->text().toStdString();
            EXPECT_EQ(aviso->palette().color(aviso->foregroundRole()), QColor(255, 0, 0));
        }
        return aviso;
    }

    // Every line of the message tree, depth first.
    static QStringList Linhas(QTreeWidget* arvore)
    {
        QStringList l;
        std::function<void(QTreeWidgetItem*)> visitar = [&](QTreeWidgetItem* item) {
            for (int i = 0; i < item->childCount(); ++i) {
                l << item->child(i)->text(0).trimmed();
                visitar(item->child(i));
            }
        };
        visitar(arvore->invisibleRootItem());
        return l;
    }
};

TEST_F(CorrigirClassifContabilDemo, PlanoAntigoRecortadoAosGruposNaoCirculantes)
{
    EscolherEmpresa(QStringLiteral("0011 - EMPRESA PLANO ANTIGO LTDA"));
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPCorrigirClassifContabilEspec"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    frm->resize(900, 760);
    Esperar();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Manutenção das Classificações Contábeis Plano Específico"));
    // the notice in red at the top
    ASSERT_NE(Aviso(frm), nullptr);

    for (const auto& [alias, valor] : {std::pair{"pCodigoContabilAtivoNReali", "40"},
                                       {"pClassifGrupoAtivoNReali", "1.2"},
                                       {"pGruposAtivo", "4;6"},
                                       {"pCodigoContabilPassivoNReali", "41"},
                                       {"pClassifGrupoPassivoNReali", "2.2"},
                                       {"pGruposPassivo", "23"},
                                       {"pCoigoContGrupoAtivoPerm", "6"},
                                       {"pContasAtivoExcluir", "6"}})
        InformarParametro(frm, QLatin1String(alias), QLatin1String(valor));
    ASSERT_FALSE(HasFatalFailure());

    // the liability accounts to delete: the lookup offers the liability side only; the old
    // deferred results group clicked and Return
    QStringList oferecidas;
    AoConsultar(oferecidas, QStringLiteral("25"));
    QWidget* excluirPassivo = frm->Controle(QStringLiteral("pContasPassivoExcluir"));
    PesquisarNoForm(frm, excluirPassivo);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(oferecidas, (QStringList{"2", "2.1", "2.1.1", "2.2", "2.2.1", "2.3", "2.3.1", "2.4", "2.4.1"}));
    ASSERT_NE(qobject_cast<QLineEdit*>(excluirPassivo), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(excluirPassivo)->text(), QStringLiteral("25"));

    m_dialogos->Responder(QStringLiteral("Sim"));
    ExecutarComF9(frm);
    ASSERT_FALSE(m_dialogos->Transcricao().empty());
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Tem certeza que deseja executar o processo?"));
    // the "Mensagens" tab
    TnFraArvoreMensagem* arvore = nullptr;
    for (QTreeWidget* t : frm->findChildren<QTreeWidget*>())
        if (auto* a = dynamic_cast<TnFraArvoreMensagem*>(t))
            arvore = a;
    ASSERT_NE(arvore, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Linhas(arvore).contains(QStringLiteral("Concluído")); }, 10000))
        << Linhas(arvore).join(u'\n').toStdString();
    EXPECT_TRUE(arvore->isVisible());
    const QStringList linhas = Linhas(arvore);
    auto antigaENova = [](int conta, const char* antiga, const char* nova) {
        return (QStringLiteral("Conta %1  Classificação antiga: %2").arg(conta, 6, 10, QLatin1Char('0')).arg(QLatin1String(antiga)))
                   .leftJustified(60, QLatin1Char(' '))
            + QStringLiteral(" Nova Classificação: ") + QLatin1String(nova);
    };
    for (const QString& esperada :
         {QStringLiteral("Nova Conta Inserida: 40 - '1.2' - 'NÃO CIRCULANTE'"),
          QStringLiteral("Nova Conta Inserida: 41 - '2.2' - 'NÃO CIRCULANTE'"), QStringLiteral("Contas Ativo"),
          antigaENova(4, "1.2", "1.2.2"), antigaENova(8, "1.3.1.01", "1.2.3.01.01"), QStringLiteral("Contas Passivo"),
          antigaENova(24, "2.2.1", "2.2.2.01"), QStringLiteral("Contas Excluídas"), QStringLiteral("1.2.3"),
          QStringLiteral("2.3")})
        EXPECT_TRUE(linhas.contains(esperada)) << esperada.toStdString() << "\n" << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("Alterações canceladas")), QStringList()) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.filter(QStringLiteral("não foi excluída")), QStringList()) << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("corrigir-classif-espec.png")).isEmpty());
    frm->close();
    Esperar();

    // the chart listing of the company: the two groups, the former permanent subgroups lifted
    TnFrmPowerParam* lista = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPListaPlanoConta"));
    ASSERT_NE(lista, nullptr) << m_janelas.join(u'\n').toStdString();
    TnFrmResultadoGrid* grade = lista->Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(grade, nullptr);
    auto* m = static_cast<TnModeloDataSet*>(grade->Grade()->model());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->rowCount() > 0; }, 10000));
    QStringList plano;
    for (int l = 0; l < m->rowCount(); ++l)
        plano << m->index(l, m->ColunaDoCampo(QStringLiteral("DescrConta"))).data().toString().simplified();
    // synthetic accounts without the dot
    EXPECT_EQ(plano, (QStringList{"1 ATIVO", "1.1 ATIVO CIRCULANTE", "1.1.1 . CAIXA", "1.2 NÃO CIRCULANTE",
                                  "1.2.2 REALIZÁVEL A LONGO PRAZO", "1.2.2.01 . DEPÓSITOS JUDICIAIS", "1.2.4 INVESTIMENTOS",
                                  "1.2.4.01 . PARTICIPAÇÕES SOCIETÁRIAS", "1.2.5 IMOBILIZADO",
                                  "1.2.5.01 . MÓVEIS E UTENSÍLIOS", "2 PASSIVO", "2.1 PASSIVO CIRCULANTE",
                                  "2.1.1 . FORNECEDORES", "2.2 NÃO CIRCULANTE", "2.2.2 EXIGÍVEL A LONGO PRAZO",
                                  "2.2.2.01 . EMPRÉSTIMOS A LONGO PRAZO", "2.4 PATRIMÔNIO LÍQUIDO", "2.4.1 . CAPITAL SOCIAL"}))
        << plano.join(u'\n').toStdString();
    lista->close();
    Esperar();
}

// The standard-plan screen: the notice, and the liability lookup listing only the typed plan's
// liability accounts (the plan of the demo's second company).
TEST_F(CorrigirClassifContabilDemo, PlanoPadraoConsultaSoOPassivoDoPlano)
{
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPCorrigirClassifContabilPadrao"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Manutenção das Classificações Contábeis Plano Padrão"));
    ASSERT_NE(Aviso(frm), nullptr);
    InformarParametro(frm, QStringLiteral("pCodigoPlanoPadrao"), QStringLiteral("1"));
    QStringList oferecidas;
    AoConsultar(oferecidas, QStringLiteral("13"));
    QWidget* excluirPassivo = frm->Controle(QStringLiteral("pContasPassivoExcluir"));
    PesquisarNoForm(frm, excluirPassivo);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(oferecidas, (QStringList{"2", "2.1", "2.1.01", "2.3", "2.3.01"}));
    EXPECT_EQ(qobject_cast<QLineEdit*>(excluirPassivo)->text(), QStringLiteral("13"));
    frm->close();
    Esperar();
}

} // namespace
