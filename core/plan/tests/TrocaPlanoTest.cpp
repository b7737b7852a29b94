// Relation grid of the chart swap: the table inventory and its row filters (the office's
// financial tables), the has-records test over the distinct sets, the grid's rows and styles,
// the branch entry, the insert and delete guards, the pending-changes question, and the
// commands: suggestion, copy to siblings, audit, one code for all, relation files and preview.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPTrocaPlano_U.h"
#include "host/data/NPacoteXml_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

const qint64 kContaGrande = 9999999999LL;   // beyond a 16-bit (and a 32-bit) integer

/* Fixture: company 1's own chart and where each account has records.

     1    S 1        ATIVO
     11   S 1.1      CIRCULANTE
     111  A 1.1.01   CAIXA          stored balance (SALDOCTB)
     112  A 1.1.02   BANCOS         entry, credit column (LCTOCTB)
     113  A 1.1.03   CLIENTES       referential relation (PLANOESPECPLANOREFER)
     114  A 1.1.04   IMOBILIZADO    nowhere (an entry's null debit is no record)
     2    S 2        PASSIVO
     21   S 2.1      FORNECEDORES
     211  A 2.1.01   FORNECEDOR A   entry, credit column
     212  A 2.1.01   FORNECEDOR B   stored balance

   Standard plan 1: CAIXA under "1" and under "5" (5001 and 1001), BANCOS under "4" and "3"
   (4002, 3002), ATIVO synthetic (1), and account 9999999999.
*/
class TrocaPlanoTest : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Nutilform::nRegisterClass<TVornDPTrocaPlano>(QStringLiteral("TVornDPTrocaPlano"), Nutilform::TnTipoClasse::Processo);
        ASSERT_TRUE(m_pasta.isValid());
        m_pastaAnterior = Nutilarquivo::PastaPrograma();
        Nutilarquivo::SetPastaPrograma(m_pasta.path() + QLatin1Char('/'));
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } contas[] = {
            {1, 1, "1", "ATIVO"}, {11, 1, "1.1", "CIRCULANTE"}, {111, 2, "1.1.01", "CAIXA"}, {112, 2, "1.1.02", "BANCOS"},
            {113, 2, "1.1.03", "CLIENTES"}, {114, 2, "1.1.04", "IMOBILIZADO"}, {2, 1, "2", "PASSIVO"},
            {21, 1, "2.1", "FORNECEDORES"}, {211, 2, "2.1.01", "FORNECEDOR A"}, {212, 2, "2.1.01", "FORNECEDOR B"}};
        for (const auto& c : contas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
        for (qint64 conta : {111, 212})
            Exec("insert into SALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO) values (1, 1, ?, ?, 'LN')",
                 {conta, QDate(2026, 1, 31)});
        int chave = 0;
        for (qint64 conta : {112, 211})
            Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
                 "ORIGEMDADO, CONTACTBCRED, CONTACTBDEB) values (1, ?, 1, ?, 10, ?, 1, ?, null)",
                 {++chave, QDate(2026, 1, 5), QDateTime(QDate(2026, 1, 5), QTime(10, 0)), conta});
        Exec("insert into PLANOESPECPLANOREFER values (1, 113, 9, 101)");
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'PADRAO', 1, 9999999999)");
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } padrao[] = {
            {1, 1, "1", "ATIVO"}, {5001, 2, "5.1.01", "Caixa"}, {1001, 2, "1.1.01", "CAIXA"}, {4002, 2, "4.1.01", "BANCOS"},
            {3002, 2, "3.1.01", "Bancos"}, {kContaGrande, 2, "9.9.99", "CONTA GRANDE"}};
        for (const auto& c : padrao)
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
    }
    void TearDown() override
    {
        m_proc.reset();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPTrocaPlano"));
        Nutilarquivo::SetPastaPrograma(m_pastaAnterior);
        BancoPlanoPadrao::TearDown();
    }

    TVornDPTrocaPlano& Rodar(const QString& empresa = "1", const QString& padrao = "1")
    {
        m_proc.reset(Nutilform::CriarDMNovo<TVornDPTrocaPlano>(QStringLiteral("TVornDPTrocaPlano")));
        m_proc->CriarForm();
        m_proc->npqPowerParam.Param("pCodigoEmpresa").SetValue(empresa);
        m_proc->npqPowerParam.Param("pCodigoPadrao").SetValue(padrao);
        ExecutarProcesso(*m_proc, false);
        return *m_proc;
    }
    TnClientDataSet& Grade() { return m_proc->cdsPlanoEspec(); }
    Nutilform::TnGrade* GradeForm() { return m_proc->Form()->Find<Nutilform::TnGrade>(QStringLiteral("nDBGridDataSet")); }
    int Linha(qint64 conta) { return Grade().Locate("ContaCtb", conta) ? Grade().RecNo() : 0; }
    bool Digitar(qint64 conta, const char* campo, const QString& texto)
    {
        return GradeForm()->Digitar(Linha(conta), QString::fromLatin1(campo), texto);
    }
    // "account:new account:style" per row, in the grid's order; the new account empty when none.
    QString Relacoes()
    {
        QStringList l;
        TnClientDataSet& ds = Grade();
        for (int i = 0; i < ds.RecordCount(); ++i)
            ds.NaLinha(i, [&] {
                l << ds.FieldByName("ContaCtb")->AsString() + ':' + ds.FieldByName("NovaContaCtb")->AsString() + ':'
                        + ds.FieldByName("Style")->AsString();
            });
        return l.join(' ');
    }
    bool Executar(const char* acao) { return m_proc->Form()->FindAction(QString::fromLatin1(acao))->Execute(); }
    void Relacionar(qint64 conta, qint64 nova)
    {
        ASSERT_TRUE(Digitar(conta, "NovaContaCtb", QString::number(nova)));
    }

    QTemporaryDir m_pasta;
    QString m_pastaAnterior;
    std::unique_ptr<TVornDPTrocaPlano> m_proc;
};

