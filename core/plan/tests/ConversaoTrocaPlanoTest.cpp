// Conversion of a company's chart to a standard plan: entries split by branch, chains through
// temporary codes, opening balances netted per entry type, referential links and history
// rows following their accounts, person accounts, the old accounts deleted and the plan
// recorded; logged collisions, unrelated accounts and the diagnostic mode write nothing.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornConversaoTrocaPlano_U.h"
#include "core/plan/VornDPTrocaPlano_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;
using TnLinha = TnConversaoTrocaPlano::TnLinhaGrade;

namespace {

/* Company 1 (branches 1 and 2) and standard plan 1 (mask 9.99.9999, final account 100000).

   company                               relation        records
     1    S 1      ATIVO                 -> 1            (none)
     9    S 9      RESERVA               none            (none: serves as a temporary code)
     11   S 1.1    CIRCULANTE            -> 11
     111  A 1.1.01 CAIXA                 -> 1001         entries, opening balances, link, history
     112  A 1.1.02 BANCOS                -> 1002 br. 2   entries (credit), budget
     113  A 1.1.03 JOSE DA SILVA         -> 12 (synth.)  entry; customer of that name: 120001
     114  A 1.1.04 CAIXA 2               -> 1001         opening balances, link, history
     115  A 1.1.05 APLICACOES            -> 1003 br. 2   entry (credit)
     501  A 1.1.06 A                     -> 502          entry (A -> B -> C)
     502  A 1.1.07 B                     -> 503          entry
     601  A 1.1.08 X                     -> 602          entry (X <-> Y)
     602  A 1.1.09 Y                     -> 601          entry, cost-centre row
*/
class ConversaoTrocaPlanoTest : public BancoPlanoPadrao
{
protected:
    // The rows are laid out so that one conversion meets every situation of the table above.
    // Company codes 502, 601 and 602 are also codes of the standard plan, which is what forces
    // chains and swaps.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        // The folder is a global setting, so the previous value is saved before it is replaced and
        // put back in TearDown.
        m_pastaAnterior = Nutilarquivo::PastaPrograma();
        Nutilarquivo::SetPastaPrograma(m_pasta.path() + QLatin1Char('/'));
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } contas[] = {
            {1, 1, "1", "ATIVO"}, {9, 1, "9", "RESERVA"}, {11, 1, "1.1", "CIRCULANTE"}, {111, 2, "1.1.01", "CAIXA"},
            {112, 2, "1.1.02", "BANCOS"}, {113, 2, "1.1.03", "JOSE DA SILVA"}, {114, 2, "1.1.04", "CAIXA 2"},
            {115, 2, "1.1.05", "APLICACOES"}, {501, 2, "1.1.06", "A"}, {502, 2, "1.1.07", "B"}, {601, 2, "1.1.08", "X"},
            {602, 2, "1.1.09", "Y"}};
        // User 7 is an ordinary value here; the checks after a conversion require that no account
        // is left with user -15.
        for (const auto& c : contas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGOUSUARIO) "
                 "values (1, ?, ?, ?, ?, 7)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
        // Account 113 lies exactly on the client classification. Together with its description,
        // which equals the name of person 1 below, this leads the conversion to that person's
        // account 120001 instead of the synthetic 12.
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CLASSIFCLIENTE) values (1, '1.1.03')");
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL, MASCGRUPO1) "
             "values (1, 'PADRAO', 1, 100000, '9.99.9999')");
        const struct { qint64 conta; int tipo; const char* classif; const char* descr; } padrao[] = {
            {1, 1, "1", "ATIVO"}, {11, 1, "1.01", "CIRCULANTE"}, {12, 1, "1.02", "CLIENTES"},
            {1001, 2, "1.01.0001", "CAIXA"}, {1002, 2, "1.01.0002", "BANCOS"}, {1003, 2, "1.01.0003", "APLICACOES"},
            {502, 2, "1.01.0502", "B"}, {503, 2, "1.01.0503", "C"}, {601, 2, "1.01.0601", "X"}, {602, 2, "1.01.0602", "Y"}};
        for (const auto& c : padrao)
            Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, QString::fromLatin1(c.classif), QString::fromLatin1(c.descr)});
        // The number of the new plan is recorded in this row at the end, so it has to exist
        // beforehand.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (1, ?, ?)",
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (1, 'JOSE DA SILVA')");
        Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI) values (1, 1, 120001)");
        // key, branch, debit, credit, value
        const struct { int chave; int estab; QVariant deb; QVariant cred; int valor; } lctos[] = {
            {1, 1, 111, 112, 50},  // credit moves to branch 2: split
            {2, 1, 112, 115, 20},  // both move: split once
            {3, 1, QVariant(), 112, 30}, // single-sided: moves whole
            {4, 1, 501, 601, 7},   {5, 1, 502, 602, 3}, {6, 1, 111, 112, 1}, {7, 1, 111, 112, 2},
            {8, 1, 113, 111, 4}};
        for (const auto& l : lctos)
            Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
                 "ORIGEMDADO, CONTACTBDEB, CONTACTBCRED) values (1, ?, ?, ?, ?, ?, 1, ?, ?)",
                 {l.chave, l.estab, QDate(2026, 2, 1), l.valor, QDateTime(QDate(2026, 2, 1), QTime(9, 0)), l.deb, l.cred});
        // This row belongs to entry 5 and its credit account 602, so it has to follow that account
        // to 601.
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (1, 5, -1, 10, 602, ?, 3, 1)",
             {QDate(2026, 2, 1)});
        // branch, currency, entry type, account, nature, value
        const struct { int estab; int moeda; const char* tipo; qint64 conta; int natureza; int valor; } saldos[] = {
            {1, 0, "LN", 111, 1, 100}, {1, 0, "LN", 114, -1, 30},  // 70 debit
            {1, 1, "LN", 111, 1, 30},  {1, 1, "LN", 114, -1, 100}, // 70 credit
            {1, 0, "LS", 114, 1, 40}};                              // another entry type: kept apart
        for (const auto& s : saldos)
            Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                 "NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) values (1, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {s.estab, s.moeda, QString::fromLatin1(s.tipo), s.conta, QDate(2026, 1, 1), s.natureza, s.valor,
                  QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
        Exec("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM, "
             "VALORORCAM) values (1, 1, 1, 0, 112, ?, 500)",
             {QDate(2026, 3, 1)});
        // calculation lines: 111 and 114 both feed account 1; 114's own line from account 1
        for (const auto& [conta, calc] : std::vector<std::pair<qint64, qint64>>{{1, 111}, {1, 114}, {114, 1}})
            Exec("insert into CALCPLANOESPEC (CODIGOEMPRESA, CONTACTB, CONTACTBCALC, OPERACAO) values (1, ?, ?, 1)", {conta, calc});
        // Both accounts point to the same referential code 101, so after the merge the two links
        // would be identical.
        Exec("insert into PLANOESPECPLANOREFER values (1, 111, 9, 101)");
        Exec("insert into PLANOESPECPLANOREFER values (1, 114, 9, 101)");
        // All three rows have sequence 1, and the former code is the account times 10. The value
        // 1140 therefore still shows that a row came from 114 after it has moved.
        for (qint64 conta : {111, 114, 113})
            Exec("insert into PLANOESPECPLANOANTERIOR (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, SEQUENCIA, CLASSIFCONTAANTERIOR, "
                 "CONTACTBANTERIOR, DESCRCONTAANTERIOR, NATURSALDO) values (1, 1, ?, 1, 'X', ?, 'ANTERIOR', 1)",
                 {conta, QString::number(conta * 10)});
    }
    void TearDown() override
    {
        // The process is destroyed before its class is unregistered and before the base fixture
        // takes the database down. For tests that did not create one, the reset does nothing.
        m_proc.reset();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDPTrocaPlano"));
        Nutilarquivo::SetPastaPrograma(m_pastaAnterior);
        BancoPlanoPadrao::TearDown();
    }

    static std::vector<TnLinha> Grade()
    {
        // By default a line has no branch change and has records. Account 9 is the one marked
        // without records and with new code 0, which makes it usable as a temporary code.
        auto l = [](qint64 conta, int tipo, qint64 nova, std::optional<int> estab = std::nullopt, bool registros = true) {
            TnLinha r;
            r.conta = conta;
            r.tipo = tipo;
            r.nova = nova;
            r.estab = estab;
            r.temRegistro = registros;
            return r;
        };
        // The lines follow the order of the account codes. The test with an unknown new account
        // changes index 3 and counts on it being account 111, so a line inserted before it would
        // break that test.
        return {l(1, 1, 1), l(9, 1, 0, {}, false), l(11, 1, 11), l(111, 2, 1001), l(112, 2, 1002, 2),
                l(113, 2, 12),         l(114, 2, 1001),         l(115, 2, 1003, 2),       l(501, 2, 502), l(502, 2, 503),
                l(601, 2, 602),        l(602, 2, 601)};
    }
    bool Converter(const std::vector<TnLinha>& grade, int pagina = 200000, bool texto = false)
    {
        TnInventarioTrocaPlano inv;
        inv.SetCodigoEmpresa(1);
        TnConversaoTrocaPlano c(Con(), inv, 1, 1);
        // The page size and the diagnostic flag are set before the conversion starts. The flag
        // goes to the inventory as well, since both objects take part in writing the files.
        c.TamanhoPagina = pagina;
        c.GravarTXT = texto;
        inv.SetGravarTXT(texto);
        const bool r = c.ConverterPlano(grade);
        // The conversion object ends with this function, so the code list and the log path are
        // kept in the fixture. If the conversion throws, neither is updated.
        m_novos = c.NovosCodigos();
        m_arquivoLog = c.ReportarInconsistencias();
        return r;
    }
    // The order is by value and then by key. A copy has the value of its original and a higher
    // key, so it comes right after it. Null accounts appear as "-".
    QString Lctos()
    {
        // the split copies' keys come from the sequence: shown as "n" beside the original rows
        return Linhas("select case when CHAVELCTOCTB > 8 then 'n' else cast(CHAVELCTOCTB as varchar(10)) end, CODIGOESTAB, "
                      "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 order by VALORLCTOCTB, "
                      "CHAVELCTOCTB");
    }
    QString Estado()
    {
        // The snapshot is taken before and after runs that must write nothing, so the tables are
        // read in a fixed order or hold a single row.
        return Lctos() + " | " + Linhas("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 1 order by 1") + " | "
            + Linhas("select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, NATUREZASALDO, VALORSALDO from IMPLSALDOCTB "
                     "order by 1, 2, 3, 4")
            + " | " + Linhas("select CONTACTB, CODIGOESTAB, VALORORCAM from ORCAMENTOCTB") + " | "
            + Linhas("select CONTACTB, CODIGOCONTA from PLANOESPECPLANOREFER order by 1") + " | "
            + Linhas("select CONTACTB, SEQUENCIA, CONTACTBANTERIOR from PLANOESPECPLANOANTERIOR order by 1, 2") + " | "
            + Linhas("select CONTACTB from LCTOGER") + " | " + Linhas("select CODIGOPADRAO from CFGEMPRESACTB");
    }
    void ConverterEVerificar(int pagina)
    {
        // The same expectations serve for two page sizes, because paging must not influence the
        // result.
        ASSERT_TRUE(Converter(Grade(), pagina));
        // Entry 1 keeps debit 1001 in branch 1, and a copy with the same value takes credit 1002
        // to branch 2. In entry 2 both sides move, so the original changes branch as well and one
        // copy is made. Entry 3 has a single side and changes branch without a copy. Entry 4 ends
        // as 502 and 602, which shows that a code already converted is not converted again by the
        // following link of the chain.
        EXPECT_EQ(Lctos(), "6,1,1001,-,1;n,2,-,1002,1;7,1,1001,-,2;n,2,-,1002,2;5,1,503,601,3;8,1,120001,1001,4;"
                           "4,1,502,602,7;2,2,1002,-,20;n,2,-,1003,20;3,2,-,1002,30;1,1,1001,-,50;n,2,-,1002,50");
        // The old codes are gone, including 9, which served as a temporary code. 502, 601 and 602
        // are now the standard plan's accounts, and 120001 received the first child classification
        // below "1.02".
        EXPECT_EQ(Linhas("select CONTACTB, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = 1 order by 1"),
                  "1,1;11,1.01;12,1.02;502,1.01.0502;503,1.01.0503;601,1.01.0601;602,1.01.0602;1001,1.01.0001;"
                  "1002,1.01.0002;1003,1.01.0003;120001,1.02.0001");
        // 100 D with 30 C nets to 70 D; 30 D with 100 C to 70 C; the other entry type stays apart
        EXPECT_EQ(Linhas("select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, NATUREZASALDO, VALORSALDO from IMPLSALDOCTB "
                         "order by 1, 2, 3, 4"),
                  "1,0,LN,1001,1,70;1,0,LS,1001,1,40;1,1,LN,1001,-1,70");
        // The budget row follows its account into branch 2 as well, not just to the new code.
        EXPECT_EQ(Linhas("select CONTACTB, CODIGOESTAB, VALORORCAM from ORCAMENTOCTB"), "1002,2,500");
        EXPECT_EQ(Linhas("select CONTACTB, CODIGOCONTA from PLANOESPECPLANOREFER order by 1"), "1001,101");
        // 111 and 114 both brought sequence 1 to account 1001, so the row from 114 is renumbered
        // to 2. The row of 113 goes with the person account and keeps 1.
        EXPECT_EQ(Linhas("select CONTACTB, SEQUENCIA, CONTACTBANTERIOR from PLANOESPECPLANOANTERIOR order by 1, 2"),
                  "1001,1,1110;1001,2,1140;120001,1,1130");
        EXPECT_EQ(Linhas("select CONTACTB from LCTOGER"), "601");
        // the colliding line goes by the column rewritten; 114's own line follows it to 1001
        EXPECT_EQ(Linhas("select CONTACTB, CONTACTBCALC from CALCPLANOESPEC order by 1, 2"), "1,1001;1001,1");
        EXPECT_EQ(Valor("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = 1").toInt(), 1);
        // every inventory column holds only codes of the company's new plan
        TnInventarioTrocaPlano inv;
        inv.SetCodigoEmpresa(1);
        QStringList sobras;
        // This walks through all columns in the inventory, so a table registered there later is
        // covered without a change here. Codes that do not match exactly one plan account are
        // collected as table, column and code, so one failure lists all leftovers; 120001 is let
        // through.
        for (int i = 0; i < inv.Count(); ++i)
            for (int c = 0; c < inv.Item(i).Campos.size(); ++c)
                for (qint64 v : inv.PegarSumario(i, c))
                    if (Valor("select count(*) from PLANOESPEC where CODIGOEMPRESA = 1 and CONTACTB = ?", {v}).toInt() != 1
                        && v != 120001)
                        sobras << inv.Item(i).Tabela + "." + inv.Item(i).Campos.at(c) + "=" + QString::number(v);
        EXPECT_EQ(sobras.join(' '), "");
        EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CODIGOUSUARIO = -15").toInt(), 0);
        EXPECT_TRUE(m_arquivoLog.isEmpty());
    }
    TVornDPTrocaPlano& Processo()
    {
        // The class must be registered before the process can be created by name, and the form
        // must exist before Salvar can find its action. Relacionar and Salvar use the object made
        // here, so Processo has to be called first.
        Nutilform::nRegisterClass<TVornDPTrocaPlano>(QStringLiteral("TVornDPTrocaPlano"), Nutilform::TnTipoClasse::Processo);
        m_proc.reset(Nutilform::CriarDMNovo<TVornDPTrocaPlano>(QStringLiteral("TVornDPTrocaPlano")));
        m_proc->CriarForm();
        m_proc->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        m_proc->npqPowerParam.Param("pCodigoPadrao").SetValue(QStringLiteral("1"));
        ExecutarProcesso(*m_proc, false);
        return *m_proc;
    }
    void Relacionar(qint64 conta, qint64 nova)
    {
        // The relation is edited in the process's own dataset, as a user would in the grid. The
        // row must already be there, so the process has to have loaded the company's plan.
        TnClientDataSet& ds = m_proc->cdsPlanoEspec();
        ASSERT_TRUE(ds.Locate("ContaCtb", conta));
        ds.Edit();
        ds.FieldByName("NovaContaCtb")->SetAsLargeInt(nova);
        ds.Post();
    }
    // Going through the form's action runs the same path as the save button.
    void Salvar() { m_proc->Form()->FindAction("ActSalvarProcesso")->Execute(); }

    QTemporaryDir m_pasta;
    QString m_pastaAnterior;
    std::vector<TnNovoCodigoTP> m_novos;
    QString m_arquivoLog;
    std::unique_ptr<TVornDPTrocaPlano> m_proc;
};

