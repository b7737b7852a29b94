// Justifications of the registers K915/K935 on both engines: the list from the company's chart
// or a standard plan (the question when the company has one configured), the save of the
// edited rows (length check blocking everything, insert or update by what is stored, delete of
// a cleared text, quotes kept), a failed write keeping the edits, the close question and the
// replication only on "Sim".
#include "BancoProdutoTeste.h"

#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"
#include "workarea/VornCoreWorkArea_U.h"
#include "workarea/VornDPGerarJustificativaRegK915_K935_U.h"
#include "workarea/VornFPGerarJustificativaRegK915_K935_U.h"

#include <gtest/gtest.h>

namespace {

using ProdutoTeste::Exec;
using TProcesso = TVornDPGerarJustificativaRegK915_K935;
using TForm = TVornFPGerarJustificativaRegK915_K935;

const QString kProcesso = QStringLiteral("TVornDPGerarJustificativaRegK915_K935");
const QString kMinimo = QStringLiteral("Conta Contábil %1: a justificativa não contem o mínimo exigido no layout, por "
                                       "favor verifique, pois o não ajuste da mesma ocasionara erros na validação do "
                                       "arquivo.");

// Company 1: accounts 10 (1 Ativo), 20 (1.1 Caixa), 30 (1.2 Bancos); K915 holds a text for 20.
// Standard plan 5: accounts 100 (1 Padrão A), 200 (2 Padrão B).
class JustificativaK915 : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(ConexaoHost(), 1);
        BibliotecaVornCoreWorkArea().Iniciar();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        for (const auto& [conta, classif, descr] :
             {std::tuple{10, "1", "Ativo"}, {20, "1.1", "Caixa"}, {30, "1.2", "Bancos"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, 2, ?, ?)",
                 {conta, QString::fromLatin1(classif), QString::fromLatin1(descr)});
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO) values (5, 'Padrão')");
        for (const auto& [conta, classif, descr] : {std::tuple{100, "1", "Padrão A"}, {200, "2", "Padrão B"}})
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (5, ?, 2, ?, ?)",
                 {conta, QString::fromLatin1(classif), QString::fromUtf8(descr)});
        Exec("insert into CONTAJUSTIFICATIVAREGK915 (CODIGOEMPRESA, CONTACTB, JUSTIFICATIVA) values (1, 20, ?)",
             {QStringLiteral("Texto guardado da conta caixa")});
    }
    void TearDown() override
    {
        m_form.reset();
        m_dp.reset();
        SetDialogos(m_anteriores);
        Nutilform::DestruirTodosDM();
        BibliotecaVornCoreWorkArea().Finalizar();
        BancoProduto::TearDown();
    }
    static void ConfigurarPadrao(const QVariant& padrao)
    {
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (1, ?, ?, ?)",
             {padrao, QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }
    // The process with its forms, configured (the first load takes the defaults), then run.
    TProcesso& Rodar(const QString& plano = QString(), const QString& tipo = QString())
    {
        m_form.reset();
        m_dp.reset(Nutilform::CriarDMNovo<TProcesso>(kProcesso));
        m_dp->CriarForm();
        m_form.reset(Nutilform::CriarDMNovo<TForm>(m_dp->GetFormClass(), m_dp.get()));
        m_form->CriarForm();
        m_dp->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        if (!plano.isNull())
            m_dp->npqPowerParam.Param("pPlanoPadrao").SetValue(plano);
        if (!tipo.isNull())
            m_dp->npqPowerParam.Param("pTipoRegistro").SetValue(tipo);
        ExecutarProcesso(*m_dp, false);
        return *m_dp;
    }
    TnClientDataSet& DS() { return m_dp->CdsPrincipal(); }
    // "account|description|justification|kind" of the shown rows.
    QStringList Linhas()
    {
        QStringList l;
        for (DS().First(); !DS().Eof(); DS().Next())
            l << DS().FieldByName("CONTACTB")->AsString() + "|" + DS().FieldByName("DESCRICAO")->AsString() + "|"
                     + DS().FieldByName("JUSTIFICATIVA")->AsString() + "|" + DS().FieldByName("TIPOALTERACAO")->AsString();
        return l;
    }
    void Digitar(int conta, const QString& texto)
    {
        ASSERT_TRUE(DS().Locate("CONTACTB", QString::number(conta)));
        DS().Edit();
        DS().FieldByName("JUSTIFICATIVA")->SetAsString(texto);
        DS().Post();
    }
    void Salvar() { m_dp->Form()->FindAction(QStringLiteral("ActSalvarProcesso"))->Execute(); }
    static QStringList Tabela(const char* registro = "K915")
    {
        QStringList l;
        for (const QVariantList& r : Nutilproduto::PegarLinhas(
                 QStringLiteral("select CODIGOEMPRESA, CONTACTB, JUSTIFICATIVA from CONTAJUSTIFICATIVAREG%1 order by CONTACTB")
                     .arg(QLatin1String(registro))))
            l << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString();
        return l;
    }
    QStringList Erros() const
    {
        QStringList l;
        for (const auto& item : m_dp->ListaMensagem().Itens())
            if (item.tipo == ntmErro)
                l << item.mensagem;
        return l;
    }

    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    std::unique_ptr<TProcesso> m_dp;
    std::unique_ptr<TForm> m_form;
};

