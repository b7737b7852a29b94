// Relation of a chart's accounts to a referential plan, for the standard plan and the company
// plan alike: the parameter refusals (with the menu path to configure), the grid of accounts
// with their referential account, the row checks, the copy to sister accounts, and the save,
// which writes only the changed rows in one transaction, keeps an account's other relations
// and the company's relations to plans not configured for it, and leaves the database as it
// was when a statement fails, also past the first batch of statements.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPRelacPlanoReferPlanoEspec_U.h"
#include "core/plan/VornDPRelacPlanoReferPlanoPadrao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

const qint64 kClienteA = 3000000000LL;   // beyond a 32-bit integer
const qint64 kClienteB = 3000000001LL;

// Stand-ins for the chart library's registers that the messages name by their menu path.
class TTesteDMCfgEmpresaCtbPlRefer : public TnDMClientDataSet
{
public:
    TTesteDMCfgEmpresaCtbPlRefer()
    {
        Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
        Descricao.menu.caption = QStringLiteral("Planos Referenciais da Empresa");
    }
};
class TTesteDMPlanoReferencial : public TnDMClientDataSet
{
public:
    TTesteDMPlanoReferencial()
    {
        Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
        Descricao.menu.caption = QStringLiteral("Plano Referencial");
    }
};

// The two variants: class, key parameter, key value, relation table and key column.
struct Variante
{
    const char* classe;
    const char* parametro;
    const char* tabela;
    const char* chave;
};
void PrintTo(const Variante& v, std::ostream* os) { *os << v.classe; }
const Variante kPadrao{"TVornDPRelacPlanoReferPlanoPadrao", "pCodigoPlanoPadrao", "PLANOPADRAOPLANOREFER", "CODIGOPADRAO"};
const Variante kEspec{"TVornDPRelacPlanoReferPlanoEspec", "pCodigoEmpresa", "PLANOESPECPLANOREFER", "CODIGOEMPRESA"};

