// The managerial balances on the desktop forms over the demo database: the process created from
// its menu action, its parameter form run, and its rows in the grid under the parameters.
#include "BancoPlano.h"
#include "TelaTeste.h"

#include "chart/VornCoreChart_U.h"
#include "chart/VornDPGerarSaldoGerIndividual_U.h"

#include "host/framework/NAction_U.h"
#include "host/framework/NDemo_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QTableView>

namespace {

class SaldoGerencialGui : public ProdutoTeste::BancoProduto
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
};

TEST_F(SaldoGerencialGui, RodaPeloMenuEMostraAsLinhasNaGrade)
{
    // the menu action names the class the host creates
    std::unique_ptr<TnDMPowerParam> dp;
    TnActionList acoes;
    {
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TVornDPGerarSaldoGerIndividual")));
        ASSERT_TRUE(dm);
        dm->GerarPrincAction(acoes, {});
    }
    ASSERT_EQ(acoes.Count(), 1);
    dp.reset(Nutilform::CriarDMNovo<TnDMPowerParam>(acoes[0]->Name.mid(3)));
    ASSERT_TRUE(dp);
    dp->LimparParamsINI();

    TnFrmPowerParam frm(dp.get());
    const int ano = QDate::currentDate().year();
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pDataInicial"), QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy"))));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pDataFinal"), QDate(ano, 1, 31).toString(QStringLiteral("dd/MM/yyyy"))));
    ASSERT_TRUE(frm.Executar()) << frm.ErroDoParametro(QStringLiteral("pCodigoEmpresa")).toStdString();
    frm.show();
    // the demo splits the sale over two centres and the expense over two: 4 rows, 4 centre totals
    // and the two synthetic centres
    // the rows in the grid under the parameters, no result window for them
    EXPECT_EQ(frm.FormResultado(), nullptr);
    auto* resultado = frm.Grades()->Grade(QStringLiteral("nDBGrid"));
    ASSERT_NE(resultado, nullptr);
    EXPECT_EQ(resultado->Grade()->model()->rowCount(), 10);
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 10);
    frm.resize(1500, 760);
    EXPECT_FALSE(VornTesteUi::SalvarTela(&frm, QStringLiteral("saldos-gerenciais.png")).isEmpty());
}

} // namespace
