// Screens of the closing utilities on the demo data, drawn offscreen: the cancellation of the
// closing with its message tree, the managerial closing and its cancellation with their messages,
// the managerial closing rows register and the closing query in the host's result grid.
#include "BancoProdutoTeste.h"
#include "TelaTeste.h"

#include "chart/VornCoreChart_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "core/processing/VornDMZeramentoGer_U.h"
#include "core/processing/VornDPCancelaZeramentoCtb_U.h"
#include "core/processing/VornDPCancelaZeramentoGer_U.h"
#include "core/processing/VornDPConsultaZeramentosContabeis_U.h"
#include "core/processing/VornDPZeramentoLctoCtb_U.h"
#include "core/processing/VornDPZeramentoLctoGer_U.h"
#include "core/processing/VornDemoZeramento_U.h"

#include "host/framework/NDemo_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QTableView>

namespace {

using VornTesteUi::SalvarTela;

class TelasZeramento : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        VornDemoZeramento::Registrar();
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoCtb")))
            Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
        Registrar<TVornDPZeramentoLctoCtb>("TVornDPZeramentoLctoCtb", Nutilform::TnTipoClasse::Processo);
        Registrar<TVornDPCancelaZeramentoCtb>("TVornDPCancelaZeramentoCtb", Nutilform::TnTipoClasse::Processo);
        Registrar<TVornDPZeramentoLctoGer>("TVornDPZeramentoLctoGer", Nutilform::TnTipoClasse::Processo);
        Registrar<TVornDPCancelaZeramentoGer>("TVornDPCancelaZeramentoGer", Nutilform::TnTipoClasse::Processo);
        Registrar<TVornDPConsultaZeramentosContabeis>("TVornDPConsultaZeramentosContabeis", Nutilform::TnTipoClasse::Processo);
        Registrar<TVornDMZeramentoGer>("TVornDMZeramentoGer", Nutilform::TnTipoClasse::Cadastro);
        Demo::Executar(Con());
        // the session's user, who writes the closing entries the query lists
        if (Contar("select count(*) from USUARIO where CODIGOUSUARIO = 1") == 0)
            ProdutoTeste::Exec("insert into USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO) values (1, 'admin', 'ADMINISTRADOR')");
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), Demo::CodigoEmpresaDemo);
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QString::number(Demo::CodigoEmpresaDemo));
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        Nutilform::DestruirTodosDM();
        VornDemoZeramento::Remover();
        BibliotecaVornCoreChart().Finalizar();
        BancoProduto::TearDown();
    }
    template<class T> static void Registrar(const char* classe, Nutilform::TnTipoClasse tipo)
    {
        if (!Nutilform::ClasseRegistrada(QLatin1String(classe)))
            Nutilform::nRegisterClass<T>(QLatin1String(classe), tipo);
    }
    // The process's parameter form filled and run; the picture of the form (or of its result).
    void Rodar(const char* classe, const std::vector<std::pair<const char*, QString>>& params, const char* arquivo,
               int respostas = 0, bool resultado = false)
    {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>(QLatin1String(classe)));
        ASSERT_TRUE(dp) << classe;
        dp->LimparParamsINI();
        TnFrmPowerParam frm(dp.get());
        for (const auto& [a, v] : params)
            ASSERT_TRUE(frm.DigitarParametro(QLatin1String(a), v)) << a;
        for (int i = 0; i < respostas; ++i)
            m_dialogos->Responder(QStringLiteral("Sim"));
        ASSERT_TRUE(frm.Executar()) << classe;
        EXPECT_EQ(m_dialogos->RespostasPendentes(), 0);
        frm.show();
        m_linhasResultado = dp->nClientDataSet->Active() ? dp->nClientDataSet->RecordCount() : -1;
        QWidget* tela = resultado ? frm.FormResultado() : static_cast<QWidget*>(&frm);
        ASSERT_NE(tela, nullptr) << classe;
        tela->resize(900, 560);
        EXPECT_FALSE(SalvarTela(tela, QString::fromLatin1(arquivo)).isEmpty()) << classe;
    }
    static int Contar(const char* sql) { return Nutilproduto::PegarValor(QString::fromLatin1(sql)).toInt(); }

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    int m_linhasResultado = -1;
};

TEST_F(TelasZeramento, UtilitariosDoZeramentoNaDemonstracao)
{
    const QString base = QStringLiteral("31/12/%1").arg(QDate::currentDate().year());
    const QString inicio = QStringLiteral("01/01/%1").arg(QDate::currentDate().year());
    Rodar("TVornDPZeramentoLctoCtb", {{"pDataBase", base}, {"pCodigoEmpresa", "1"}}, "zeramento-contabil.png", 1);
    ASSERT_GT(Contar("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ'"), 0);
    Rodar("TVornDPConsultaZeramentosContabeis", {{"pCodigoEmpresa", "1"}, {"pDataInicial", inicio}, {"pDataFinal", base}},
          "consulta-zeramentos-contabeis.png");   // "dataset" shows under the parameters
    EXPECT_EQ(m_linhasResultado, 2);   // one closing, two branches
    Rodar("TVornDPCancelaZeramentoCtb", {{"pDataBase", base}, {"pCodigoEmpresa", "1"}}, "cancelar-zeramento-contabil.png", 1);
    EXPECT_EQ(Contar("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ'"), 0);

    Rodar("TVornDPZeramentoLctoGer", {{"pCodigoEmpresa", "1"}, {"pDataBase", base}}, "zeramento-gerencial.png");
    const int linhas = Contar("select count(*) from ZERAMENTOGER");
    ASSERT_GT(linhas, 0);
    {
        std::unique_ptr<TnDMClientDataSet> dm(Nutilform::CriarDMNovo<TnDMClientDataSet>(QStringLiteral("TVornDMZeramentoGer")));
        dm->Abrir();
        TnFrmCadastro frm(dm.get());
        frm.resize(900, 420);
        frm.show();
        EXPECT_EQ(frm.Grade()->model()->rowCount(), linhas);
        EXPECT_FALSE(SalvarTela(&frm, QStringLiteral("zeramento-gerencial-cadastro.png")).isEmpty());
    }
    Rodar("TVornDPCancelaZeramentoGer", {{"pCodigoEmpresa", "1"}, {"pDataBase", base}}, "cancelar-zeramento-gerencial.png");
    EXPECT_EQ(Contar("select count(*) from ZERAMENTOGER"), 0);
}

} // namespace