/* Fixture: the same chart as standard plan 1 and as company 1's plan.

     1           synthetic 1        ATIVO
     11          analytic  1.1.01   CAIXA        -> 101 (plan 9); company: also -> 200 (plan 8)
     12          analytic  1.1.02   BANCOS       -> 101 and 102 (plan 9)
     3000000000  analytic  1.1.03   CLIENTE A    (sister accounts: one classification)
     3000000001  analytic  1.1.03   CLIENTE B

   referential plan 9: 100 synthetic, 101, 102, 103 analytic; plan 8: 200 analytic.
   Company 1 is configured for plan 9 only; company 2 for none.
*/
class RelacPlanoReferTest : public BancoPlanoPadrao, public ::testing::WithParamInterface<Variante>
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Nutilform::nRegisterClass<TVornDPRelacPlanoReferPlanoPadrao>(QString::fromLatin1(kPadrao.classe),
                                                                      Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TVornDPRelacPlanoReferPlanoEspec>(QString::fromLatin1(kEspec.classe),
                                                                     Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteDMCfgEmpresaCtbPlRefer>(QStringLiteral("TVornDMCfgEmpresaCtbPlRefer"),
                                                                 Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteDMPlanoReferencial>(QStringLiteral("TVornDMPlanoReferencial"),
                                                             Nutilform::TnTipoClasse::Cadastro);
        VornTestKit::SemearEmpresa(Con(), 2);
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'PADRAO', 1, 9999999999)");
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } contas[] = {
            {1, 1, "1", "ATIVO"}, {11, 2, "1.1.01", "CAIXA"}, {12, 2, "1.1.02", "BANCOS"},
            {kClienteA, 2, "1.1.03", "CLIENTE A"}, {kClienteB, 2, "1.1.03", "CLIENTE B"}};
        for (const auto& c : contas) {
            const QVariantList v{c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)};
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)", v);
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)", v);
        }
        for (int plano : {8, 9})
            Exec("insert into PLANOREFERENCIAL (CODIGOPLANOREFER, DESCRPLANOREFER) values (?, 'REFERENCIAL')", {plano});
        for (auto [plano, conta, tipo] : {std::tuple{9, 100, 1}, {9, 101, 2}, {9, 102, 2}, {9, 103, 2}, {8, 200, 2}})
            Exec("insert into PLANOREFERCONTAS (CODIGOPLANOREFER, CODIGOCONTA, CLASSIFCONTAREFER, DESCRCONTA, DATAINICIAL, "
                 "TIPOCONTA, CLASSIFCONTA) values (?, ?, ?, 'REFERENCIAL', ?, ?, ?)",
                 {plano, conta, QString::number(conta), QDate(2020, 1, 1), tipo, QString::number(conta)});
        Exec("insert into CFGEMPRESACTBPLREFER (CODIGOEMPRESA, CODIGOPLANOREFER) values (1, 9)");
        for (const char* tabela : {"PLANOPADRAOPLANOREFER", "PLANOESPECPLANOREFER"})
            for (auto [conta, refer] : {std::pair{11, 101}, {12, 101}, {12, 102}})
                Exec(QStringLiteral("insert into %1 values (1, ?, 9, ?)").arg(QString::fromLatin1(tabela)), {conta, refer});
        Exec("insert into PLANOESPECPLANOREFER values (1, 11, 8, 200)");
    }
    void TearDown() override
    {
        m_proc.reset();
        for (const char* c : {kPadrao.classe, kEspec.classe, "TVornDMCfgEmpresaCtbPlRefer", "TVornDMPlanoReferencial"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(c));
        BancoPlanoPadrao::TearDown();
    }

    // A run of the variant for key 1 (or `chave`) and that referential plan, its form built.
    TVornDPRelacPlanoReferBase& Rodar(const QString& planoRefer = QStringLiteral("9"), const QString& semCfg = "0",
                                      const QString& chave = QStringLiteral("1"), const Variante& v = GetParam())
    {
        m_proc.reset(Nutilform::CriarDMNovo<TVornDPRelacPlanoReferBase>(QString::fromLatin1(v.classe)));
        m_proc->CriarForm();
        m_proc->npqPowerParam.Param(QString::fromLatin1(v.parametro)).SetValue(chave);
        m_proc->npqPowerParam.Param("pCodigoPlanoRefer").SetValue(planoRefer);
        m_proc->npqPowerParam.Param("pListarSomenteSemCfg").SetValue(semCfg);
        ExecutarProcesso(*m_proc, false);
        return *m_proc;
    }
    Nutilform::TnGrade* Grade() { return m_proc->Form()->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid")); }
    // The grid as text: "account|S/A|description|referential account".
    QStringList Grid()
    {
        QStringList l;
        TnClientDataSet& ds = m_proc->Plano();
        for (int linha = 1; linha <= ds.RecordCount(); ++linha) {
            QStringList c;
            for (const char* campo : {"ContaCtb", "TipoContaCtb", "Descricao", "CodigoConta"})
                c << Grade()->Texto(linha, QString::fromLatin1(campo));
            l << c.join('|');
        }
        return l;
    }
    int Linha(qint64 conta) { return m_proc->Plano().Locate("ContaCtb", conta) ? m_proc->Plano().RecNo() : 0; }
    void Digitar(qint64 conta, const QString& refer) { ASSERT_TRUE(Grade()->Digitar(Linha(conta), "CodigoConta", refer)); }
    void Salvar() { m_proc->Form()->FindAction("ActSalvarProcesso")->Execute(); }
    // The variant's relations: "account>referential account@plan", in key order.
    QString Relacoes(const Variante& v = GetParam())
    {
        return Linhas(QStringLiteral("select CONTACTB || '>' || CODIGOCONTA || '@' || CODIGOPLANOREFER from %1 where %2 = 1 "
                                     "order by CODIGOPLANOREFER, CONTACTB, CODIGOCONTA")
                          .arg(QString::fromLatin1(v.tabela), QString::fromLatin1(v.chave)));
    }
    static QString Menu(const char* acao)
    {
        return "\"" + Wosfuncoes_u::GetMenuAction(QString::fromLatin1(acao)) + "\"";
    }

    std::unique_ptr<TVornDPRelacPlanoReferBase> m_proc;
};

INSTANTIATE_TEST_SUITE_P(Variantes, RelacPlanoReferTest, ::testing::Values(kPadrao, kEspec),
                         [](const auto& info) { return std::string(info.param.chave); });

const QString kRelacoesIniciais = "11>101@9;12>101@9;12>102@9";

TEST_P(RelacPlanoReferTest, ParametrosRecusados)
{
    const QString cfg = "\r\nPara configurar acesse o menu " + Menu("actTVornDMCfgEmpresaCtbPlRefer");
    ASSERT_NE(Menu("actTVornDMCfgEmpresaCtbPlRefer"), QString("\"\""));
    const struct { Variante v; const char* chave; const char* plano; QString erro; const char* parametro; } casos[] = {
        {kPadrao, "1", "nove", "Valor inválido para Plano Referencial", "pCodigoPlanoRefer"},
        {kEspec, "1", "77", "Valor inválido para Plano Referencial", "pCodigoPlanoRefer"},
        {kPadrao, "x", "9", "Valor inválido para Plano Padrão!", "pCodigoPlanoPadrao"},
        {kEspec, "x", "9", "Valor inválido para código da empresa!", "pCodigoEmpresa"},
        {kEspec, "2", "9", "Não existe Plano referencial configurado para esta empresa!" + cfg, "pCodigoEmpresa"},
        {kEspec, "1", "8", "Plano referencial não configurado para esta empresa!" + cfg, "pCodigoPlanoRefer"},
    };
    for (const auto& c : casos) {
        if (c.v.classe != GetParam().classe)
            continue;
        QString parametro;
        try {
            Rodar(QString::fromLatin1(c.plano), "0", QString::fromLatin1(c.chave), c.v);
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Message(), c.erro) << c.v.classe << " " << c.chave << " " << c.plano;
            parametro = e.Parametro();
        }
        EXPECT_EQ(parametro, QString::fromLatin1(c.parametro)) << c.v.classe << " " << c.chave << " " << c.plano;
    }
}