const QString kCarga = "1::1 11::1 111::2 112::2 113::2 2::1 21::1 211::2 212::2";

TEST_F(TrocaPlanoTest, InventarioNaOrdemComAsChavesDosDonos)
{
    TnInventarioTrocaPlano inv;
    ASSERT_EQ(inv.Count(), 60);
    EXPECT_EQ(inv.FListaTabCampPrimeiroUpdate, 5);
    EXPECT_EQ(inv.Item(inv.FListaTabCampPrimeiroUpdate).Tabela, "LctoCtb");
    const struct { int i; const char* tabela; const char* campos; const char* estab; const char* chave; const char* autoInc; const char* tratador; } casos[] = {
        {0, "SaldoCtb", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATASALDO,TIPOLANCAMENTO", "", ""},
        {5, "LctoCtb", "ContaCtbCred|ContaCtbDeb", "CODIGOESTAB", "CODIGOEMPRESA,CHAVELCTOCTB", "CHAVELCTOCTB", ""},
        {9, "ConcBancDefCompl", "ContaCtb|ContaCtbCPartCred|ContaCtbCPartDeb", "", "CODIGOEMPRESA,CONTACTB,CODIGOHISTCTB,DESCRBANCO", "", ""},
        // the owners' keys: the opening balances' entry kind, the revenue sequences' SEQ
        {14, "ImplSaldoCtb", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CODIGOMOEDA,TIPOLANCAMENTO,CONTACTB", "",
         "JuntarImplSaldoCtb"},
        {24, "PlEspReceitaSeq", "ContaCtb", "", "CODIGOEMPRESA,CODIGORECEITA,SEQ", "", ""},
        {28, "TabelaCtbFin", "ContaCtb", "", "CODIGOTABCTBFIN", "", ""},
        {39, "TABELACTBPAT", "CONTACTB", "", "CODIGOEMPRESA, CONTACTB, CODIGOESTAB", "", "ExcluirContaAnterior"},
        {54, "RELACCONTAESCRRESUMIDADET", "CONTACTB", "CODIGOESTAB", "CODIGOEMPRESA, CODIGOESTAB, SEQ, CONTACTB", "SEQ",
         "ExcluirContaAnterior"},
        {59, "LCTOCTBEXCLUIDO", "CONTACTBCRED|CONTACTBDEB", "", "IDLCTOCTBEXCL", "", ""},
    };
    for (const auto& c : casos) {
        const TnDadoTP& d = inv.Item(c.i);
        EXPECT_EQ(d.Tabela, c.tabela) << c.i;
        EXPECT_EQ(d.Campos.join('|'), c.campos) << c.i;
        EXPECT_EQ(d.CampoEstab, c.estab) << c.i;
        EXPECT_EQ(d.CamposChavePrimaria, c.chave) << c.i;
        EXPECT_EQ(d.CampoAutoInc, c.autoInc) << c.i;
        EXPECT_EQ(d.TratadorColisao, c.tratador) << c.i;
    }
    // only the office's financial tables are never rewritten for one company
    for (int i = 0; i < inv.Count(); ++i)
        EXPECT_EQ(inv.Item(i).SomenteConsulta, inv.Item(i).Tabela == "TabelaCtbFin") << i;
}

TEST_F(TrocaPlanoTest, UmaConsultaPorColunaEContasComRegistro)
{
    TnInventarioTrocaPlano inv;
    inv.SetCodigoEmpresa(1);
    int colunas = 0;
    for (int i = 0; i < inv.Count(); ++i)
        colunas += int(inv.Item(i).Campos.size());
    // every table and column of the inventory exists: an account nowhere reads them all once
    EXPECT_FALSE(inv.ContaTemRegistro(114));
    EXPECT_EQ(inv.ConsultasDistintas(), colunas);
    const struct { qint64 conta; bool tem; } casos[] = {{111, true}, {112, true}, {113, true}, {114, false}, {212, true}, {1, false}};
    for (const auto& c : casos)
        EXPECT_EQ(inv.ContaTemRegistro(c.conta), c.tem) << c.conta;
    EXPECT_EQ(inv.ConsultasDistintas(), colunas);
    // a null account is never listed; the sets hold what was read until cleared
    EXPECT_EQ(inv.PegarSumario(5, 1).size(), 0u);
    EXPECT_EQ(inv.PegarSumario(5, 0), TnSumarioConta({112, 211}));
    Exec("insert into RELACFPAPLANOCONTAS values (1, 114)");
    EXPECT_FALSE(inv.ContaTemRegistro(114));
    inv.LimparSumarios();
    EXPECT_TRUE(inv.ContaTemRegistro(114));
    // tables with two account columns are searched column by column
    Exec("insert into TABCTBEMP (CODIGOEMPRESA, CODIGOTABCTB, CONTADEB, CONTACRED) values (1, 1, null, 77)");
    inv.LimparSumarios();
    EXPECT_TRUE(inv.ContaTemRegistro(77));
    // another company's rows are not this company's
    Exec("insert into CUSTOESCRIT values (1, 2, 78)");
    EXPECT_FALSE(inv.ContaTemRegistro(78));
}

TEST_F(TrocaPlanoTest, TabelasFinanceirasDoEscritorioDaEmpresa)
{
    TnInventarioTrocaPlano inv;
    inv.SetCodigoEmpresa(1);
    const int fin = 28;
    // no office shares the company's registration: nothing of the table is touched
    Exec("insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT, INSCRFEDERAL) values (3, 'OUTRO', '99888777000166')");
    Exec("insert into TABELACTBFIN values (1, 3, 500)");
    EXPECT_EQ(inv.PegarWhere(fin), " where 0 = 1");
    EXPECT_FALSE(inv.ContaTemRegistro(500));
    Exec("insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT, INSCRFEDERAL) values (7, 'ESCRITORIO', '11222333000181')");
    Exec("insert into TABELACTBFIN values (2, 7, 501)");
    inv.LimparSumarios();
    EXPECT_EQ(inv.PegarWhere(fin), " where CODIGOESCRIT = 7");
    EXPECT_TRUE(inv.ContaTemRegistro(501));
    EXPECT_FALSE(inv.ContaTemRegistro(500));
    EXPECT_EQ(inv.PegarWhere(0), " where codigoempresa = 1");
}

TEST_F(TrocaPlanoTest, ParametrosRecusados)
{
    const struct { const char* empresa; const char* padrao; const char* parametro; const char* erro; } casos[] = {
        {"", "1", "pCodigoEmpresa", "Código da empresa inválido."},
        {"0", "1", "pCodigoEmpresa", "Código da empresa inválido."},
        {"1", "x", "pCodigoPadrao", "Código do plano padrão inválido."},
        {"1", "", "pCodigoPadrao", "Código do plano padrão inválido."},
    };
    for (const auto& c : casos) {
        QString parametro, erro;
        try {
            Rodar(c.empresa, c.padrao);
        } catch (const EnParam& e) {
            parametro = e.Parametro();
            erro = e.Message();
        }
        EXPECT_EQ(parametro, c.parametro) << c.empresa << " " << c.padrao;
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.empresa << " " << c.padrao;
    }
}

TEST_F(TrocaPlanoTest, GradeListaSinteticasEAnaliticasComRegistro)
{
    Rodar();
    // the unused analytic account is left out; synthetic rows 1, analytic 2
    EXPECT_EQ(Relacoes(), kCarga);
    ASSERT_TRUE(Grade().Locate("ContaCtb", 112));
    EXPECT_EQ(Grade().FieldByName("DescrConta")->AsString(), "      BANCOS");
    EXPECT_EQ(Grade().FieldByName("TipoContaDes")->AsString(), "A");
    EXPECT_EQ(Grade().FieldByName("TemRegistro")->AsInteger(), 1);
    ASSERT_TRUE(Grade().Locate("ContaCtb", 21));
    EXPECT_EQ(Grade().FieldByName("TipoContaDes")->AsString(), "S");
    EXPECT_EQ(Grade().FieldByName("TemRegistro")->AsInteger(), 0);
    EXPECT_FALSE(m_proc->TeveAlteracao());
    for (const char* campo : {"ContaCtb", "ClassifConta", "DescrConta"})
        EXPECT_FALSE(GradeForm()->ColunaEditavel(QString::fromLatin1(campo))) << campo;
    for (const char* campo : {"NovaContaCtb", "CodigoEstab"})
        EXPECT_TRUE(GradeForm()->ColunaEditavel(QString::fromLatin1(campo))) << campo;
    // no form class is registered: the grid is the process form's and running its set-up by name does nothing
    EXPECT_FALSE(Nutilform::ClasseRegistrada(m_proc->GetFormClass()));
    EXPECT_FALSE(m_proc->npqPowerParam.ExecutarAction("actConfigurarCxGrid"));
}

TEST_F(TrocaPlanoTest, FilialDigitadaEGuardas)
{
    Rodar();
    // a row without records takes no branch, and says nothing
    EXPECT_TRUE(Digitar(21, "CodigoEstab", "2"));
    EXPECT_TRUE(Grade().FieldByName("CodigoEstab")->IsNull());
    EXPECT_TRUE(Digitar(112, "CodigoEstab", "2"));
    EXPECT_EQ(Grade().FieldByName("CodigoEstab")->AsInteger(), 2);
    EXPECT_EQ(Erro([&] { Digitar(113, "CodigoEstab", "9"); }), "Filial inválida!");
    Grade().Locate("ContaCtb", 113);
    EXPECT_TRUE(Grade().FieldByName("CodigoEstab")->IsNull());
    // text that is no number clears it
    EXPECT_TRUE(Digitar(112, "CodigoEstab", "x"));
    EXPECT_TRUE(Grade().FieldByName("CodigoEstab")->IsNull());
    // a user's insert is cancelled and a delete refused
    const int linhas = Grade().RecordCount();
    Grade().Append();
    EXPECT_EQ(Grade().State(), dsBrowse);
    EXPECT_EQ(Erro([&] { Grade().Delete(); }), "Não é possível excluir registros!");
    EXPECT_EQ(Grade().RecordCount(), linhas);
}

TEST_F(TrocaPlanoTest, FecharPerguntaSoComAlteracoes)
{
    Rodar();
    EXPECT_TRUE(m_proc->Form()->Eventos().PodeFechar());
    EXPECT_EQ(m_dialogos->Transcricao().size(), 0u);
    Relacionar(111, 1001);
    EXPECT_TRUE(m_proc->TeveAlteracao());
    // "Cancelar" keeps the form and the edit
    m_dialogos->Responder("Cancelar");
    EXPECT_FALSE(m_proc->Form()->Eventos().PodeFechar());
    EXPECT_EQ(m_dialogos->Transcricao().back().texto,
              "Existem alterações pendentes não salvas. Deseja salvar as configurações para abrir posteriormente?");
    Grade().Locate("ContaCtb", 111);
    EXPECT_EQ(Grade().FieldByName("NovaContaCtb")->AsLargeInt(), 1001);
    // "Sim" saves the company's default file, which the next load offers
    m_dialogos->Responder("Sim");
    EXPECT_TRUE(m_proc->Form()->Eventos().PodeFechar());
    const QString padrao = m_proc->PegarArquivoRelacionamento();
    EXPECT_TRUE(QFileInfo::exists(padrao));
    EXPECT_EQ(QFileInfo(padrao).fileName(), "11222333000181_1.xml");
    m_dialogos->Responder("Sim");
    Rodar();
    EXPECT_EQ(m_dialogos->Transcricao().back().texto,
              "Foi localizado um relacionamento anteriormente efetuado para esta empresa com este plano de contas. Deseja "
              "recuperar as configurações?");
    EXPECT_EQ(Relacoes(), "1::1 11::1 111:1001:0 112::2 113::2 2::1 21::1 211::2 212::2");
    EXPECT_FALSE(m_proc->TeveAlteracao());
    // the reset asks, then reads the database again (and offers the file again)
    m_dialogos->Responder("Não");
    Executar("ActCancelarProcesso");
    Relacionar(112, 4002);
    m_dialogos->Responder("Sim");
    m_dialogos->Responder("Não");
    Executar("ActCancelarProcesso");
    EXPECT_EQ(Relacoes(), kCarga);
    EXPECT_FALSE(m_proc->TeveAlteracao());
}

TEST_F(TrocaPlanoTest, SugestaoPelaDescricao)
{
    Rodar();
    Relacionar(212, 77);
    Executar("nActSugerirRelacionamento");
    // CAIXA: the account under the row's first classification character; BANCOS: none under
    // "1", so the lowest character; synthetic and related rows are left alone
    EXPECT_EQ(Relacoes(), "1::1 11::1 111:1001:0 112:3002:0 113::2 2::1 21::1 211::2 212:77:0");
}

TEST_F(TrocaPlanoTest, DuplicarParaIrmas)
{
    Rodar();
    Relacionar(212, 77);
    Grade().Locate("ContaCtb", 211);
    Executar("nActReplicarParaContasIrmas");
    // an empty source clears every sibling
    EXPECT_EQ(Relacoes(), kCarga);
    Relacionar(211, 88);
    Executar("nActReplicarParaContasIrmas");
    EXPECT_EQ(Relacoes(), "1::1 11::1 111::2 112::2 113::2 2::1 21::1 211:88:0 212:88:0");
    Grade().Locate("ContaCtb", 21);
    EXPECT_EQ(Erro([&] { m_proc->nActReplicarParaContasIrmasExecute(); }), "Opção válida apenas para contas analíticas!");
}

TEST_F(TrocaPlanoTest, AuditoriaSinalizaSemRelacaoSobSinteticaSemRelacao)
{
    Rodar();
    Relacionar(11, 1);
    Executar("nActAuditarRelacionamento");
    EXPECT_EQ(Relacoes(), "1::1 11:1:1 111::0 112::0 113::0 2::1 21::1 211::3 212::3");
    EXPECT_TRUE(m_proc->TemContasParaAuditar());
}

TEST_F(TrocaPlanoTest, UmCodigoParaTodas)
{
    Rodar();
    Relacionar(112, 4002);
    Grade().Locate("ContaCtb", 111);
    m_dialogos->ResponderTexto("abc");
    EXPECT_EQ(Erro([&] { m_proc->Atribuircdigoparatodas1Click("Atribuir"); }),
              "Código \"abc\" inválido: informe o código de uma conta ou \"=\".");
    EXPECT_EQ(Relacoes(), "1::1 11::1 111::2 112:4002:0 113::2 2::1 21::1 211::2 212::2");
    // "=": each unrelated account with records to its own code; the synthetic rows have none
    m_dialogos->ResponderTexto("=");
    Executar("nActAtribuirCodigoParaTodas");
    EXPECT_EQ(Relacoes(), "1::1 11::1 111:111:0 112:4002:0 113:113:0 2::1 21::1 211:211:0 212:212:0");
}

TEST_F(TrocaPlanoTest, ArquivosDeRelacionamento)
{
    Rodar();
    Relacionar(111, kContaGrande);
    Relacionar(112, 4002);
    ASSERT_TRUE(Digitar(112, "CodigoEstab", "2"));
    Relacionar(11, 1);
    const QString curto = m_pasta.filePath("curto.xml");
    const QString completo = m_pasta.filePath("completo.xml");
    m_dialogos->ResponderTexto(curto);
    Executar("nActSalvarConfiguracoes");
    m_proc->SalvarRelacionamento(completo, true);
    ASSERT_FALSE(m_dialogos->Escolhas().empty());
    EXPECT_EQ(m_dialogos->Escolhas().back().filtro, "*.xml|*.xml");
    TnClientDataSetMem lido;
    Nutildb::CarregarPacoteXml(lido, curto);
    EXPECT_EQ(lido.FieldNames().join(','), "ContaCtb,NovaContaCtb,CodigoEstab");
    EXPECT_EQ(lido.RecordCount(), 3);
    Nutildb::CarregarPacoteXml(lido, completo);
    EXPECT_EQ(lido.FieldNames().join(','),
              "ContaCtb,NovaContaCtb,CodigoEstab,CodigoEmpresa,CodigoPadrao,TipoConta,ClassifConta,DescrConta,TemRegistro,Style");
    EXPECT_EQ(lido.FieldByName("NovaContaCtb")->DataType(), ftLargeint);
    EXPECT_EQ(lido.FieldByName("ClassifConta")->Size(), 30);
    const QString esperado = "1::1 11:1:1 111:9999999999:0 112:4002:0 113::2 2::1 21::1 211::2 212::2";
    for (const QString& arquivo : {curto, completo}) {
        m_dialogos->Responder("Sim");
        Executar("ActCancelarProcesso");
        EXPECT_EQ(Relacoes(), kCarga);
        m_dialogos->ResponderTexto(arquivo);
        Executar("nActAbrirConfiguracoes");
        EXPECT_EQ(Relacoes(), esperado) << arquivo.toStdString();
        Grade().Locate("ContaCtb", 112);
        EXPECT_EQ(Grade().FieldByName("CodigoEstab")->AsInteger(), 2) << arquivo.toStdString();
    }
    // a file of another plan or chart: only the accounts the grid lists
    TnClientDataSetMem outro;
    outro.AddField("ContaCtb", ftLargeint);
    outro.AddField("NovaContaCtb", ftLargeint);
    outro.AddField("CodigoEstab", ftInteger);
    outro.CreateDataSet();
    for (auto [conta, nova] : {std::pair<qint64, qint64>{114, 5}, {113, 6}, {999, 7}}) {
        outro.Append();
        outro.FieldByName("ContaCtb")->SetAsLargeInt(conta);
        outro.FieldByName("NovaContaCtb")->SetAsLargeInt(nova);
        outro.Post();
    }
    Nutildb::SalvarPacoteXml(outro, m_pasta.filePath("outro.xml"));
    m_proc->CarregarRelacionamento(m_pasta.filePath("outro.xml"));
    EXPECT_EQ(Relacoes(), "1::1 11:1:1 111:9999999999:0 112:4002:0 113:6:0 2::1 21::1 211::2 212::2");
    EXPECT_NE(Erro([&] { m_proc->CarregarRelacionamento(m_pasta.filePath("nenhum.xml")); }), "");
    m_dialogos->Responder("Não");
    EXPECT_TRUE(m_proc->Form()->Eventos().PodeFechar());
}

TEST_F(TrocaPlanoTest, PastaDaEmpresaPelaInscricao)
{
    Exec("update ESTAB set INSCRFEDERAL = '12.345.678/0001-90' where CODIGOEMPRESA = 1 and CODIGOESTAB = 1");
    Rodar();
    const QString pasta = m_proc->PastaEmpresa();
    EXPECT_EQ(QDir(pasta).dirName(), "Empresa_12345678000190");
    EXPECT_EQ(QDir::cleanPath(pasta), QDir::cleanPath(m_pasta.filePath("temp/TrocaPlano/Empresa_12345678000190")));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    EXPECT_EQ(QFileInfo(m_proc->PegarArquivoRelacionamento()).fileName(), "12345678000190_1.xml");
    EXPECT_EQ(QFileInfo(m_proc->PegarArquivoPreVisualiza()).fileName(), "PreVisualiza_1.xml");
}

TEST_F(TrocaPlanoTest, PreVisualizacaoEDiagnostico)
{
    Rodar();
    // nothing related: nothing happens
    Executar("nActPreVisualizarBalancete");
    EXPECT_TRUE(m_dialogos->Mensagens().isEmpty());
    Relacionar(111, 1001);
    Executar("nActPreVisualizarBalancete");
    ASSERT_EQ(m_dialogos->Mensagens().size(), 1);
    EXPECT_EQ(m_dialogos->Mensagens().back(), "A pré-visualização do balancete ainda não está disponível.");
    // the diagnostic text mode paints the form red, and writes the distinct sets it reads
    Executar("nActGravarTXT");
    EXPECT_TRUE(m_proc->GravarTXT());
    EXPECT_EQ(m_proc->Form()->CorFundo(), 255);
    m_proc->Inventario().LimparSumarios();
    m_proc->Inventario().ContaTemRegistro(1);
    EXPECT_TRUE(QFileInfo::exists(m_pasta.filePath("tsLctoCtb_ContaCtbCred.txt")));
    Executar("nActGravarTXT");
    EXPECT_FALSE(m_proc->GravarTXT());
    EXPECT_EQ(m_proc->Form()->CorFundo(), Nutilestilo::clBtnFace);
}

} // namespace
