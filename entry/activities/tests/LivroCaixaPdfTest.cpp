// Both templates of the rural cash book printed to PDF over the cash-book fixture, and the print
// mode choosing the template.
#include "LivroCaixaTeste.h"

#include "host/framework/NRelatorio_U.h"
#include "host/report/NRenderizadorRelatorio_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace LivroCaixaTeste;

namespace {

TEST_F(LivroCaixa, ModelosImprimemEmPDF)
{
    const QString pasta = VornTestKit::PastaTemporaria() + QStringLiteral("/livro-caixa-rural");
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    for (const QString& modelo : {TVornDPLivroCaixaAtividadeRural::ModeloGrafico(), TVornDPLivroCaixaAtividadeRural::ModeloTexto()}) {
        TnPedidoRelatorio pedido = Nutilrelatorio::MontarPedido(
            modelo, {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/01/2027"}});
        ASSERT_TRUE(pedido.dados) << modelo.toStdString();
        EXPECT_EQ(pedido.dados->RecordCount(), 12);
        TnRenderizadorRelatorio r(pedido);
        const QString arquivo = pasta + QLatin1Char('/') + modelo + QStringLiteral(".pdf");
        EXPECT_GE(r.GerarPDF(arquivo), 1) << modelo.toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5).startsWith("%PDF")) << modelo.toStdString();
        EXPECT_TRUE(r.LinhasTexto().join('\n').contains("COMPRA ADUBO")) << modelo.toStdString();
    }
    QDir(pasta).removeRecursively();
    // the print mode chooses the template
    std::unique_ptr<TVornDPLivroCaixaAtividadeRural> dp(Nutilform::CriarDMNovo<TVornDPLivroCaixaAtividadeRural>(kClasse));
    dp->npqPowerParam.Param("pModoImpressao").SetValue(QStringLiteral("0"));
    EXPECT_EQ(dp->PegarRelatorios(), QStringList{TVornDPLivroCaixaAtividadeRural::ModeloTexto()});
    dp->npqPowerParam.Param("pModoImpressao").SetValue(QStringLiteral("1"));
    EXPECT_EQ(dp->PegarRelatorios(), QStringList{TVornDPLivroCaixaAtividadeRural::ModeloGrafico()});
}

} // namespace