TEST_P(RelacPlanoReferTest, GradeDasContasComAContaReferencial)
{
    // an account with two relations in the plan shows the last one read
    Rodar();
    EXPECT_EQ(Grid(), QStringList({"1|S|1    ATIVO|", "11||1.1.01    CAIXA|101", "12||1.1.02    BANCOS|102",
                                   "3000000000||1.1.03    CLIENTE A|", "3000000001||1.1.03    CLIENTE B|"}));
    EXPECT_FALSE(m_proc->TeveAlteracao());
    for (const char* campo : {"ContaCtb", "TipoContaCtb", "Descricao"})
        EXPECT_FALSE(Grade()->ColunaEditavel(QString::fromLatin1(campo))) << campo;
    EXPECT_TRUE(Grade()->ColunaEditavel("CodigoConta"));
    // only the accounts without a relation in the plan
    Rodar("9", "1");
    EXPECT_EQ(Grid(), QStringList({"1|S|1    ATIVO|", "3000000000||1.1.03    CLIENTE A|", "3000000001||1.1.03    CLIENTE B|"}));
    // no row is deleted
    EXPECT_THROW(m_proc->Plano().Delete(), EAbort);
    EXPECT_EQ(m_proc->Plano().RecordCount(), 3);
}

TEST_P(RelacPlanoReferTest, ContaReferencialConferidaNaLinha)
{
    Rodar();
    const QString naoCadastrada = "Conta não cadastrada no plano referencial!\r\nPara cadastrar acesse o menu "
                                  + Menu("actTVornDMPlanoReferencial");
    ASSERT_NE(Menu("actTVornDMPlanoReferencial"), QString("\"\""));
    const struct { qint64 conta; const char* refer; QString erro; const char* mostra; } casos[] = {
        {11, "999", naoCadastrada, "101"},                                // not in the plan
        {11, "200", naoCadastrada, "101"},                                // another plan's account
        {11, "100", "Informe uma conta do tipo analítica!", "101"},       // synthetic for an analytic account
        {1, "100", "", "100"},                                            // a synthetic account takes either type
        {11, "103", "", "103"},
    };
    for (const auto& c : casos) {
        QString campo;
        EXPECT_EQ(Erro([&] { Grade()->Digitar(Linha(c.conta), "CodigoConta", c.refer); }, &campo), c.erro) << c.refer;
        EXPECT_EQ(campo, c.erro.isEmpty() ? QString() : QString("CodigoPlanoRefer"));
        EXPECT_EQ(Grade()->Texto(Linha(c.conta), "CodigoConta"), QString(c.mostra)) << c.refer;
    }
    EXPECT_TRUE(m_proc->TeveAlteracao());
}

