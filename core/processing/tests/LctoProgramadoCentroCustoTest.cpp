// Cost-centre percentages of a programmed entry's line: the account's percentages within 100
// (insert and edit, with the share still free in the refusal), the range of one percentage, the
// account and cost-centre checks (linked level-wise), the proposal from the caller's values, the
// running total bar and the question on closing with a managerial difference.
#include "LctoProgramadoTeste.h"

#include "core/processing/VornDMTabelaLctoProgEspecCentroCusto_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "host/testkit/BancoTeste.h"

#include <memory>

using LctoProgTeste::Gravar;
using ProdutoTeste::Exec;

namespace {

using TRegistro = TVornDMTabelaLctoProgEspecCentroCusto;

// Company 1: account 11 ("1.1", synthetic) is linked to cost centres; under it 1101 ("1.1.01");
// 1102 ("1.10.01") and 2101 ("2.1.01") are not under it. Cost centres 5, 6, 7 analytic, 9 synthetic.
// Template 6001 with lines 1 to 3.
class LctoProgCentroCusto : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        for (auto [conta, tipo, classif] : {std::tuple{11, 1, "1.1"}, std::tuple{1101, 2, "1.1.01"},
                                            std::tuple{1102, 2, "1.10.01"}, std::tuple{2101, 2, "2.1.01"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) "
                 "values (1, ?, ?, ?, 'CAIXA', 1)",
                 {conta, tipo, QString::fromLatin1(classif)});
        Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 11)");
        for (auto [centro, tipo] : {std::pair{5, 2}, std::pair{6, 2}, std::pair{7, 2}, std::pair{9, 1}})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
                 "DESCRCENTROCUSTO) values (1, ?, ?, ?, 'CENTRO')",
                 {centro, tipo, QString::number(centro)});
        Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (1, 6001, 'ALUGUEL')");
        for (int seq : {1, 2, 3})
            Exec("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CONTACTBDEB, "
                 "VALORLCTOCTB) values (1, 6001, ?, 1, 1101, 100)",
                 {seq});
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
        const QString nome = Nutilform::NomeTipo(typeid(TRegistro));
        if (Nutilform::ClasseRegistrada(nome))
            Nutilform::nUnRegisterClass(nome);
        Nutilform::nRegisterClass<TRegistro>(nome, Nutilform::TnTipoClasse::Cadastro);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        Nutilform::nUnRegisterClass(Nutilform::NomeTipo(typeid(TRegistro)));
        SelecaoAtual().Limpar();
        ProdutoTeste::BancoProduto::TearDown();
    }
    static std::unique_ptr<TRegistro> Abrir()
    {
        std::unique_ptr<TRegistro> dm(Nutilform::CriarDMNovo<TRegistro>(Nutilform::NomeTipo(typeid(TRegistro))));
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    // A new row of line `seq`; its refusal (the row is then cancelled) and the refused field.
    static QString Inserir(TRegistro& dm, int seq, qint64 conta, qint64 centro, const char* perc, QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("CODIGOLCTOPROG")->SetValue(6001);
        ds->FieldByName("SEQUENCIA")->SetValue(seq);
        ds->FieldByName("CONTACTB")->SetValue(conta);
        ds->FieldByName("CODIGOCENTROCUSTO")->SetValue(centro);
        ds->FieldByName("PERCENTUAL")->SetValue(Decimal::FromText(QString::fromLatin1(perc)));
        return Gravar(dm, campo);
    }
    static int Linhas() { return Nutilproduto::PegarValor("select count(*) from TABLCTOCTBPROGESPECCENCUSTO").toInt(); }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

} // namespace

TEST_F(LctoProgCentroCusto, PercentuaisDaContaAteCem)
{
    auto dm = Abrir();
    const QString excede = Woconsts::VornSRatCenCustoValConta();
    struct Caso { const char* nome; int seq; qint64 centro; const char* perc; bool editar; QString erro; };
    const Caso casos[] = {
        {"60 %", 1, 5, "60", false, {}},
        {"mais 40,01 %", 1, 6, "40.01", false, excede + "40,00"},
        {"mais 40 %", 1, 6, "40", false, {}},
        {"60 % passa a 70 %", 1, 5, "70", true, excede + "60,00"},
        {"zero", 2, 5, "0", false, Woconsts::VornSRatCenCustoValPerc()},
        {"100,01 %", 2, 5, "100.01", false, Woconsts::VornSRatCenCustoValPerc()},
        {"0,01 %", 2, 5, "0.01", false, {}},
        {"100 % de uma linha", 3, 7, "100", false, {}},
    };
    int gravadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString campo, erro;
        if (c.editar) {
            TnClientDataSet* ds = dm->nClientDataSet.get();
            ASSERT_TRUE(ds->Locate("SEQUENCIA;CODIGOCENTROCUSTO", QVariantList{c.seq, c.centro}));
            ds->Edit();
            ds->FieldByName("PERCENTUAL")->SetValue(Decimal::FromText(QString::fromLatin1(c.perc)));
            erro = Gravar(*dm, &campo);
        } else {
            erro = Inserir(*dm, c.seq, 1101, c.centro, c.perc, &campo);
        }
        EXPECT_EQ(erro, c.erro);
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, "PERCENTUAL");
        else if (!c.editar)
            ++gravadas;
        EXPECT_EQ(Linhas(), gravadas);
    }
    // the account's total on line 1
    ASSERT_TRUE(dm->nClientDataSet->Locate("SEQUENCIA;CODIGOCENTROCUSTO", QVariantList{1, 6}));
    dm->CalcularPercentual();
    EXPECT_EQ(dm->Total(), Decimal(100));
}

