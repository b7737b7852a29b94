// The batch register's "Consultar Lote" on the demo data, drawn offscreen: the batch's entry
// list shown modally on its entries page, the totals page with the difference in red, and an
// entry opened from the list by Ctrl+Enter, maximised and modal.
#include "BancoProdutoTeste.h"
#include "TelaTeste.h"

#include "chart/VornCoreChart_U.h"
#include "core/processing/VornDMLoteCtb_U.h"
#include "core/processing/VornDPLoteCtbLctos_U.h"
#include "core/processing/VornDemoLoteCtb_U.h"

#include "host/framework/NDemo_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using VornTesteUi::SalvarTela;

class TelaLoteCtb : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        VornDemoLoteCtb::Registrar();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoCtb")))
            Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLoteCtb")))
            Nutilform::nRegisterClass<TVornDMLoteCtb>(QStringLiteral("TVornDMLoteCtb"), Nutilform::TnTipoClasse::Cadastro);
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPLoteCtbLctos")))
            Nutilform::nRegisterClass<TVornDPLoteCtbLctos>(QStringLiteral("TVornDPLoteCtbLctos"), Nutilform::TnTipoClasse::Processo);
        Demo::Executar(Con());
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), Demo::CodigoEmpresaDemo);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        // modal windows on screen, as the desktop program opens them
        m_abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>());
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        Nutilform::SetAbridorClasses(m_abridor);
        Nutilform::DestruirTodosDM();
        VornDemoLoteCtb::Remover();
        BibliotecaVornCoreChart().Finalizar();
        BancoProduto::TearDown();
    }
    static QColor CorTexto(QWidget* w) { return w->palette().color(QPalette::Text); }

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    std::shared_ptr<Nutilform::ITnAbridorClasses> m_abridor;
};

TEST_F(TelaLoteCtb, ConsultarLoteMostraALista)
{
    std::unique_ptr<TVornDMLoteCtb> dm(Nutilform::CriarDMNovo<TVornDMLoteCtb>(QStringLiteral("TVornDMLoteCtb")));
    ASSERT_TRUE(dm);
    dm->Abrir();
    ASSERT_TRUE(dm->nClientDataSet->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, 100}));
    TnFrmCadastro frm(dm.get());
    frm.resize(900, 420);
    frm.show();
    auto* consultar = frm.findChild<QAction*>(QStringLiteral("actLoteCtbLctos"));
    ASSERT_TRUE(consultar);
    EXPECT_EQ(consultar->shortcut(), QKeySequence(Qt::Key_F6));

    bool listaVista = false, lctoVisto = false;
    qint64 chaveAberta = 0;
    QTimer::singleShot(0, [&] {
        auto* lista = dynamic_cast<TnFrmPowerParam*>(QApplication::activeModalWidget());
        if (!lista)
            return;
        listaVista = true;
        struct Fechar { QWidget* w; ~Fechar() { w->close(); } } fechar{lista};
        lista->resize(900, 560);
        auto* paginas = lista->findChild<QTabWidget*>(QStringLiteral("nPageControl"));
        auto* grade = lista->findChild<QTableView*>(QStringLiteral("nDBGrid"));
        ASSERT_TRUE(paginas && grade);
        EXPECT_EQ(paginas->tabText(paginas->currentIndex()), QStringLiteral("Lançamentos"));
        ASSERT_GT(grade->model()->rowCount(), 1);
        // the history column takes what the window's width leaves
        auto* dp = static_cast<TVornDPLoteCtbLctos*>(lista->DM());
        auto* m = static_cast<TnModeloDataSet*>(grade->model());
        QApplication::processEvents();
        EXPECT_EQ(grade->columnWidth(m->ColunaDoCampo(QStringLiteral("HISTORICO"))), dp->FormResize(900));
        lista->resize(1200, 560);
        QApplication::processEvents();
        EXPECT_EQ(grade->columnWidth(m->ColunaDoCampo(QStringLiteral("HISTORICO"))), dp->FormResize(1200));
        lista->resize(900, 560);
        QApplication::processEvents();
        EXPECT_FALSE(SalvarTela(lista, QStringLiteral("lote-lancamentos.png")).isEmpty());

        paginas->setCurrentIndex(1);
        auto* totalDif = lista->findChild<QLineEdit*>(QStringLiteral("edtpTotalDiferenca"));
        auto* dif = lista->findChild<QLineEdit*>(QStringLiteral("edtpDiferenca"));
        ASSERT_TRUE(totalDif && dif);
        const QStringList zero{QStringLiteral("0"), QStringLiteral("0,00")};
        EXPECT_FALSE(zero.contains(totalDif->text())) << totalDif->text().toStdString();
        EXPECT_EQ(CorTexto(totalDif), QColor(Qt::red));
        EXPECT_TRUE(zero.contains(dif->text())) << dif->text().toStdString();   // the demo entries have both sides
        EXPECT_NE(CorTexto(dif), QColor(Qt::red));
        EXPECT_FALSE(SalvarTela(lista, QStringLiteral("lote-saldos.png")).isEmpty());

        paginas->setCurrentIndex(0);
        grade->setCurrentIndex(grade->model()->index(1, 0));
        QTimer::singleShot(0, [&] {
            auto* lcto = dynamic_cast<TnFrmVisual*>(QApplication::activeModalWidget());
            if (!lcto || lcto == lista)
                return;
            lctoVisto = true;
            EXPECT_TRUE(lcto->windowState() & Qt::WindowMaximized);
            auto* cad = dynamic_cast<TnDMClientDataSet*>(lcto->DM());
            TnClientDataSet* ds = cad ? cad->nClientDataSet.get() : nullptr;
            if (ds && ds->Active() && ds->RecordCount() == 1)
                chaveAberta = ds->FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
            lcto->close();
        });
        QTest::keyClick(grade, Qt::Key_Return, Qt::ControlModifier);
    });
    consultar->trigger();

    EXPECT_TRUE(listaVista);
    EXPECT_TRUE(lctoVisto);
    // the second row of the list, ordered by key
    const qint64 segunda = Nutilproduto::PegarValor(QStringLiteral(
        "select min(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1 and CODIGOLOTECTB = 100 and CHAVELCTOCTB > "
        "(select min(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1 and CODIGOLOTECTB = 100)")).toLongLong();
    EXPECT_EQ(chaveAberta, segunda);
    EXPECT_FALSE(SelecaoAtual().Existe(TVornDPLoteCtbLctos::kSelecaoChave));
    EXPECT_EQ(m_dialogos->Falhas(), 0);
}

} // namespace