TEST_P(RelacPlanoReferTest, GravaSoAsLinhasAlteradas)
{
    const QString outras = GetParam().tabela == kEspec.tabela ? "11>200@8;" : "";
    Rodar();
    Digitar(11, "");            // cleared: its relation in the plan goes, the other plan's stays
    Digitar(kClienteA, "102");  // a new relation beyond 32 bits
    Digitar(kClienteB, "101");
    Digitar(kClienteB, "");     // typed and cleared again: nothing to write
    Salvar();
    // 12 was not changed: both its relations stay
    EXPECT_EQ(Relacoes(), outras + "12>101@9;12>102@9;3000000000>102@9");
    // reloaded, nothing pending
    EXPECT_FALSE(m_proc->TeveAlteracao());
    EXPECT_EQ(Grid().mid(1, 3), QStringList({"11||1.1.01    CAIXA|", "12||1.1.02    BANCOS|102",
                                             "3000000000||1.1.03    CLIENTE A|102"}));
    // a changed row replaces the relation it showed; the account's other relation stays
    Digitar(12, "103");
    Salvar();
    EXPECT_EQ(Relacoes(), outras + "12>101@9;12>103@9;3000000000>102@9");
    // typed onto a relation the account already holds: no duplicate key
    Digitar(12, "101");
    Salvar();
    EXPECT_EQ(Relacoes(), outras + "12>101@9;3000000000>102@9");
}

TEST_P(RelacPlanoReferTest, ReplicarParaAsContasIrmas)
{
    Rodar();
    Nutilform::TnGrade* g = Grade();
    TnAction* replicar = m_proc->Form()->FindAction("nActReplicarParaContasIrmas");
    ASSERT_NE(replicar, nullptr);
    EXPECT_EQ(replicar->ShortCut, QString("Ctrl+Alt+R"));
    // from a synthetic row: refused, nothing asked
    g->IrPara(Linha(1));
    replicar->Execute();
    EXPECT_EQ(m_dialogos->Mensagens().value(0), QString("Favor selecionar uma Conta Analítica!"));
    // from an analytic row: "Não" leaves the sisters, "Sim" copies to every row of the classification
    Digitar(kClienteA, "103");
    const struct { const char* resposta; const char* irma; } casos[] = {{"Não", ""}, {"Sim", "103"}};
    for (const auto& c : casos) {
        m_dialogos->Responder(QString::fromUtf8(c.resposta));
        g->IrPara(Linha(kClienteA));
        replicar->Execute();
        EXPECT_EQ(g->Texto(Linha(kClienteB), "CodigoConta"), QString(c.irma)) << c.resposta;
        EXPECT_EQ(g->LinhaAtual(), Linha(kClienteA));
    }
    EXPECT_EQ(g->Texto(Linha(12), "CodigoConta"), QString("102"));
    Salvar();
    EXPECT_TRUE(Relacoes().endsWith("3000000000>103@9;3000000001>103@9"));
}

