// A parameter whose link is keyed by two fields, one taken from another parameter, on the
// process form: the lookup opened from the editor's search button lists the rows of the typed
// company only; with the company left empty, the chosen row fills it as well.
#include "FixtureUi.h"
#include "PassosUsuarioTeste.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

// Checks a lookup whose link has a two-field key, from the click on the search button to the
// values left in the editors. The process class pairs a company parameter with a client parameter,
// and the fixture registers it by name so that the test can create it through the class registry.
// The test shows the process form, types a company, opens the lookup and acts on it from a
// callback installed just before the click. What the callback lists and what the editors hold
// afterwards are then compared.
class TTesteUiDPClientesEmpresa : public TnDMPowerParam
{
public:
    TTesteUiDPClientesEmpresa()
    {
        // The two lists in Link pair up by position: CODIGOEMPRESA with pEmpresa, and
        // CODIGOCLIENTE with pClientes.
        npqPowerParam.Add({
            TnDefParam("pEmpresa", "Empresa", TnTipoParam::Inteiro),
            TnDefParam("pClientes", "Clientes", TnTipoParam::LinkConsulta)
                .Link(kCadastro, QStringLiteral("CODIGOEMPRESA;CODIGOCLIENTE"), QStringLiteral("pEmpresa;pClientes"))
                .MultiSelecao(),
        });
    }
};

class LookupUiTest : public UiFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the fixture's own, so the base setup has to be called by
        // name.
        UiFixture::SetUpTestSuite();
        Nutilform::nRegisterClass<TTesteUiDPClientesEmpresa>(QStringLiteral("TTesteUiDPClientesEmpresa"),
                                                             Nutilform::TnTipoClasse::Processo);
    }
    static void TearDownTestSuite() { Nutilform::nUnRegisterClass(QStringLiteral("TTesteUiDPClientesEmpresa")); }
    void SetUp() override
    {
        UiFixture::SetUp();
        InserirCliente(1, QStringLiteral("Alfa"), QStringLiteral("10"));
        InserirCliente(2, QStringLiteral("Beta"), QStringLiteral("20"));
    }
};

TEST_F(LookupUiTest, ChaveDeDoisCamposTomaAEmpresaDigitada)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteUiDPClientesEmpresa")));
    ASSERT_NE(proc, nullptr);
    proc->LimparParamsINI();
    TnFrmPowerParam frm(proc.get());
    frm.show();
    auto* clientes = qobject_cast<QLineEdit*>(frm.Controle(QStringLiteral("pClientes")));
    ASSERT_NE(clientes, nullptr);
    QAction* buscar = clientes->findChild<QAction*>(QStringLiteral("actBuscar"));
    ASSERT_NE(buscar, nullptr);
    QToolButton* botao = nullptr;
    // The button is found by its default action, so the click takes the same path as a user's
    // instead of triggering the action directly.
    for (QToolButton* b : clientes->findChildren<QToolButton*>())
        if (b->defaultAction() == buscar)
            botao = b;
    ASSERT_NE(botao, nullptr);
    // each lookup: its rows noted, then the row shown as `escolher` chosen (none: cancelled)
    QStringList listados;
    auto consultar = [&](const QString& escolher) {
        // The callback stays installed after consultar returns, so it keeps its own copy of
        // escolher rather than a reference to the caller's temporary.
        TnDialogosQt::SetAoExibir([&listados, escolher](QDialog* d) {
            auto* con = dynamic_cast<TnFrmConGridQt*>(d);
            ASSERT_NE(con, nullptr);
            QTimer::singleShot(0, con, [&listados, con, escolher] {
                listados.clear();
                // The target is the list size before the name is appended, which equals the row
                // index. For "Beta" the list already holds Alfa, so alvo becomes 1; an empty name
                // matches neither client and leaves -1.
                int alvo = -1;
                TnClientDataSet* c = con->Cursor();
                for (c->First(); !c->Eof(); c->Next()) {
                    if (c->FieldByName(QStringLiteral("NOME"))->AsString() == escolher)
                        alvo = listados.size();
                    listados << c->FieldByName(QStringLiteral("NOME"))->AsString();
                }
                if (alvo < 0)
                    QTest::keyClick(con, Qt::Key_Escape);
                else
                    VornTesteUsuario::DuploClique(con->Grade(), alvo);
            });
        });
        // The rows are read straight after this click, so the test relies on the lookup having
        // opened and closed before the click returns.
        QTest::mouseClick(botao, Qt::LeftButton);
    };
    struct Caso { const char* empresa; QStringList linhas; };
    // Both clients belong to company 1, so company 2 must list nothing; an unfiltered lookup would
    // fail the second case.
    const Caso casos[] = {{"1", {"Alfa", "Beta"}}, {"2", {}}};
    for (const Caso& c : casos) {
        VornTesteUsuario::Digitar(frm.Controle(QStringLiteral("pEmpresa")), QString::fromLatin1(c.empresa));
        consultar(QString());
        EXPECT_EQ(listados, c.linhas) << c.empresa;
        // A cancelled lookup must leave the client editor as it was, here empty.
        EXPECT_TRUE(clientes->text().isEmpty());
    }
    // the company cleared: every row offered, the chosen one fills both editors
    VornTesteUsuario::Digitar(frm.Controle(QStringLiteral("pEmpresa")), QString());
    consultar(QStringLiteral("Beta"));
    EXPECT_EQ(listados, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    EXPECT_EQ(clientes->text(), QStringLiteral("2"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(frm.Controle(QStringLiteral("pEmpresa")))->text(), QStringLiteral("1"));
    EXPECT_EQ(proc->npqPowerParam.Param(QStringLiteral("pClientes")).GetAsString(), QStringLiteral("2"));
}

} // namespace
