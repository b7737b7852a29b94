// Process form: validation with the message at the parameter, the run with progress and
// message tree, the default result grid with footer sums and CSV export; the widget
// dialogs answering the index of the caption clicked.
#include "FixtureUi.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFraMensagensQt_U.h"
#include "host/ui/NFraProgressoQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"

#include <QAbstractButton>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

// Runs a process module through its form and checks validation, progress, messages, result grid
// and CSV, then checks the Qt dialogs on their own. ProcessoTest inserts three customers and
// creates the module, and each test builds a form or frame over it. The module and what shows it
// share one progress object: the run advances it, the widgets follow it, and cancelling in the
// interface sets a flag the process reads. Modal dialogs block their caller, so their answer is
// installed as a hook before the call that opens them.
class ProcessoTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The limits are chosen for the filter: a minimum of 1 drops Gama (0.75) and keeps Alfa
        // and Beta, whose sum is 100.25 + 50 = 150.25.
        InserirCliente(1, QStringLiteral("Alfa"), QStringLiteral("100.25"));
        InserirCliente(2, QStringLiteral("Beta"), QStringLiteral("50"));
        InserirCliente(3, QStringLiteral("Gama"), QStringLiteral("0.75"));
        m_proc.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(kProcesso));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_proc
        // without checking it.
        ASSERT_NE(m_proc, nullptr);
        m_proc->LimparParamsINI();
    }
    void TearDown() override
    {
        // The forms hold a plain pointer to the module but are locals of the tests, so they are
        // already gone when it is destroyed here.
        m_proc.reset();
        UiFixture::TearDown();
    }
    std::unique_ptr<TnDMPowerParam> m_proc;
};

TEST_F(ProcessoTest, ValidaRodaComProgressoEMostraAGradeDeResultado)
{
    TnFrmPowerParam frm(m_proc.get());
    ASSERT_NE(frm.Controle(QStringLiteral("pCodigoEmpresa")), nullptr);
    // An empty company must stop the run: the message appears at that parameter, no result form is
    // created and the form does not count as confirmed.
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QString()));
    EXPECT_FALSE(frm.Executar());
    EXPECT_FALSE(frm.ErroDoParametro(QStringLiteral("pCodigoEmpresa")).isEmpty());
    EXPECT_EQ(frm.FormResultado(), nullptr);
    EXPECT_FALSE(frm.Confirmado());

    int atualizacoes = 0;
    // Observes the progress object before the run, which has to use this same object for the
    // counter to move. Registering after the refused attempt leaves that one out of the count.
    const int obs = m_proc->CriarProgresso()->Observar([&](const TnFraProgresso&) { ++atualizacoes; });
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pLimiteMinimo"), QStringLiteral("1")));
    ASSERT_TRUE(frm.Executar());
    // The observer holds a reference to a local counter and the module outlives this function, so
    // it must be removed before returning.
    m_proc->Progresso()->DeixarDeObservar(obs);
    EXPECT_TRUE(frm.Confirmado());
    // The successful run also has to clear the message left by the refused one.
    EXPECT_TRUE(frm.ErroDoParametro(QStringLiteral("pCodigoEmpresa")).isEmpty());
    // the progress frame followed the run
    EXPECT_GT(atualizacoes, 0);
    EXPECT_EQ(frm.FrameProgresso()->BarraTotal()->maximum(), 2);
    EXPECT_EQ(frm.FrameProgresso()->BarraTotal()->value(), 2);
    // message tree: company node finished as success, with its count
    TnFraArvoreMensagem* arvore = frm.ArvoreMensagem();
    ASSERT_EQ(arvore->topLevelItemCount(), 1);
    EXPECT_EQ(TnFraArvoreMensagem::TipoDoItem(arvore->topLevelItem(0)), int(ntmSucesso));
    ASSERT_EQ(arvore->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(arvore->topLevelItem(0)->child(0)->text(0), QStringLiteral("2 cliente(s)."));

    auto* resultado = dynamic_cast<TnFrmResultadoGrid*>(frm.FormResultado());
    ASSERT_NE(resultado, nullptr);
    EXPECT_EQ(resultado->Grade()->model()->rowCount(), 2);
    // The column is found by its title, ignoring case, so the footer check does not depend on
    // column order; -1 means not found.
    int colLimite = -1;
    for (int c = 0; c < resultado->Grade()->model()->columnCount(); ++c)
        if (resultado->Grade()->model()->headerData(c, Qt::Horizontal).toString().compare(QStringLiteral("LIMITE"), Qt::CaseInsensitive) == 0)
            colLimite = c;
    ASSERT_GE(colLimite, 0);
    // The footer adds the rows shown, 100.25 + 50, and writes the sum with a decimal comma.
    EXPECT_EQ(resultado->TextoRodape(colLimite), QStringLiteral("150,25"));

    const QString csv = VornTestKit::PastaTemporaria() + QStringLiteral("/resultado.csv");
    // Hidden before the export because the file must leave out hidden columns; column 0 is the
    // customer code, so each data line then starts with the name.
    resultado->SetColunaVisivel(0, false);
    resultado->ExportarCSV(csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    // Skipping empty parts drops the piece after a final line break, which leaves the header and
    // two customers: three lines.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_FALSE(linhas[0].contains(QStringLiteral("CODIGOCLIENTE"), Qt::CaseInsensitive));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Alfa;"))) << linhas[1].toStdString();
}

TEST_F(ProcessoTest, TelaDoProcessoEDoResultado)
{
    TnFrmPowerParam frm(m_proc.get());
    frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    ASSERT_TRUE(frm.Executar());
    frm.show();
    EXPECT_FALSE(VornTesteUi::SalvarTela(&frm, QStringLiteral("processo-parametros.png"), false).isEmpty());
    ASSERT_NE(frm.FormResultado(), nullptr);
    frm.FormResultado()->resize(560, 260);
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm.FormResultado(), QStringLiteral("processo-resultado.png"), false).isEmpty());
}

