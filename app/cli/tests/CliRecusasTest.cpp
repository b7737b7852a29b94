// vorn-cli on the demo database with the program's plug-ins: selections the class does not take,
// values a register would change or disable, a register's question and its cancel on post,
// the on-demand entry register opened on the year, the menu path in a message of a headless run,
// and the database file or server that cannot be used.
#include "app/cli/tests/CliTeste.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Drives vorn-cli inside the test process and compares its exit status, its printed text and what
// the database holds afterwards. The fixture gives a test its own demo database: it registers a
// small register class, sets the configuration folder and the administrator's password, then runs
// init, and the test bodies rely on that order. Rows are prepared and counted by direct SQL on the
// fixture's connection, while the behaviour under test goes through Cli. The last test stands
// outside the fixture, because it needs database files and a server that fail to open. The
// configuration folder, the environment variable and the class registry belong to the process, not
// to one test.
QString Data(int dia, int mes, int ano) { return QDate(ano, mes, dia).toString(QStringLiteral("dd/MM/yyyy")); }

// The folder compiled into the test is used only when VORN_PLUGIN_DIR is not set in the
// environment.
QString PastaPlugins() { return qEnvironmentVariable("VORN_PLUGIN_DIR", QStringLiteral(VORN_TEST_PLUGIN_DIR)); }