TEST_F(LctoProgCentroCusto, ContaECentroDeCusto)
{
    auto dm = Abrir();
    struct Caso { const char* nome; qint64 conta, centro; QString erro; };
    const Caso casos[] = {
        {"conta fora do plano", 999, 5, Woconsts::VornSRatContaCtbInvalida()},
        {"conta sem vínculo", 2101, 5, Woconsts::VornSRatCenCustoRelGrupo()},
        // "1.1" is linked: "1.10.01" is not under it
        {"prefixo que não é nível", 1102, 5, Woconsts::VornSRatCenCustoRelGrupo()},
        {"a própria conta sintética", 11, 5, Woconsts::VornSTipoContaInvalida()},
        {"centro sintético", 1101, 9, Woconsts::VornSTipoCentroCustoSintetico()},
        {"centro inexistente", 1101, 8, Woconsts::VornSTipoCentroCustoSintetico()},
        {"analítica sob a vinculada", 1101, 5, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString campo;
        EXPECT_EQ(Inserir(*dm, 1, c.conta, c.centro, "10", &campo), c.erro);
        EXPECT_EQ(campo, c.erro.isEmpty() ? QString() : QStringLiteral("CONTACTB"));
    }
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(LctoProgCentroCusto, PropostaEFechamento)
{
    auto dm = Abrir();
    // the caller's values, set by name
    TnDM::SetRttiProperty(dm.get(), QStringLiteral("CodigoEmpresa"), 1);
    TnDM::SetRttiProperty(dm.get(), QStringLiteral("ValorLctoCtb"), Decimal(100).ToVariant());
    TnDM::SetRttiProperty(dm.get(), QStringLiteral("ValorLctoGer"), Decimal(30).ToVariant());
    Nutilform::TnForm* form = dm->CriarForm();
    ASSERT_NE(form, nullptr);
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    // the share not yet apportioned, as a percentage
    EXPECT_EQ(ds->FieldByName("PERCENTUAL")->AsDecimal(), Decimal(70));
    ds->FieldByName("CODIGOLCTOPROG")->SetValue(6001);
    ds->FieldByName("SEQUENCIA")->SetValue(1);
    ds->FieldByName("CONTACTB")->SetValue(1101);
    ds->FieldByName("CODIGOCENTROCUSTO")->SetValue(5);
    EXPECT_EQ(Gravar(*dm), QString());
    auto* barra = form->Find<Nutilform::TnBarraInformacao>(QStringLiteral("nPercent"));
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->Visible());
    EXPECT_EQ(barra->Caption(), "Percentual de Rateio: 1101 - CAIXA");
    EXPECT_EQ(barra->Texto(), "70,00%");
    // closing with the managerial difference asks; "Não" keeps the form
    const Nutilform::TnCloseQuery fechar = form->Eventos().OnCloseQuery();
    ASSERT_TRUE(fechar);
    for (auto [resposta, fecha] : {std::pair{"Não", false}, std::pair{"Sim", true}}) {
        m_dialogos->Responder(QString::fromUtf8(resposta));
        bool podeFechar = true;
        fechar(podeFechar);
        EXPECT_EQ(podeFechar, fecha) << resposta;
    }
    EXPECT_EQ(m_dialogos->Transcricao().size(), 2u);
    // without a difference nothing is asked
    TnDM::SetRttiProperty(dm.get(), QStringLiteral("ValorLctoGer"), Decimal(100).ToVariant());
    bool podeFechar = true;
    fechar(podeFechar);
    EXPECT_TRUE(podeFechar);
    EXPECT_EQ(m_dialogos->Transcricao().size(), 2u);
    EXPECT_EQ(Linhas(), 1);
    dm->DestruirForm();
}