TEST_F(ProcessoTest, FocoAoExibirEPorCodigoNaGrade)
{
    // Uses the form description the module already has and creates one when there is none. The
    // grid and the initial focus are defined on it before the widget form is built from the
    // module.
    Nutilform::TnForm* form = m_proc->Form() ? m_proc->Form() : m_proc->CriarForm();
    form->CriarGrade(QStringLiteral("nGradeClientes"), QStringLiteral("nClientDataSet"));
    form->Eventos().SetFocoAoExibir(Nutilform::TnAlvoFoco::Parametro, QStringLiteral("pLimiteMinimo"));
    TnFrmPowerParam frm(m_proc.get());
    frm.show();
    frm.activateWindow();
    // Qt reports a focus widget while one of the application's windows is active, so the check has
    // to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), frm.Controle(QStringLiteral("pLimiteMinimo")));
    // code sends it to the grid
    ASSERT_TRUE(form->Eventos().FocarGrade(QStringLiteral("nGradeClientes")));
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("nGradeClientes"));
    // the user clicks another editor and types: the focus stays with him
    QWidget* empresa = frm.Controle(QStringLiteral("pCodigoEmpresa"));
    QTest::mouseClick(empresa, Qt::LeftButton);
    QTest::keyClicks(empresa, QStringLiteral("1"));
    // Gives any pending focus request the chance to run; an earlier one must not take the focus
    // back from the editor.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), empresa);
}

TEST_F(ProcessoTest, CancelarPeloFrameSinalizaOProcesso)
{
    TnFraProgressoQt frame;
    TnFraProgresso* p = m_proc->CriarProgresso();
    // The frame works without a form: attached to the module's progress, it shows each change as
    // it is made, here step 1 of 10.
    frame.SetProgresso(p);
    p->SetProgressoTotal(10, QStringLiteral("Empresas"));
    p->IncProgressoTotal(QStringLiteral("Empresa 1"));
    EXPECT_EQ(frame.BarraTotal()->value(), 1);
    EXPECT_EQ(frame.TextoTotal(), QStringLiteral("Empresa 1"));
    frame.BotaoCancelar()->click();
    EXPECT_TRUE(p->Cancelado());
    // The click marks the progress object, and ProcessMessages returns true to tell the running
    // process to stop.
    EXPECT_TRUE(m_proc->ProcessMessages());
}

TEST_F(ProcessoTest, FecharDuranteAExecucaoPedeCancelamento)
{
    TnFrmPowerParam frm(m_proc.get());
    frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    frm.show();
    // Both flags start at the opposite of what is expected, so the test fails if the observer
    // never gets to close the form.
    bool fechou = true;
    bool cancelou = false;
    // the process yields to the interface at each row; the user closes the form then
    const int obs = m_proc->CriarProgresso()->Observar([&](const TnFraProgresso& p) {
        // Acts at the first step; once the cancellation is recorded, later notices at that
        // position are ignored.
        if (p.Total().posicao == 1 && !cancelou) {
            // close() returns false when the window refuses to close: during a run it asks for
            // cancellation and stays open.
            fechou = frm.close();
            cancelou = p.Cancelado();
        }
    });
    const bool rodou = frm.Executar();
    m_proc->Progresso()->DeixarDeObservar(obs);
    // Executar still returns true for a run that was cancelled on the way.
    ASSERT_TRUE(rodou);
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(cancelou);
    EXPECT_TRUE(frm.isVisible());
}