// With 200000 rows per page the fixture's data fit into one page.
TEST_F(ConversaoTrocaPlanoTest, ConverteEmpresaComLancamentosSaldosEVinculos) { ConverterEVerificar(200000); }

// Pages of two rows: the three splits of account 112's credit span two pages.
TEST_F(ConversaoTrocaPlanoTest, PaginasDeDoisDaoOMesmoBanco) { ConverterEVerificar(2); }

TEST_F(ConversaoTrocaPlanoTest, ListaDeNovosCodigosComTemporariosEContaDePessoa)
{
    // Each item reads old code, ">", new code, then "/" and the branch if it changes, then "~" and
    // the temporary code if one was needed. Account 501 waits in 9 because 502 is still occupied
    // until it becomes 503. With 9 taken, the swap of 601 and 602 gets 120002 and 120003, the
    // codes after person account 120001. Account 9 has no relation and is not listed.
    ASSERT_TRUE(Converter(Grade()));
    QStringList l;
    for (const TnNovoCodigoTP& n : m_novos)
        l << QString("%1>%2%3%4")
                 .arg(n.conta)
                 .arg(n.nova)
                 .arg(n.estab ? "/" + QString::number(*n.estab) : QString())
                 .arg(n.conflito ? "~" + QString::number(n.conflito) : QString());
    // 501 -> 502 and 601 <-> 602 need temporary codes: the free synthetic 9, then new accounts
    EXPECT_EQ(l.join(' '), "1>1 11>11 111>1001 112>1002/2 113>120001 114>1001 115>1003/2 501>502~9 502>503 601>602~120002 "
                           "602>601~120003");
}