const QString k20 = QStringLiteral("12345678901234567890");

TEST_F(JustificativaK915, ListaDoPlanoDaEmpresaOuDoPadrao)
{
    // no standard plan chosen nor configured: the company's chart, no question, default K915
    Rodar();
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join("\n").toStdString();
    EXPECT_EQ(DS().Name, QStringLiteral("nClientDataSetK915"));
    EXPECT_EQ(Linhas(), (QStringList{"10|1 Ativo||0", "20|1.1 Caixa|Texto guardado da conta caixa|0", "30|1.2 Bancos||0"}));
    EXPECT_TRUE(DS().FieldByName("CONTACTB")->ReadOnly);
    EXPECT_FALSE(DS().FieldByName("JUSTIFICATIVA")->ReadOnly);
    EXPECT_FALSE(DS().FieldByName("TIPOALTERACAO")->Visible);
    EXPECT_EQ(m_form->ViewPrincipal()->CamposVisiveis(), (QStringList{"CONTACTB", "DESCRICAO", "JUSTIFICATIVA"}));
    EXPECT_TRUE(m_dialogos->Transcricao().empty());

    // K935 holds nothing
    Rodar(QString(), "K935");
    EXPECT_EQ(DS().Name, QStringLiteral("nClientDataSetK935"));
    EXPECT_EQ(Linhas(), (QStringList{"10|1 Ativo||0", "20|1.1 Caixa||0", "30|1.2 Bancos||0"}));

    // a standard plan chosen lists its accounts with the company's texts
    Rodar("5");
    EXPECT_EQ(Linhas(), (QStringList{"100|1 Padrão A||0", "200|2 Padrão B||0"}));
}

TEST_F(JustificativaK915, PlanoPadraoConfiguradoPergunta)
{
    ConfigurarPadrao(5);
    // the configured plan comes in as the default; clearing it asks
    m_dialogos->Responder(QStringLiteral("Não"));
    Rodar("");
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto,
              QStringLiteral("Deseja continuar o processo sem informar o Plano Padrão da empresa?"));
    EXPECT_EQ(DS().RecordCount(), 0);
    m_dialogos->Responder(QStringLiteral("Sim"));
    Rodar("");
    EXPECT_EQ(DS().RecordCount(), 3);
    // the default of the parameter is the company's configured plan
    m_dp.reset(Nutilform::CriarDMNovo<TProcesso>(kProcesso));
    m_dp->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
    m_dp->CriarForm();
    EXPECT_EQ(m_dp->npqPowerParam.Param("pPlanoPadrao").GetAsString(), QStringLiteral("5"));
}

TEST_F(JustificativaK915, SalvarInsereAlteraExcluiComTextosComoDigitados)
{
    Rodar();
    // below 20 characters blocks the whole save and names the account; nothing is written
    Digitar(10, k20.left(19));
    Digitar(30, k20);
    Salvar();
    EXPECT_EQ(Erros(), QStringList{kMinimo.arg("10")});
    EXPECT_EQ(Tabela(), QStringList{"1|20|Texto guardado da conta caixa"});
    EXPECT_EQ(Linhas(), (QStringList{"10|1 Ativo|" + k20.left(19) + "|1", "20|1.1 Caixa|Texto guardado da conta caixa|0",
                                     "30|1.2 Bancos|" + k20 + "|1"}));

    // 20 and 500 characters pass; quotes are data; the stored row of 20 is updated
    const QString aspas = QStringLiteral("Conta d'água \"x\"; drop table PLANOESPEC; --");
    Digitar(10, QString(500, QLatin1Char('a')));
    Digitar(20, aspas);
    Salvar();
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join("\n").toStdString();
    EXPECT_EQ(Tabela(), (QStringList{"1|10|" + QString(500, QLatin1Char('a')), "1|20|" + aspas, "1|30|" + k20}));
    // reloaded as stored
    EXPECT_EQ(DS().FieldByName("TIPOALTERACAO")->AsInteger(), 0);
    EXPECT_EQ(Linhas().at(1), "20|1.1 Caixa|" + aspas + "|0");

    // a cleared text is deleted without the length check
    Digitar(20, QString());
    Salvar();
    EXPECT_TRUE(Erros().isEmpty());
    EXPECT_EQ(Tabela(), (QStringList{"1|10|" + QString(500, QLatin1Char('a')), "1|30|" + k20}));
}

