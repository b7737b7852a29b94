// The difference frame under the entry register's form (offscreen): the pages its options show,
// the last entries' grid, a double click on one of its rows reaching the screen's handler.
#include "LctoCtbTeste.h"

#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "host/product/NFraValorSaldoDebCred_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NFrmCadastro_U.h"

#include <QDir>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace LctoTeste;

namespace {

// Shows the frame inside a real register window and follows a double click from the grid back to
// the handler. The entries are posted first, then the frame is placed in the form and connected to
// its datasets, and only then is the window built from the module. The frame keeps pointers to
// datasets that it does not own.
class DiferencaDebCredTela : public LctoCtbFixture {};

// A page that is switched off stays in the tab widget as a hidden tab, so counting the tabs would
// not tell which ones the user sees.
QStringList AbasVisiveis(QTabWidget* abas)
{
    QStringList r;
    for (int i = 0; i < abas->count(); ++i)
        if (abas->isTabVisible(i))
            r << abas->tabText(i);
    return r;
}

} // namespace

TEST_F(DiferencaDebCredTela, PaginasSobOFormularioEDuploCliqueNosUltimos)
{
    TVornDMLctoCtb* dm = Tela(false);
    Lancar(dm, {{"DATALCTOCTB", "05/01/2026"}});
    // Has a debit of 0,10 and no credit, so the day does not balance and the difference list has a
    // row to show.
    Lancar(dm, {{"DATALCTOCTB", "06/01/2026"}, {"CONTACTBCRED", ""}, {"VALORLCTOCTB", "0,10"}});
    const qint64 segunda = dm->Campo("CHAVELCTOCTB")->AsLargeInt();

    // Declared before the frame and the window, so it is destroyed after them and its datasets
    // outlive both.
    std::unique_ptr<TnDMValorSaldoDebCred> difs(
        Nutilform::CriarDMNovo<TnDMValorSaldoDebCred>(QStringLiteral("TnDMValorSaldoDebCred")));
    difs->SetCodigoEmpresa(1);
    difs->AbrirDiferencaGlobal();
    TnFraValorSaldoDebCred fra;
    // The frame's controls join the form before TnFrmCadastro is constructed, so the window finds
    // them when it builds its lower panel.
    fra.CriarNoForm(*dm->Form());
    fra.SetCdsDiferenca(&difs->cdsDiferenca());
    fra.SetCdsDifTransacao(&difs->cdsDiferencaTransacao());
    fra.SetCdsLctoCtb(dm->nClientDataSet.get());
    fra.SetExibirUltimosLancamentos(true);
    qint64 clicada = 0;
    fra.OnDoubleClickGridLcto = [&](TnClientDataSet& ds) { clicada = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt(); };
    fra.Mostrar();

    TnFrmCadastro frm(dm);
    frm.resize(900, 640);
    frm.show();
    QTabWidget* abas = frm.PainelInferior(QStringLiteral("FraDifSaldo"));
    ASSERT_NE(abas, nullptr);
    EXPECT_TRUE(abas->isVisible());
    EXPECT_EQ(AbasVisiveis(abas).join(", "), "Diferenças, Últimos Lançamentos");
    for (int i = 0; i < frm.Paginas()->count(); ++i)
        EXPECT_NE(frm.Paginas()->tabText(i), "Diferenças") << "as páginas do quadro não viram páginas de edição";

    fra.SetOptanteSPED(true);
    // Shown a second time on the same window: the option adds its page to the existing tab widget
    // without a rebuild.
    fra.Mostrar();
    EXPECT_EQ(AbasVisiveis(abas).join(", "), "Diferenças, Transações, Últimos Lançamentos");

    // The grids are named by page number, and 2 is the page of the last entries.
    auto* grade = abas->findChild<QTableView*>(QStringLiteral("grdFra2"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2);
    // Row 1 counts from zero, so it is the second entry. Emitting the signal avoids depending on
    // pixel positions in an offscreen window.
    emit grade->doubleClicked(grade->model()->index(1, 0));
    EXPECT_EQ(clicada, segunda);

    // The picture goes to the documentation folder only when the variable is "1"; otherwise a run
    // leaves that folder untouched.
    const QString pasta = qEnvironmentVariable("VORN_UPDATE_SCREENSHOTS") == QLatin1String("1")
                              ? QStringLiteral(VORN_DOCS_DIR) : VornTestKit::PastaTemporaria();
    QDir().mkpath(pasta);
    EXPECT_TRUE(frm.grab().save(pasta + QStringLiteral("/lancamentos-diferencas.png"), "PNG"));
}