TEST_F(ConversaoTrocaPlanoTest, ClassificacaoFilhaPelaMascara)
{
    // A second mask for group 2 shows that the mask is picked by the first digit of the
    // classification.
    Exec("update CFGPLANOPADRAO set MASCGRUPO2 = '9.9.99'");
    TnInventarioTrocaPlano inv;
    TnConversaoTrocaPlano c(Con(), inv, 1, 1);
    // Nothing is converted here. The configuration with the masks is read first, then the person
    // ranges are worked out.
    c.BuscarConfiguracoesEmpresa();
    c.DefinirFaixasPessoas();
    // The child takes the width of the next level: with 9.99.9999, "1" gives two digits and "1.01"
    // gives four, and with 9.9.99, "2.1" gives two. Below the last level of the mask two digits
    // are used, and "X.1", which fits no group, gets four.
    const struct { const char* pai; const char* filha; } casos[] = {
        {"1.01", "1.01.0001"}, {"1", "1.01"}, {"1.01.0001", "1.01.0001.01"}, {"2.1", "2.1.01"}, {"2.1.01", "2.1.01.01"},
        {"X.1", "X.1.0001"}};
    for (const auto& k : casos)
        EXPECT_EQ(c.GerarClassifFilha(k.pai), QString::fromLatin1(k.filha)) << k.pai;
    // without a standard person group the ranges start at the plan's final account, unbounded
    EXPECT_EQ(c.ClienteMin(), 100000);
    // The value 100000 is the CONTAFINAL of the fixture's plan, and the largest 64-bit number
    // stands for no upper limit.
    EXPECT_EQ(c.ClienteMax(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(c.FornecedorMin(), 100000);
}

TEST_F(ConversaoTrocaPlanoTest, DuasContasNaMesmaDefinicaoDesfazemTudoEGravamOLog)
{
    // Both rows have type 1 and differ just in the account, so they become equal when 111 and 114
    // are merged into 1001. Unlike balances or links, this collision is logged and not resolved.
    Exec("insert into DEFPLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA) values (1, 111, 1)");
    Exec("insert into DEFPLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA) values (1, 114, 1)");
    const QString antes = Estado();
    // The whole process is used here, not the conversion class alone, so that the log path and the
    // final message are checked as the user gets them.
    Processo();
    for (const auto& [conta, nova] : std::vector<std::pair<qint64, qint64>>{
             {1, 1}, {111, 1001}, {112, 1002}, {113, 12}, {114, 1001}, {115, 1003}, {501, 502}, {502, 503}, {601, 602}, {602, 601}})
        Relacionar(conta, nova);
    Salvar();
    // the entries were remapped before the collision: all of it rolled back
    EXPECT_EQ(Estado(), antes);
    const QString arquivo = m_proc->ArquivoInconsistencias();
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(QFileInfo(arquivo).fileName(), "TrocaPlanoInconsistencias.txt");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is compared as a whole with a reference file in the test data folder, so a change of
    // its wording or layout needs a new reference.
    QFile golden(QStringLiteral(VORN_PLAN_TEST_DATA "/TrocaPlanoInconsistencias.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(golden.readAll()));
    const QString arvore = m_proc->Tree().Texto();
    EXPECT_TRUE(arvore.contains("Operação cancelada! Foram encontradas inconsistências... Verifique o arquivo de log: " + arquivo))
        << arvore.toStdString();
}

TEST_F(ConversaoTrocaPlanoTest, ContaSemRelacionamentoParaAntesDeGravar)
{
    const QString antes = Estado();
    Processo();
    // One account is related and the others are left open, which is enough to trigger the question
    // on saving.
    Relacionar(111, 1001);
    m_dialogos->Responder("Não");
    Salvar();
    // Exactly one question is asserted before the first one is read, as reading from an empty list
    // would be undefined.
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao().front().texto,
              "Existem contas que ainda precisam de relacionamento. Deseja salvar as configurações para continuar "
              "posteriormente?");
    EXPECT_EQ(Estado(), antes);
    // The list of new codes is still empty, so the process stopped before it began to prepare the
    // conversion.
    EXPECT_EQ(m_proc->cdsNovoCodigo().RecordCount(), 0);
}

TEST_F(ConversaoTrocaPlanoTest, ModoDiagnosticoGravaOsArquivosENaoAlteraNada)
{
    const QString antes = Estado();
    m_dialogos->Responder("não");
    // The conversion reports false in this mode although nothing went wrong, since its work is not
    // kept.
    EXPECT_FALSE(Converter(Grade(), 200000, true));
    EXPECT_EQ(Estado(), antes);
    const QDir pasta(m_pasta.path());
    // The names cover several stages, from the code list and the cursors to the entries before and
    // after the rewriting and the split. The paths are relative to the temporary program folder.
    for (const char* arquivo : {"tp_cdsNovoCodigo.txt", "tp_curPlanoPadrao.txt", "tp_curPlanoEspec.txt", "tp_curPessoa.txt",
                                "tp_curPlanoEspecPlanoAnterior.txt", "tp_curPlanoEspecdepois.txt", "tpante/LctoCtb.txt",
                                "tpantes/LctoCtb_ContaCtbCred.txt", "tpdepois_1/LctoCtb_ContaCtbCred.txt",
                                "tp_LctoCtb0_sepAntes.txt", "tsLctoCtb_ContaCtbCred.txt"})
        EXPECT_TRUE(pasta.exists(QString::fromLatin1(arquivo))) << arquivo;
    // The working folder must not be left behind.
    EXPECT_FALSE(pasta.exists("TempConversaoPlano"));
}

TEST_F(ConversaoTrocaPlanoTest, NovaContaForaDoPlanoPadraoDesfaz)
{
    const QString antes = Estado();
    std::vector<TnLinha> grade = Grade();
    // Index 3 is account 111, and 7777 does not exist in the standard plan.
    grade[3].nova = 7777;
    // This error arrives as an exception, not as a false result or a log entry, and the snapshot
    // after it must still match.
    EXPECT_EQ(Erro([&] { Converter(grade); }), "Nova conta não encontrada!");
    EXPECT_EQ(Estado(), antes);
}

} // namespace