TEST_P(RelacPlanoReferTest, FalhaNaGravacaoNaoMudaNada)
{
    // 1,200 sister accounts: the save runs past its first batch of statements before the
    // database refuses the relation of the last one in the grid ("IRMA 999")
    const Variante& v = GetParam();
    const QString plano = v.tabela == kEspec.tabela ? "PLANOESPEC" : "PLANOPADRAO";
    for (int i = 0; i < 1200; ++i)
        Exec(QStringLiteral("insert into %1 (%2, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, 2, '1.1.04', ?)")
                 .arg(plano, QString::fromLatin1(v.chave)),
             {5000 + i, QStringLiteral("IRMA %1").arg(i)});
    const QString tabela = QString::fromLatin1(v.tabela);
    if (Con().EhSQLite())
        Exec(QStringLiteral("create trigger FALHA_RELAC before insert on %1 when NEW.CONTACTB = 5999 "
                            "begin select raise(abort, 'relacao recusada'); end").arg(tabela));
    else {
        Exec("create function FALHA_RELAC() returns trigger as $$ begin if NEW.CONTACTB = 5999 then "
             "raise exception 'relacao recusada'; end if; return NEW; end $$ language plpgsql");
        Exec(QStringLiteral("create trigger FALHA_RELAC before insert on %1 for each row execute function FALHA_RELAC()")
                 .arg(tabela));
    }
    const QString antes = Relacoes();
    Rodar();
    Digitar(11, "");
    Digitar(5000, "103");
    m_dialogos->Responder("Sim");
    Grade()->IrPara(Linha(5000));
    m_proc->Form()->FindAction("nActReplicarParaContasIrmas")->Execute();
    const QString erro = Erro([&] { Salvar(); });
    EXPECT_TRUE(erro.startsWith("Encontrado problema ao salvar os dados: \r\n")) << erro.toStdString();
    EXPECT_TRUE(erro.contains("relacao recusada")) << erro.toStdString();
    EXPECT_EQ(Relacoes(), antes);
    EXPECT_FALSE(Con().EmTransacao());
    // the grid keeps the edits, still pending
    EXPECT_TRUE(m_proc->TeveAlteracao());
    EXPECT_EQ(Grade()->Texto(Linha(11), "CodigoConta"), QString());
    EXPECT_EQ(Grade()->Texto(Linha(5999), "CodigoConta"), QString("103"));
}

TEST_P(RelacPlanoReferTest, CancelarRecarregaSemAsAlteracoes)
{
    Rodar();
    Digitar(11, "103");
    Digitar(kClienteA, "101");
    m_proc->Form()->FindAction("ActCancelarProcesso")->Execute();
    EXPECT_EQ(Grid().mid(1, 3), QStringList({"11||1.1.01    CAIXA|101", "12||1.1.02    BANCOS|102",
                                             "3000000000||1.1.03    CLIENTE A|"}));
    EXPECT_FALSE(m_proc->TeveAlteracao());
    EXPECT_EQ(Relacoes().right(kRelacoesIniciais.size()), kRelacoesIniciais);
}

TEST_P(RelacPlanoReferTest, CoresDasLinhas)
{
    // rows in grid order: 1, 11, 12, CLIENTE A, CLIENTE B
    Rodar();
    Nutilform::TnGrade* g = Grade();
    g->IrPara(3);
    const struct { int linha; int fundo; bool negrito; } casos[] = {
        {1, Nutilestilo::clVerdeClaro, true},               // synthetic
        {2, Nutilestilo::RGB(226, 226, 226), false},        // analytic, even row
        {3, Nutilestilo::RGB(160, 172, 254), false},        // current row
        {4, Nutilestilo::RGB(226, 226, 226), false},
        {5, -1, false},                                     // analytic, odd row
    };
    for (const auto& c : casos) {
        const TnEstilo e = g->EstiloCelula(c.linha, "Descricao");
        EXPECT_EQ(e.corFundo, c.fundo) << c.linha;
        EXPECT_EQ(e.negrito, c.negrito) << c.linha;
    }
    g->IrPara(1);
    EXPECT_EQ(g->EstiloCelula(1, "Descricao"), Nutilestilo::Estilo(true, -1, Nutilestilo::RGB(160, 172, 254)));
}

} // namespace
