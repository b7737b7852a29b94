// Drawing of the form elements of the consultation forms' family (offscreen): the scroll-box
// dialog typed and confirmed or cancelled, a process's display panel following its values,
// and a consultation's configuration box switching its inactive rows.
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NFrmConGridInativo_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/framework/NPainelParametros_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFraPainelParametrosQt_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmDlgScrollBoxQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks that the Qt windows drawn for the framework's form models stay in step with them: the
// scroll-box dialog, a process's parameter panel and the box that shows inactive rows. The fixture
// holds a three-row dataset in memory and installs the Qt displayer for the scroll-box model.
// Modal dialogs are driven by a hook that queues the user's actions before the modal loop starts.
// TearDown clears the hook and puts the former displayer back, since both are shared by the whole
// process.
class ElementosFormQt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.AddField(QStringLiteral("CODIGOHISTCTB"), ftInteger);
        ds.AddField(QStringLiteral("COMPLHIST"), ftString, 300);
        ds.AddField(QStringLiteral("STATUS"), ftSmallint);
        ds.CreateDataSet();
        for (int i = 1; i <= 3; ++i) {
            ds.Append();
            ds.FieldByName(QStringLiteral("CODIGOHISTCTB"))->SetAsInteger(i);
            ds.FieldByName(QStringLiteral("COMPLHIST"))->SetAsString(QStringLiteral("Complemento %1").arg(i));
            // Only row 3 has status 1, the value the consultation test treats as inactive.
            ds.FieldByName(QStringLiteral("STATUS"))->SetAsInteger(i == 3 ? 1 : 0);
            ds.Post();
        }
        // Instalar() answers the displayer it replaced, kept for TearDown.
        m_exibidor = TnFrmDlgScrollBoxQt::Instalar();
    }
    void TearDown() override
    {
        TnDialogosQt::SetAoExibir({});
        TnFrmDlgScrollBox::SetExibidor(m_exibidor);
    }
    TnClientDataSetMem ds;
    TnFrmDlgScrollBox::TnExibidor m_exibidor;
};

