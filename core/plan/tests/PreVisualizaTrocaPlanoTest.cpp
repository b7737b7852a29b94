// Trial-balance preview of the plan swap over the real trial balance: balances summed by new
// account, standard synthetic totals once each, a blank period, a new account outside the
// standard plan, the bands of the result, and a trial balance that fails.
#include "BancoBalancete.h"

#include "chart/VornCoreChart_U.h"
#include "core/plan/VornDPTrocaPlanoPreVisualiza_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NPacoteXml_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <QTemporaryDir>

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

namespace {

/* Standard plan 5 and the relation of company 1's chart (BancoBalancete) to it:

     1    S 1       ATIVO             <- none
     10   S 1.1     DISPONIBILIDADES  <- none
     1000 A 1.1.01  CAIXA E BANCOS    <- 111 and 112
     20   S 2       PASSIVO           <- company synthetic 2
     2100 A 2.1.01  FORNECEDORES      <- 211 (no standard "2.1" above it)
     (9999, not in the plan)          <- 22
*/
class PreVisualizaTrocaPlanoTest : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        // the cost-centre balances the trial balance asks for
        BibliotecaVornCoreChart().Iniciar();
        ASSERT_TRUE(m_pasta.isValid());
        Nutilform::nRegisterClass<TVornDPTrocaPlanoPreVisualiza>(QStringLiteral("TVornDPTrocaPlanoPreVisualiza"),
                                                                  Nutilform::TnTipoClasse::Processo);
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } padrao[] = {
            {1, 1, "1", "ATIVO"}, {10, 1, "1.1", "DISPONIBILIDADES"}, {1000, 2, "1.1.01", "CAIXA E BANCOS"},
            {20, 1, "2", "PASSIVO"}, {2100, 2, "2.1.01", "FORNECEDORES"}};
        for (const auto& c : padrao)
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (5, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
        Lancar(1, QDate(2025, 6, 1), 1, 111, 211, "5");
        Lancar(1, QDate(2026, 2, 10), 1, 111, 211, "100");
        Lancar(1, QDate(2026, 2, 11), 1, 112, 22, "50");
        // the full relation file: old account, new account, branch, company, plan, type
        TnClientDataSetMem r(QStringLiteral("cdsRelacionamento"));
        r.AddField("ContaCtb", ftLargeint);
        r.AddField("NovaContaCtb", ftLargeint);
        r.AddField("CodigoEstab", ftInteger);
        r.AddField("CodigoEmpresa", ftInteger);
        r.AddField("CodigoPadrao", ftInteger);
        r.AddField("TipoConta", ftInteger);
        r.CreateDataSet();
        const struct { qint64 conta; qint64 nova; int tipo; } relacoes[] = {
            {111, 1000, 2}, {2, 20, 1}, {112, 1000, 2}, {211, 2100, 2}, {22, 9999, 2}, {121, 1000, 2}};
        for (const auto& x : relacoes) {
            r.Append();
            r.FieldByName("ContaCtb")->SetAsLargeInt(x.conta);
            r.FieldByName("NovaContaCtb")->SetAsLargeInt(x.nova);
            r.FieldByName("CodigoEmpresa")->SetAsInteger(1);
            r.FieldByName("CodigoPadrao")->SetAsInteger(5);
            r.FieldByName("TipoConta")->SetAsInteger(x.tipo);
            r.Post();
        }
        m_arquivo = m_pasta.filePath("PreVisualiza_5.xml");
        Nutildb::SalvarPacoteXml(r, m_arquivo);
    }
    void TearDown() override
    {
        m_dp.reset();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPTrocaPlanoPreVisualiza"));
        BibliotecaVornCoreChart().Finalizar();
        BancoBalancete::TearDown();
    }
    TVornDPTrocaPlanoPreVisualiza& Rodar(const QString& empresa, const QString& inicial, const QString& final_)
    {
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPTrocaPlanoPreVisualiza>(QStringLiteral("TVornDPTrocaPlanoPreVisualiza")));
        TnpqPowerParam& pq = m_dp->npqPowerParam;
        pq.Param("pCodigoEmpresa").SetValue(empresa);
        pq.Param("pCodigoPadrao").SetValue(QStringLiteral("5"));
        pq.Param("pDataInicial").SetValue(inicial);
        pq.Param("pDataFinal").SetValue(final_);
        pq.Param("pDiretorioTemp").SetValue(m_arquivo);
        m_dp->Executar();
        return *m_dp;
    }
    // "new account:old account:classification:S/A:debit:credit:current balance" per row, in order.
    static std::string Linhas(TnClientDataSet& ds)
    {
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const char* c : {"NovaContaCtb", "ContaCtb", "ClassifConta", "TipoContaDes"})
                v << ds.FieldByName(c)->AsString();
            for (const char* c : {"Debito", "Credito", "SaldoAtual"})
                v << ds.FieldByName(c)->AsDecimal().ToString(0);
            l << v.join(':');
        }
        return l.join(' ').toStdString();
    }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    std::unique_ptr<TVornDPTrocaPlanoPreVisualiza> m_dp;
};

