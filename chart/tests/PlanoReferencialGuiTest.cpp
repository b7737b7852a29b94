// The referential plan register on the desktop over the demo database: its accounts page, a
// classification typed key by key laid on the plan's mask, and the company chart register
// showing its bookkeeping detail pages.
#include "BancoPlano.h"
#include "TelaTeste.h"

#include "chart/VornCoreChart_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDemo_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/ui/NFrmCadastro_U.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Fixture over the demo database. The order in SetUp matters: the base opens the database, the
// library start makes the chart's data module classes available, the demo data goes in through
// Con(), and last the demo company becomes the current selection. TearDown goes the other way,
// destroying the data modules before the library that supplies their classes is finalised and the
// base is torn down.
class PlanoReferencialGui : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        Demo::Executar(Con());
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), Demo::CodigoEmpresaDemo);
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        BibliotecaVornCoreChart().Finalizar();
        BancoProduto::TearDown();
    }
    static QStringList Abas(QTabWidget* t)
    {
        // A null tab widget gives an empty list, because the loop condition tests t before asking
        // for its count.
        QStringList l;
        for (int i = 0; t && i < t->count(); ++i)
            l << t->tabText(i);
        return l;
    }
    // A key pressed and released on the editor, as the keyboard sends it.
    static void Teclar(QWidget* w, QChar c)
    {
        // The character's Unicode value serves as the Qt key code. The two agree for digits, which
        // is what the test types; a lower-case letter would differ, since Qt numbers its letter
        // keys by the capitals.
        const int tecla = c.unicode();
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the editor has handled the press before the release
        // arrives, and the events can live on the stack because sendEvent does not take ownership
        // of them.
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
};

TEST_F(PlanoReferencialGui, ContasDoPlanoComAMascara)
{
    std::unique_ptr<TnDMClientDataSet> plano(Nutilform::CriarDMNovo<TnDMClientDataSet>("TVornDMPlanoReferencial"));
    ASSERT_TRUE(plano);
    TnFrmCadastro frm(plano.get());
    frm.resize(1100, 640);
    frm.show();
    EXPECT_TRUE(Abas(frm.Paginas()).contains("Plano de Contas Referencial Detalhes")) << Abas(frm.Paginas()).join(", ").toStdString();
    // Asserted rather than expected, because front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(frm.Detalhes().size(), 1u);
    TnFrmCadastro* contas = frm.Detalhes().front();
    EXPECT_EQ(contas->Cadastro()->nClientDataSet->RecordCount(), 6);
    // The page is found by its title, so the picture shows the accounts whatever position the tab
    // has.
    for (int i = 0; i < frm.Paginas()->count(); ++i)
        if (frm.Paginas()->tabText(i) == "Plano de Contas Referencial Detalhes")
            frm.Paginas()->setCurrentIndex(i);
    EXPECT_FALSE(VornTesteUi::SalvarTela(&frm, QStringLiteral("plano-referencial.png")).isEmpty());

    // a new account: the classification typed key by key shows the mask's separators
    ASSERT_TRUE(contas->ExecutarAcao(QStringLiteral("actDataSetInsert")));
    auto* editor = qobject_cast<QLineEdit*>(contas->Editor(QStringLiteral("CLASSIFCONTA")));
    // The cast gives null when the field's editor is absent or is not a line edit, and the key
    // loop needs a real one.
    ASSERT_NE(editor, nullptr);
    for (QChar c : QStringLiteral("10103"))
        Teclar(editor, c);
    // Five digits fall into levels of one, two and two: 1, then 01, then 03. No separator was
    // typed, so both dots come from the mask.
    EXPECT_EQ(editor->text(), QString("1.01.03"));
    // Cancelling drops the half-filled row, so the form closes with nothing pending.
    ASSERT_TRUE(contas->ExecutarAcao(QStringLiteral("actDataSetCancel")));
}

TEST_F(PlanoReferencialGui, PaginasDoPlanoDeContas)
{
    std::unique_ptr<TnDMClientDataSet> plano(Nutilform::CriarDMNovo<TnDMClientDataSet>("TVornDMPlanoEspec"));
    ASSERT_TRUE(plano);
    TnFrmCadastro frm(plano.get());
    frm.show();
    const QStringList abas = Abas(frm.Paginas());
    // contains compares whole titles, so the ampersand and the number of the shortcut are part of
    // what is checked. Other tabs may exist beside these six.
    for (const char* p : {"Participantes 0150 (&4)", "Plano Referencial (&8)", "Plano Grupo de Empresas (&9)",
                          "Justificativa K915 (&11)", "Justificativa K935 (&12)", "Plano de Contas Anterior I157 (&13)"})
        EXPECT_TRUE(abas.contains(QString::fromUtf8(p))) << p << ": " << abas.join(", ").toStdString();
}

} // namespace