// A branch register that asks before each delete, "Não" by default.
class TTesteDMEstabPergunta : public TnDMClientDataSet
{
public:
    TTesteDMEstabPergunta()
    {
        // The key columns here are the ones a delete command must give to find its row. ESTAB has
        // further columns, but the test inserts its branch by SQL and uses this register just to
        // delete it.
        Descricao.tabela = QStringLiteral("ESTAB");
        Descricao.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB");
        Descricao.campos = {TnCampoCadastro("CODIGOEMPRESA", ftInteger), TnCampoCadastro("CODIGOESTAB", ftInteger),
                            TnCampoCadastro("NOMEESTAB", ftString, 100)};
    }
    void nClientDataSetBeforeDelete(TnClientDataSet*) override
    {
        // The dialog returns the index of the chosen button: 0 is "Sim", 1 is "Não", and the last
        // argument makes 1 the default. Anything but 0 aborts before the delete runs, so an
        // unanswered question in a headless run leaves the row in place.
        if (nMessageDlg(QStringLiteral("Excluir o estabelecimento?"), TnTipoDlg::Confirmacao,
                        {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
            Abort();
    }
};

class CliRecusas : public ::testing::Test
{
protected:
    // The registry outlives the fixture, so the class is taken out again. GoogleTest calls this
    // even when SetUp stops on a failed assertion.
    void TearDown() override { Nutilform::nUnRegisterClass<TTesteDMEstabPergunta>(); }
    void SetUp() override
    {
        // The class lives in this test binary and in no plug-in, so it must be registered before a
        // command can refer to it by name.
        Nutilform::nRegisterClass<TTesteDMEstabPergunta>();
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-recusas"));
        // Has to be in the environment before init runs, since init creates the database with its
        // first administrator.
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        const auto [codigo, saida] = Cli({"init", "--demo"});
        // A fatal failure here keeps GoogleTest from running the test body, so no test works on a
        // half-made database.
        ASSERT_EQ(codigo, 0) << saida.toStdString();
    }
    std::pair<int, QString> Cli(const QStringList& args) const { return CliTeste::Cli(m_banco->Config(), PastaPlugins(), args); }
    QString Valor(const QString& sql) const
    {
        // Gives the first column of the first row. The marker for no row differs from an empty
        // text, so a missing configuration and an empty one do not compare equal.
        auto c = m_banco->Conexao().ExecuteQuery(sql);
        return c->Next() ? c->Value(0).toString() : QStringLiteral("(nenhum)");
    }
    // the closing configuration and the entries of company 1, as text
    QString Estado() const
    {
        // The parts are joined by ';': the configuration, then two row counts. In SQL a null
        // operand makes the whole concatenation null, hence the coalesce on the two optional
        // columns: a missing history reads as -1 and a missing complement as nothing, as in
        // "1|00|-1|".
        return Valor(QStringLiteral("select TIPOLCTOCTB || '|' || ZERAGRUPO1 || ZERAGRUPO3 || '|' || "
                                    "coalesce(CODIGOHISTCTBCONREST, -1) || '|' || coalesce(COMPLHISTCONREST, '') "
                                    "from CFGZERAMENTOCTB where CODIGOEMPRESA = 1"))
            + u';' + Valor(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = 1"))
            + u';' + Valor(QStringLiteral("select count(*) from RELACAOEMPCONSOLIDADASDET"));
    }
    // Read once when the fixture is built, so the dates of one test share a year even if the run
    // crosses New Year's Eve.
    const int m_ano = QDate::currentDate().year();
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;
};

} // namespace

// Each refusal exits 1 with its text and changes nothing.
TEST_F(CliRecusas, SelecoesEValoresQueOCadastroNaoAceita)
{
    const QString ini = Data(1, 1, m_ano), fim = Data(31, 12, m_ano);
    // The common start of the closing configuration's posts. CodigoEmpresa is the selection and
    // CODIGOEMPRESA the column value; cases append further column values to it.
    const QStringList zeramento{"post", "TVornDMCfgZeramentoCtb", "--select", "CodigoEmpresa=1", "CODIGOEMPRESA=1"};
    struct Caso
    {
        QStringList args;
        // A fragment the output must contain, not the whole message, so a case may give just the
        // beginning, such as the field's name.
        QString texto;
    };
    // The selections fail at different stages: "matriz" is no number, 31/02 is no date, Foo is
    // unknown to the class, and -1 is a number but no registered company. The run with -1 also
    // carries the answer "Sim", so a question left at its default cannot be what stops it. In the
    // last two value cases the refused column comes before TIPOLCTOCTB=2 in the arguments and is
    // still refused.
    const Caso casos[] = {
        {{"open", "TVornDMLctoCtb", "--select", "CodigoEmpresa=1 OR 1=1"},
         "Seleção CodigoEmpresa: \"1 OR 1=1\" não é um código de empresa válido."},
        {{"open", "TVornDMLctoCtb", "--select", "CodigoEstab=matriz"},
         "Seleção CodigoEstab: \"matriz\" não é um código de estabelecimento válido."},
        {{"open", "TVornDMLctoCtb", "--select", "CodigoEmpresa=1", "--select", "Foo=1"},
         "Seleção Foo: TVornDMLctoCtb não usa esta seleção; use CodigoEmpresa, DataLctoCtb_MAIORIGUAL, "
         "DataLctoCtb_MENORIGUAL."},
        {{"open", "TVornDMLctoCtb", "--select", "CodigoEmpresa=1", "--select", "DataLctoCtb_MAIORIGUAL=31/02/" + QString::number(m_ano)},
         "Seleção DataLctoCtb_MAIORIGUAL: "},
        {{"open", "TVornDMCfgZeramentoCtb", "--select", "DataLctoCtb_MAIORIGUAL=" + ini},
         "Seleção DataLctoCtb_MAIORIGUAL: TVornDMCfgZeramentoCtb não usa esta seleção; use CodigoEmpresa."},
        {{"run", "TVornDPLimpezaLctoCtb", "pDataInicial=" + ini, "pDataFinal=" + fim, "--answer", "Sim", "--select",
          "CodigoEmpresa=-1"},
         "Seleção CodigoEmpresa: Empresa -1 não cadastrada."},
        // group 1 of the demo chart holds assets: its closing flag is disabled and kept "0"
        {zeramento + QStringList{"ZERAGRUPO1=1"},
         "Campo ZERAGRUPO1: Zerar Grupo 1 está desabilitado para os valores desta linha (o cadastro grava \"0\"): o valor "
         "informado não é aceito."},
        // double entries: the result account's history and complement are the register's
        {zeramento + QStringList{"CODIGOHISTCTBCONREST=3"}, "Campo CODIGOHISTCTBCONREST: Histórico para Conta Resultado está "
                                                            "desabilitado para os valores desta linha"},
        {zeramento + QStringList{"COMPLHISTCONREST=OUTRO", "TIPOLCTOCTB=2"},
         "Campo COMPLHISTCONREST: Complemento para Conta Resultado está desabilitado para os valores desta linha"},
        {zeramento + QStringList{"CODIGOHISTCTBCONREST=3", "TIPOLCTOCTB=2"}, "Campo CODIGOHISTCTBCONREST: "},
    };
    // Taken once before the loop and compared after each command, so the first case that writes
    // something is the one reported.
    const QString antes = Estado();
    for (const Caso& c : casos) {
        const auto [codigo, saida] = Cli(c.args);
        // Expectations rather than assertions let the remaining cases run; the joined arguments in
        // the message tell which one failed.
        EXPECT_EQ(codigo, 1) << c.args.join(u' ').toStdString() << "\n" << saida.toStdString();
        EXPECT_TRUE(saida.contains(c.texto)) << c.args.join(u' ').toStdString() << "\n" << saida.toStdString();
        EXPECT_EQ(Estado(), antes) << c.args.join(u' ').toStdString();
    }
    // what the register keeps is accepted: a statement group's flag, the history with single entries
    auto [codigo, saida] = Cli(zeramento + QStringList{"ZERAGRUPO3=0", "ZERAGRUPO1=0"});
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    // The bindings above are not const, so std::tie can assign the second result to them.
    std::tie(codigo, saida) = Cli(zeramento + QStringList{"TIPOLCTOCTB=1", "CODIGOHISTCTBCONREST=2", "COMPLHISTCONREST=RESULTADO"});
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    // Reads as type 1, both group flags 0, history 2 and its complement. The flags come from the
    // first post and must survive the second, which does not name them.
    EXPECT_EQ(Estado().section(u';', 0, 0), QStringLiteral("1|00|2|RESULTADO"));
}

// The entry register fetches on demand: opened on the company and the year it prints the year's
// entries, and only those, walking its pages (more entries than one page holds) to the same
// count and total as the database's.
TEST_F(CliRecusas, LancamentosDoAnoNoCadastroQueBuscaSobDemanda)
{
    const QString ano = QString::number(m_ano);
    // Key, date, value and time vary by parameter; the accounts, company and branch stay fixed.
    const QString inserir = QStringLiteral(
        "insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
        "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (1, :k, 1, :d, 3, 21, :v, :h, 2)");
    TnDMConexao& con = m_banco->Conexao();
    // An entry of the previous year, with a key easy to search for in the output, that the period
    // must leave out.
    con.ExecuteDirect(inserir, {{"k", 990001}, {"d", QDate(m_ano - 1, 6, 15)}, {"v", 10},
                                {"h", QDateTime(QDate(m_ano - 1, 6, 15), QTime(9, 0))}});
    con.StartTransaction(1);
    for (int i = 0; i < 1500; ++i) {
        // The day stays within 1 to 28, so the date is valid in February too. For i = 29 the month
        // is 1 + 5 = 6 and the day 1 + 1 = 2, giving 2 June.
        const QDate d(m_ano, 1 + i % 12, 1 + i % 28);
        // Values grow by 0.07, from 10.00 at i = 0 to 114.93 at i = 1499, so swapping one of these
        // rows for another changes the total.
        con.ExecuteDirect(inserir, {{"k", 800000 + i}, {"d", d}, {"v", Decimal::Div(Decimal(1000 + i * 7), Decimal(100))},
                                    {"h", QDateTime(d, QTime(9, 0))}});
    }
    // The command opens the database through its own configuration, so the rows have to be
    // committed before it runs.
    con.Commit(1);
    // Shared by the count and the sum so both cover the same rows; arg replaces both occurrences
    // of %1 with the year.
    const QString doAno = QStringLiteral(" from LCTOCTB where CODIGOEMPRESA = 1 and DATALCTOCTB between '%1-01-01' and '%1-12-31'").arg(ano);
    // Counted from the table instead of fixed at 1500, because the demo data may hold entries of
    // the year as well.
    const int esperadas = Valor(QStringLiteral("select count(*)") + doAno).toInt();
    // Guards the test's purpose: if a page held this many rows, the paging would not be exercised.
    ASSERT_GT(esperadas, TnDataSetProvider::PaginaPadrao);
    const Decimal total = Decimal::FromText(Valor(QStringLiteral("select sum(VALORLCTOCTB)") + doAno)).Round(2);
    const auto [codigo, csv] = Cli({"open", "TVornDMLctoCtb", "--format", "csv", "--select", "CodigoEmpresa=1", "--select",
                                    "DataLctoCtb_MAIORIGUAL=" + Data(1, 1, m_ano), "--select",
                                    "DataLctoCtb_MENORIGUAL=" + Data(31, 12, m_ano)});
    ASSERT_EQ(codigo, 0) << csv.toStdString();
    QStringList linhas = csv.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty());
    // Column names can be split plainly at commas; the rows go through CamposCsv because a quoted
    // cell may contain one.
    const QStringList cabecalho = linhas.takeFirst().split(u',');
    const int coluna = cabecalho.indexOf(QStringLiteral("CHAVELCTOCTB"));
    const int valor = cabecalho.indexOf(QStringLiteral("VALORLCTOCTB"));
    ASSERT_GE(coluna, 0);
    ASSERT_GE(valor, 0);
    // Cli appends the errors to the output, so stray error text would also show up here as an
    // extra line.
    EXPECT_EQ(linhas.size(), esperadas);
    EXPECT_TRUE(linhas.filter(QStringLiteral("990001")).isEmpty());
    // The set drops repeated keys. A row printed twice in place of a lost one keeps the line count
    // right but leaves the set one short.
    QSet<QString> chaves;
    Decimal soma;
    for (const QString& l : linhas) {
        const QStringList v = CliTeste::CamposCsv(l);
        chaves.insert(v.value(coluna));
        soma += Decimal::FromText(v.value(valor));
    }
    EXPECT_EQ(chaves.size(), esperadas);
    // Both sums are compared as text with two decimals, so a difference in scale does not matter.
    EXPECT_EQ(soma.ToString(2), total.ToString(2));
}

// A register's question on post: printed with the answer taken; the default answer cancels and
// says so, "Sim" writes the row.
TEST_F(CliRecusas, PerguntaDoCadastroNaInclusao)
{
    // A second group is needed because the question arises when the company already takes part in
    // another group during the same period; here that is the demo group, 1.
    m_banco->Conexao().ExecuteDirect(QStringLiteral("insert into RELACAOEMPCONSOLIDADAS (CODIGORELACAOEMP, NOMEEMPRESARIAL, "
                                                    "CODIGOPLANOGRUPOEMP) values (2, 'SEGUNDO GRUPO', 1)"));
    const QStringList post{"post", "TVornDMRelacaoEmpConsolidadasDet", "CODIGORELACAOEMP=2", "CODIGOEMPRESA=1",
                           "DATAINICIAL=" + Data(1, 3, m_ano), "TIPOEMPRESA=0", "SOCIORESPONSAVEL=1", "CONTADORRESPONSAVEL=1",
                           "PERCENTPARTICIPACAO=100", "PERCENTCONSOLIDACAO=100"};
    // Ends right after the arrow, so each check appends the answer it expects and the line break
    // that closes it.
    const QString pergunta = QStringLiteral("[pergunta] Já existe uma configuração para esta empresa que abrange o período "
                                            "informado na relação: 1 - GRUPO DEMONSTRAÇÃO. Confirma a inclusão? => ");
    // Restricted to group 2, so the company's row in the demo group does not count.
    const QString contar = QStringLiteral("select count(*) from RELACAOEMPCONSOLIDADASDET where CODIGORELACAOEMP = 2");
    auto [codigo, saida] = Cli(post);
    EXPECT_EQ(codigo, 1) << saida.toStdString();
    EXPECT_TRUE(saida.contains(pergunta + QStringLiteral("Não\n"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Inclusão cancelada: nada foi gravado."))) << saida.toStdString();
    EXPECT_EQ(Valor(contar), QStringLiteral("0"));

    // The same post can be repeated because the cancelled one left no row behind.
    std::tie(codigo, saida) = Cli(post + QStringList{"--answer", "Sim"});
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(pergunta + QStringLiteral("Sim\n"))) << saida.toStdString();
    EXPECT_EQ(Valor(contar), QStringLiteral("1"));
}

// The same on delete: the default answer keeps the row and says so, "Sim" deletes it.
TEST_F(CliRecusas, PerguntaDoCadastroNaExclusao)
{
    m_banco->Conexao().ExecuteDirect(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, "
                                                    "INSCRFEDERAL, TIPOINSCR, SIGLAESTADO) values (1, 9, 'NOVA', 'NOVA', "
                                                    "'11222333000343', 1, 'SP')"));
    const QStringList excluir{"delete", "TTesteDMEstabPergunta", "CODIGOEMPRESA=1", "CODIGOESTAB=9"};
    const QString contar = QStringLiteral("select count(*) from ESTAB where CODIGOEMPRESA = 1 and CODIGOESTAB = 9");
    auto [codigo, saida] = Cli(excluir);
    EXPECT_EQ(codigo, 1) << saida.toStdString();
    // Question and cancel text are matched as one string, so the cancel must be printed on the
    // line right after the answer.
    EXPECT_TRUE(saida.contains(QStringLiteral("[pergunta] Excluir o estabelecimento? => Não\n"
                                              "Exclusão cancelada: nada foi excluído.")))
        << saida.toStdString();
    EXPECT_EQ(Valor(contar), QStringLiteral("1"));
    std::tie(codigo, saida) = Cli(excluir + QStringList{"--answer", "Sim"});
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[pergunta] Excluir o estabelecimento? => Sim"))) << saida.toStdString();
    EXPECT_EQ(Valor(contar), QStringLiteral("0"));
}

// A message naming a menu entry names it in a headless run too.
TEST_F(CliRecusas, CaminhoDoMenuNaMensagemSemTela)
{
    const auto [codigo, saida] = Cli({"run", "TVornDPGerarSaldoPlanoConsolidado", "pGrupoEmpresarial=1",
                                      "pDataInicial=" + Data(1, 1, m_ano - 3), "pDataFinal=" + Data(31, 12, m_ano - 3),
                                      "--select", "CodigoEmpresa=1"});
    EXPECT_EQ(codigo, 1) << saida.toStdString();
    // The path has to appear with its three levels, from the top menu down to the entry.
    EXPECT_TRUE(saida.contains(QStringLiteral("Verifique! \"Cadastros > Grupo de Empresas - Holding > Grupo Empresarial\"")))
        << saida.toStdString();
}

// A file that is not a database, a damaged one and a server that does not answer: the Portuguese
// text names the file or the server.
TEST(CliBancoInutilizavel, ArquivoOuServidorNomeado)
{
    Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-banco-inutilizavel"));
    qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
    const QString pasta = VornTestKit::PastaTemporaria();
    const QString lixo = pasta + QStringLiteral("/nao-e-banco.db");
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Filler with no SQLite header at its start, so the engine does not recognise the file.
        // The enclosing block closes it before the command opens it.
        f.write(QByteArray(8192, 'x'));
    }
    // a database whose pages after the first (the schema) are overwritten
    const QString danificado = pasta + QStringLiteral("/danificado.db");
    // Side files left by an earlier run belong to the old database and must not be combined with
    // the new one.
    for (const char* sufixo : {"", "-wal", "-shm"})
        QFile::remove(danificado + QLatin1String(sufixo));
    const QStringList plugins{"--plugins", PastaPlugins()};
    ASSERT_EQ(CliTeste::Executar(plugins + QStringList{"--db", danificado, "init", "--demo"}).codigo, 0);
    {
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pagina = 4096;
        ASSERT_GT(f.size(), 4 * pagina);
        // The first page keeps the SQLite header, so the file is still taken for a database and
        // fails as damaged. The overwrite keeps the length: a file of 40960 bytes gets 36864 bytes
        // from offset 4096.
        f.seek(pagina);
        f.write(QByteArray(int(f.size() - pagina), '\xA5'));
    }
    struct Caso
    {
        QStringList args;
        QString texto;
    };
    // The server case uses port 1 of the local machine, where no PostgreSQL is expected to listen,
    // so it needs no server set up.
    const Caso casos[] = {
        {{"--db", lixo, "open", "TVornDMLctoCtb", "--select", "CodigoEmpresa=1"},
         QStringLiteral("O arquivo %1 não é um banco de dados.").arg(lixo)},
        {{"--db", danificado, "open", "TVornDMLctoCtb", "--select", "CodigoEmpresa=1"},
         QStringLiteral("O banco de dados %1 está danificado: restaure uma cópia de segurança.").arg(danificado)},
        {{"--pg", "host=127.0.0.1 port=1 dbname=vorn user=vorn", "open", "TVornDMLctoCtb"},
         QStringLiteral("Não foi possível conectar ao servidor PostgreSQL em 127.0.0.1:1: verifique se ele está no ar")},
    };
    for (const Caso& c : casos) {
        // Uses Executar rather than Cli to keep the streams apart: the text must arrive among the
        // errors.
        const CliTeste::Resultado r = CliTeste::Executar(plugins + c.args);
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        EXPECT_TRUE(r.erros.contains(c.texto)) << r.erros.toStdString();
        // the engine's English text stays in the debug log
        EXPECT_FALSE(r.erros.contains(QStringLiteral("malformed")) || r.erros.contains(QStringLiteral("not a database"))
                     || r.erros.contains(QStringLiteral("Connection refused"), Qt::CaseInsensitive))
            << r.erros.toStdString();
    }
}