TEST_F(PreVisualizaTrocaPlanoTest, SomaPorNovaContaETotalizaSinteticasUmaVez)
{
    auto contar = [&] {
        auto c = Con().ExecuteQuery("select count(*) from LCTOCTB");
        return c->Next() ? c->Value(0).toInt() : -1;
    };
    const int lctos = contar();
    TVornDPTrocaPlanoPreVisualiza& dp = Rodar("1", "01/02/2026", "28/02/2026");
    // 111 and 112 add up under 1000; "1.1" and "1" are totalled from it; "2" is the related
    // company synthetic row, not totalled again; 9999 has no classification and no total;
    // 121 has no balance and is left out
    EXPECT_EQ(Linhas(dp.cdsPreVisualiza()),
              "9999:22::A:0:50:50 1:1:1:S:150:0:155 10:10:1.1:S:150:0:155 1000:112:1.1.01:A:150:0:155 "
              "20:2:2:S:0:150:155 2100:211:2.1.01:A:0:100:105");
    EXPECT_EQ(contar(), lctos);
    // the result shown, by company, with its two bands
    auto* lista = dp.npqPowerParam.Objeto<TnDicionarioDataSet>("cdsPreVisualiza");
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 1);
    TnClientDataSet& atual = lista->Item("1");
    EXPECT_EQ(atual.RecordCount(), 6);
    TnGridBands& bandas = Nutilgrid::GridBands(atual);
    QStringList captions;
    for (const char* nome : {"Empresa", "Periodo"})
        captions << (bandas.Find(nome) ? bandas.Find(nome)->Caption : QString());
    EXPECT_EQ(captions.join('|').toStdString(), "Balancete - Débito, Crédito e Movimento|Período: 01/02/2026 a 28/02/2026");
    EXPECT_EQ(atual.FieldByName("SaldoAtual")->DisplayLabel.toStdString(), "Saldo Atual");
}

TEST_F(PreVisualizaTrocaPlanoTest, PeriodoEmBrancoVaiDe1899A2100)
{
    TVornDPTrocaPlanoPreVisualiza& dp = Rodar("1", "", "");
    EXPECT_EQ(Linhas(dp.cdsPreVisualiza()),
              "9999:22::A:0:50:50 1:1:1:S:155:0:155 10:10:1.1:S:155:0:155 1000:112:1.1.01:A:155:0:155 "
              "20:2:2:S:0:155:155 2100:211:2.1.01:A:0:105:105");
}

TEST_F(PreVisualizaTrocaPlanoTest, BalanceteQueFalhaEncerraComSuaMensagem)
{
    // the trial balance refuses a period across the company's IFRS adoption
    Con().ExecuteDirect(QStringLiteral("INSERT INTO OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) VALUES (1, :d)"), {{"d", QDate(2026, 2, 15)}});
    ControleOpcaoIFRS().LimparChave();
    const QString erro = ProdutoTeste::ErroDe([&] { Rodar("1", "01/02/2026", "28/02/2026"); });
    EXPECT_EQ(erro.toStdString(), "O balancete da empresa 1 não foi gerado.\r\n[ERRO] Encontrado Problema a Executar a Consulta: "
                                  "Períodos Inválidos: Não é possível calcular o saldo pois a adoção do IFRS(15/02/2026) foi "
                                  "feita entre os períodos Inicial e Final informados.");
}

} // namespace