TEST_F(ElementosFormQt, DialogoScrollBoxDigitadoConfirmadoOuCancelado)
{
    // The second pass expects the original text, so it also proves that the first pass was undone.
    for (const bool confirmar : {true, false}) {
        SCOPED_TRACE(confirmar);
        ds.First();
        TnFrmDlgScrollBox modelo(&ds, QStringLiteral("Histórico"));
        modelo.AddCampo(QStringLiteral("CODIGOHISTCTB"), true);
        modelo.AddCampo(QStringLiteral("COMPLHIST"));
        // Filled by the hook while ShowModal() runs and checked afterwards, when the dialog can no
        // longer be asked.
        QSize tamanho;
        bool codigoSomenteLeitura = false;
        TnDialogosQt::SetAoExibir([&](QDialog* d) {
            auto* dlg = dynamic_cast<TnFrmDlgScrollBoxQt*>(d);
            ASSERT_NE(dlg, nullptr);
            tamanho = dlg->size();
            codigoSomenteLeitura = dlg->Editor(QStringLiteral("CODIGOHISTCTB"))->isReadOnly();
            // Queued because the modal loop has not started yet; typing and clicking directly
            // would come before the dialog runs.
            QTimer::singleShot(0, dlg, [dlg, confirmar] {
                QLineEdit* e = dlg->Editor(QStringLiteral("COMPLHIST"));
                e->setText(QStringLiteral("Pago em dinheiro"));
                auto* bb = dlg->findChild<QDialogButtonBox*>();
                bb->button(confirmar ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
        });
        EXPECT_EQ(modelo.ShowModal(), confirmar);
        EXPECT_EQ(tamanho, QSize(700, 260));
        EXPECT_TRUE(codigoSomenteLeitura);
        // the caller decides what a cancel undoes: the typed text is in the row only when confirmed
        EXPECT_EQ(ds.FieldByName(QStringLiteral("COMPLHIST"))->AsString(),
                  confirmar ? QStringLiteral("Pago em dinheiro") : QStringLiteral("Complemento 1"));
        // A confirmed dialog leaves the row in edit, unposted; cancelling brings back "Complemento
        // 1" for the next pass.
        if (ds.State() != dsBrowse)
            ds.Cancel();
    }
}

// A process with a second parameter list beside the usual one, shown in a read-only panel of
// totals. The panel is given the list's address, so the module has to outlive the window; the test
// declares proc before frm for that order.
class TTesteDPTotais : public TnDMPowerParam
{
public:
    TTesteDPTotais()
    {
        npqPowerParam.Add(TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"), TnTipoParam::Inteiro));
        npqPowerParamTotal.Add({TnDefParam(QStringLiteral("pTotalLcto"), QStringLiteral("Lançamentos"),
                                           TnTipoParam::SomenteLeitura, QStringLiteral("0")),
                                TnDefParam(QStringLiteral("pTotalDeb"), QStringLiteral("Total Débitos"),
                                           TnTipoParam::SomenteLeitura, QStringLiteral("0,00"))});
        // Turns the defaults into current values, so the panel starts at "0" and "0,00".
        npqPowerParamTotal.RestaurarPadroes();
    }
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        // The base class configures the form model first, then the panel is added to it.
        TnDMPowerParam::DepoisConfigurar(form);
        TnPainelParametros::Criar(form, QStringLiteral("pnlTotal"), &npqPowerParamTotal)->SetDaDireita(true);
    }
    TnpqPowerParam npqPowerParamTotal;
};

TEST_F(ElementosFormQt, PainelDeParametrosSegueOsValores)
{
    TTesteDPTotais proc;
    TnFrmPowerParam frm(&proc);
    frm.show();
    QApplication::processEvents();
    auto* painel = frm.findChild<TnFraPainelParametrosQt*>(QStringLiteral("pnlTotal"));
    ASSERT_NE(painel, nullptr);
    // Each editor carries its parameter's name as object name.
    auto* deb = painel->findChild<QLineEdit*>(QStringLiteral("pTotalDeb"));
    ASSERT_NE(deb, nullptr);
    EXPECT_TRUE(deb->isReadOnly());
    EXPECT_EQ(deb->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(deb->text(), QStringLiteral("0,00"));
    proc.npqPowerParamTotal.Param(QStringLiteral("pTotalDeb")).SetValue(QStringLiteral("1.250,00"));
    // Lets pending events run before the text is compared with the new value.
    QApplication::processEvents();
    EXPECT_EQ(deb->text(), QStringLiteral("1.250,00"));
}

// The count follows the box: 2 rows without the inactive one, 3 with it, and 2 again after the
// shortcut. The shortcut goes to the model, so the box must follow the model as well as lead it.
TEST_F(ElementosFormQt, CaixaDaConsultaMostraOsInativos)
{
    auto modelo = std::make_unique<TnFrmConGridInativo>();
    modelo->SetDataSet(&ds);
    modelo->SetFiltroInativo(QStringLiteral("STATUS"), QStringLiteral("1"), 2);
    modelo->FormShow();
    TnFrmConGridQt dlg(std::move(modelo));
    dlg.show();
    EXPECT_EQ(dlg.Grade()->model()->rowCount(), 2);
    QComboBox* caixa = dlg.CaixaConfig(QString::fromLatin1(TnFrmConGridInativo::kCaixa));
    ASSERT_NE(caixa, nullptr);
    caixa->setCurrentIndex(1);
    EXPECT_EQ(dlg.Grade()->model()->rowCount(), 3);
    // the model's shortcut moves the box back
    EXPECT_TRUE(dlg.Modelo()->TeclaAtalho(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(caixa->currentIndex(), 0);
    EXPECT_EQ(dlg.Grade()->model()->rowCount(), 2);
    // The column filter works on top of the inactive filter and ignores case: one of the two rows
    // is left, so index 0 is code 2.
    dlg.SetFiltro(QStringLiteral("COMPLHIST"), QStringLiteral("complemento 2"));
    EXPECT_EQ(dlg.Grade()->model()->rowCount(), 1);
    dlg.EscolherLinha(0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.LinhaEscolhida().value(QStringLiteral("CODIGOHISTCTB")).toInt(), 2);
}

} // namespace