TEST_F(ProcessoTest, CsvProtegeSeparadorEAspas)
{
    struct Caso { QString entrada; QString saida; };
    // A field containing the separator or a quote is wrapped in quotes, and quotes inside it are
    // doubled: diz "oi" becomes "diz ""oi""". Other text is left as it is.
    const Caso casos[] = {
        {QStringLiteral("simples"), QStringLiteral("simples")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("diz \"oi\""), QStringLiteral("\"diz \"\"oi\"\"\"")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutilui::CampoCSV(c.entrada), c.saida);
}

// Clicks the button of a caption (or presses Escape) on the next dialog shown.
void ResponderCom(const QString& caption)
{
    // The caption is captured by value because the hook runs after this function has returned.
    TnDialogosQt::SetAoExibir([caption](QDialog* d) {
        // The zero timer puts the answer off until the dialog's own event loop runs. With the
        // dialog as context object, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, d, [d, caption] {
            if (caption.isEmpty()) {
                d->reject();
                return;
            }
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                if (b->text() == caption) {
                    b->click();
                    // Leaves at once, as the click may already have closed the dialog.
                    return;
                }
            // No button has that caption: the dialog is rejected, so the modal loop ends instead
            // of blocking the test.
            d->reject();
        });
    });
}

// The hook is static and would otherwise stay installed for the next test that opens a dialog, so
// it is cleared after each one.
class DialogosQtTest : public ::testing::Test
{
protected:
    void TearDown() override { TnDialogosQt::SetAoExibir({}); }
};

TEST_F(DialogosQtTest, DevolveOIndiceDoCaptionEscolhido)
{
    struct Caso { QStringList captions; QString clicar; int indice; };
    const Caso casos[] = {
        {{QStringLiteral("Sim"), QStringLiteral("Não")}, QStringLiteral("Não"), 1},
        {{QStringLiteral("Sim"), QStringLiteral("Sim para todos"), QStringLiteral("Não"), QStringLiteral("Cancelar")},
         QStringLiteral("Sim para todos"), 1},
        {{QStringLiteral("Gráfico"), QStringLiteral("Texto"), QStringLiteral("Cancelar")}, QStringLiteral("Gráfico"), 0},
        // Escape answers the last caption
        {{QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, QString(), 2},
    };
    TnDialogosQt dlg;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.captions.join(QLatin1Char('/')).toStdString());
        // Installed anew for each case, replacing the hook of the previous one.
        ResponderCom(c.clicar);
        EXPECT_EQ(dlg.MessageDlg(QStringLiteral("Confirma?"), TnTipoDlg::Confirmacao, c.captions, 0), c.indice);
    }
}

TEST_F(DialogosQtTest, InstaladoAtendeNMessageDlgEEntradaDeTexto)
{
    // The previous implementation is kept and put back at the end, since the installed dialogs are
    // shared by whatever runs afterwards.
    const auto anterior = SetDialogos(std::make_shared<TnDialogosQt>());
    ResponderCom(QStringLiteral("OK"));
    // Without a caption list the box offers an "OK" button, which answers index 0.
    EXPECT_EQ(nMessageDlg(QStringLiteral("Aviso"), TnTipoDlg::Aviso), 0);
    // Replaces the hook above: an input box needs its text set before it is accepted, which
    // clicking a caption cannot do.
    TnDialogosQt::SetAoExibir([](QDialog* d) {
        QTimer::singleShot(0, d, [d] {
            if (auto* in = dynamic_cast<QInputDialog*>(d)) {
                in->setTextValue(QStringLiteral("digitado"));
                in->accept();
            }
        });
    });
    QString valor;
    EXPECT_TRUE(nInputQuery(QStringLiteral("Título"), QStringLiteral("Valor"), valor));
    EXPECT_EQ(valor, QStringLiteral("digitado"));
    SetDialogos(anterior);
}

TEST_F(DialogosQtTest, FiltroDeArquivo)
{
    struct Caso { QString filtro; QString ext; QString qt; };
    // Pairs of description and patterns, split by "|", become entries joined by ";;", and the ";"
    // between patterns turns into a space. Parentheses that hold no pattern, as in "Planilha
    // (Excel)", stay in the description. With no filter, one is built from the extension, plus an
    // entry for all files.
    const Caso casos[] = {
        {QStringLiteral("Filter=Layout (*.nli);DefaulExt=nli"), QString(), QStringLiteral("Layout (*.nli)")},
        {QStringLiteral("Texto|*.txt|Todos|*.*"), QString(), QStringLiteral("Texto (*.txt);;Todos (*.*)")},
        // a description naming its patterns shows them once
        {QStringLiteral("Arquivo de integração(*.fpa;*.ctb)|*.fpa;*.ctb|Todos|*.*"), QString(),
         QStringLiteral("Arquivo de integração (*.fpa *.ctb);;Todos (*.*)")},
        {QStringLiteral("Planilha (Excel)|*.xlsx"), QString(), QStringLiteral("Planilha (Excel) (*.xlsx)")},
        {QString(), QStringLiteral("csv"), QStringLiteral("Arquivos csv (*.csv);;Todos os arquivos (*)")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nutilui::FiltroQt(c.filtro, c.ext), c.qt);
}

} // namespace
