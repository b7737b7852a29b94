// Printing from the forms: a register's "Relatórios" opening the report viewer, and the tabbed
// result form of a process that publishes datasets and a dictionary.
#include "FixtureUi.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/report/NRenderizadorRelatorio_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoAbas_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NFrmVisRepPower_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

class RelatorioUiTest : public UiFixture
{
protected:
    void TearDown() override
    {
        TnDialogosQt::SetAoExibir({});
        if (m_anterior)
            SetServicoRelatorio(m_anterior);
        UiFixture::TearDown();
    }
    std::shared_ptr<IServicoRelatorio> m_anterior;
};

int PaginasPdf(const QString& arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// The register's "Relatórios" asks the print mode and opens the viewer with as many pages as
// the PDF of the same listing.
TEST_F(RelatorioUiTest, TelaBotaoRelatoriosAbreAPrevia)
{
    for (int i = 1; i <= 90; ++i)
        InserirCliente(i, QStringLiteral("Cliente %1").arg(i), QString::number(i * 1000 + 0.5));
    auto* cad = dynamic_cast<TnDMClientDataSet*>(Nutilform::AbrirPeloMenu(kCadastro));
    ASSERT_NE(cad, nullptr);
    TnFrmCadastro frm(cad);
    m_anterior = SetServicoRelatorio(std::make_shared<TnServicoRelatorioPrevia>());
    int paginas = -1;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        QTimer::singleShot(0, d, [&, d] {
            if (auto* v = dynamic_cast<TnFrmVisRepPower*>(d)) {
                paginas = v->Paginas();
                v->resize(820, 640);
                SalvarTela(v, QStringLiteral("relatorio-previa.png"));
            }
            d->accept();
        });
    });
    m_dialogos->Responder(QStringLiteral("Gráfico"));
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actRelatorios")));
    EXPECT_GT(paginas, 1);

    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    SetServicoRelatorio(gravador);
    m_dialogos->Responder(QStringLiteral("Gráfico"));
    ASSERT_TRUE(frm.ExecutarAcao(QStringLiteral("actRelatorios")));
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    EXPECT_EQ(gravador->Pedidos[0].modelo, QStringLiteral("Listagem de Clientes"));
    const QString pdf = VornTestKit::PastaTemporaria() + QStringLiteral("/previa.pdf");
    gravador->Pedidos[0].report = nullptr;
    EXPECT_EQ(TnRenderizadorRelatorio(gravador->Pedidos[0]).GerarPDF(pdf), paginas);
    EXPECT_EQ(PaginasPdf(pdf), paginas);
    EXPECT_EQ(m_dialogos->Falhas(), 0);
}

// nClientDataSet, "dataset" and a two-company dictionary: four tabs in that order, each footer
// the sum of its own dataset.
TEST_F(RelatorioUiTest, TelaResultadoEmAbas)
{
    InserirCliente(1, QStringLiteral("Alfa"), QStringLiteral("100.25"));
    InserirCliente(2, QStringLiteral("Beta"), QStringLiteral("50"));
    InserirCliente(3, QStringLiteral("Gama"), QStringLiteral("0"));
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(kProcesso));
    proc->LimparParamsINI();
    TnFrmPowerParam frm(proc.get());
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pLimiteMinimo"), QStringLiteral("60")));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pPublicar"), QStringLiteral("2;1")));
    ASSERT_TRUE(frm.Executar());
    auto* abas = dynamic_cast<TnFrmResultadoAbas*>(frm.FormResultado());
    ASSERT_NE(abas, nullptr);
    QStringList captions;
    for (int i = 0; i < abas->Abas()->count(); ++i)
        captions << abas->Abas()->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Resultado", "dataset", "LstCds[1]", "LstCds[2]"}));
    const QStringList somas{"100,25", "150,25", "150,25", "0,00"};
    for (int i = 0; i < abas->Abas()->count(); ++i) {
        TnFrmResultadoGrid* g = abas->Grade(i);
        auto* modelo = dynamic_cast<TnModeloDataSet*>(g->Grade()->model());
        ASSERT_NE(modelo, nullptr);
        const QString soma = g->TextoRodape(modelo->ColunaDoCampo(QStringLiteral("LIMITE")));
        EXPECT_EQ(soma, somas[i]) << i;
    }
    abas->resize(760, 380);
    EXPECT_FALSE(SalvarTela(abas, QStringLiteral("resultado-abas.png")).isEmpty());
    abas->close();
}