TEST_F(JustificativaK915, InsereOuAlteraPeloQueEstaGravado)
{
    Rodar();
    // a row stored after the load: the save updates it though the row was new when loaded
    Digitar(10, k20 + "A");
    Exec("insert into CONTAJUSTIFICATIVAREGK915 (CODIGOEMPRESA, CONTACTB, JUSTIFICATIVA) values (1, 10, 'outro')");
    // a row deleted after the load: the save inserts it though the row was changed
    Digitar(20, k20 + "B");
    Exec("delete from CONTAJUSTIFICATIVAREGK915 where CONTACTB = 20");
    Salvar();
    EXPECT_TRUE(Erros().isEmpty()) << Erros().join("\n").toStdString();
    EXPECT_EQ(Tabela(), (QStringList{"1|10|" + k20 + "A", "1|20|" + k20 + "B"}));
}

TEST_F(JustificativaK915, FalhaAoGravarMantemEdicoes)
{
    Rodar();
    Digitar(30, k20 + "C");
    Exec("alter table CONTAJUSTIFICATIVAREGK915 rename to CONTAJUSTIFICATIVAREGK915X");
    Salvar();
    Exec("alter table CONTAJUSTIFICATIVAREGK915X rename to CONTAJUSTIFICATIVAREGK915");
    ASSERT_EQ(Erros().size(), 1);
    EXPECT_TRUE(Erros()[0].startsWith("Problema ao gravar as configurações no Banco de Dados! Mensagem original: "));
    EXPECT_EQ(Linhas().at(2), "30|1.2 Bancos|" + k20 + "C|1");
    // the next save writes them
    Salvar();
    EXPECT_EQ(Tabela(), (QStringList{"1|20|Texto guardado da conta caixa", "1|30|" + k20 + "C"}));
}

TEST_F(JustificativaK915, FecharComPendenciasPergunta)
{
    Rodar();
    Nutilform::TnEventosForm& eventos = m_dp->Form()->Eventos();
    // nothing pending: closes without a question
    EXPECT_TRUE(eventos.PodeFechar());
    Digitar(10, k20);
    m_dialogos->Responder(QStringLiteral("Cancelar"));
    EXPECT_FALSE(eventos.PodeFechar());
    EXPECT_EQ(Linhas().at(0), "10|1 Ativo|" + k20 + "|1");
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Existem alterações pendentes. Deseja gravar as mesmas?"));
    m_dialogos->Responder(QStringLiteral("Sim"));
    EXPECT_TRUE(eventos.PodeFechar());
    EXPECT_EQ(Tabela().at(0), "1|10|" + k20);
}

TEST_F(JustificativaK915, ReplicarSoComSim)
{
    Rodar();
    Digitar(10, k20 + "R");
    const QStringList antes = Linhas();
    // "Não" replicates nothing
    DS().Locate("CONTACTB", "10");
    m_dialogos->Responder(QStringLiteral("Não"));
    m_dp->Form()->FindAction(QStringLiteral("nActReplicarConfiguracoes"))->Execute();
    EXPECT_EQ(Linhas(), antes);
    DS().Locate("CONTACTB", "10");
    m_dialogos->Responder(QStringLiteral("Sim"));
    m_dp->Form()->FindAction(QStringLiteral("nActReplicarConfiguracoes"))->Execute();
    EXPECT_EQ(Linhas(), (QStringList{"10|1 Ativo|" + k20 + "R|1", "20|1.1 Caixa|" + k20 + "R|2", "30|1.2 Bancos|" + k20 + "R|1"}));
}

} // namespace
