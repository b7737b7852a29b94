// vorn-cli over the test plug-in: init, classes, actions, rows posted, edited and deleted
// through the register, the process run with parameters from the command line, exit codes.
#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using CliTeste::Resultado;

class VornCliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-cli"));
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        ASSERT_EQ(Cli({QStringLiteral("init"), QStringLiteral("--demo")}).codigo, 0);
    }
    int Contar(const QString& sql) const
    {
        auto c = m_banco->Conexao().ExecuteQuery(sql);
        return c->Next() ? c->Value(0).toInt() : -1;
    }
    QStringList Conexao() const
    {
        return CliTeste::Conexao(m_banco->Config(), QStringLiteral(VORN_TEST_PLUGIN_DIR));
    }
    Resultado Cli(const QStringList& args) const { return CliTeste::Executar(Conexao() + args); }
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;
};

const QString kCad = QStringLiteral("TTesteDMCliente");
const QString kProc = QStringLiteral("TTesteDPResumoClientes");
const QString kEmp = QStringLiteral("CodigoEmpresa=1");

TEST_F(VornCliTest, CadastroEProcessoDeUmPacotePelaLinhaDeComando)
{
    // the demo company with two branches, and the administrator
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ESTAB WHERE CODIGOEMPRESA = 1")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE LOGIN = 'admin'")), 1);
    // a second init upgrades nothing and keeps the administrator
    const Resultado denovo = Cli({QStringLiteral("init")});
    EXPECT_EQ(denovo.codigo, 0);
    EXPECT_TRUE(denovo.saida.contains(QStringLiteral("Migrações aplicadas: 0"))) << denovo.saida.toStdString();

    const Resultado classes = Cli({QStringLiteral("classes")});
    EXPECT_TRUE(classes.saida.contains(kCad));
    EXPECT_TRUE(classes.saida.contains(kProc + QStringLiteral("\tVornTestePacoteCadastro")));
    const Resultado acoes = Cli({QStringLiteral("actions"), QStringLiteral("--tree")});
    EXPECT_TRUE(acoes.saida.contains(QStringLiteral("01 Cadastros\n  09 Testes\n    Clientes  [TTesteDMCliente]")))
        << acoes.saida.toStdString();

    // rows through the register
    Resultado r = Cli({QStringLiteral("post"), kCad, QStringLiteral("--select"), kEmp, QStringLiteral("NOME=Alfa"),
                       QStringLiteral("LIMITE=100,50")});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida.trimmed(), QStringLiteral("CODIGOEMPRESA=1;CODIGOCLIENTE=1"));
    r = Cli({QStringLiteral("post"), kCad, QStringLiteral("--select"), kEmp, QStringLiteral("NOME=Beta"),
             QStringLiteral("LIMITE=10"), QStringLiteral("ATIVO=0")});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida.trimmed(), QStringLiteral("CODIGOEMPRESA=1;CODIGOCLIENTE=2"));
    // refusals of the register
    r = Cli({QStringLiteral("post"), kCad, QStringLiteral("--select"), kEmp, QStringLiteral("LIMITE=-3"), QStringLiteral("NOME=Gama")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Campo LIMITE: O limite não pode ser negativo!"))) << r.erros.toStdString();
    r = Cli({QStringLiteral("post"), kCad, QStringLiteral("--select"), kEmp, QStringLiteral("LIMITE=1")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Campo NOME"))) << r.erros.toStdString();
    // edit by key
    r = Cli({QStringLiteral("post"), kCad, QStringLiteral("CODIGOEMPRESA=1"), QStringLiteral("CODIGOCLIENTE=1"),
             QStringLiteral("NOME=Alfa Editado"), QStringLiteral("--select"), kEmp});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    r = Cli({QStringLiteral("open"), kCad, QStringLiteral("--select"), kEmp, QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QStringLiteral("CODIGOEMPRESA,CODIGOCLIENTE,NOME,LIMITE,ATIVO\n"
                                      "1,1,Alfa Editado,100.5,1\n"
                                      "1,2,Beta,10,0\n"));
    // other company sees nothing
    r = Cli({QStringLiteral("open"), kCad, QStringLiteral("--select"), QStringLiteral("CodigoEmpresa=2")});
    EXPECT_TRUE(r.saida.contains(QStringLiteral("(0 linhas)"))) << r.saida.toStdString();

    // the process with parameters from the command line
    r = Cli({QStringLiteral("run"), kProc, QStringLiteral("pCodigoEmpresa=1"), QStringLiteral("pLimiteMinimo=0"),
             QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("CODIGOCLIENTE,NOME,LIMITE\n1,Alfa Editado,100.5\n"))) << r.saida.toStdString();
    EXPECT_FALSE(r.saida.contains(QStringLiteral("Beta")));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("[OK] 0001 - Empresa\n  [INFO] 1 cliente(s).")));
    EXPECT_TRUE(r.erros.contains(QStringLiteral("[progresso] Clientes 1/1"))) << r.erros.toStdString();
    // a scripted answer takes the other branch of the question; without one the default
    r = Cli({QStringLiteral("run"), kProc, QStringLiteral("pCodigoEmpresa=1"), QStringLiteral("pPerguntar=1"),
             QStringLiteral("--answer"), QStringLiteral("0")});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Beta")));
    EXPECT_TRUE(r.erros.contains(QStringLiteral("[pergunta] Incluir os clientes inativos? => Sim"))) << r.erros.toStdString();
    r = Cli({QStringLiteral("run"), kProc, QStringLiteral("pCodigoEmpresa=1"), QStringLiteral("pPerguntar=1")});
    EXPECT_FALSE(r.saida.contains(QStringLiteral("Beta")));
    // an error in the message tree and a refused parameter end with 1
    r = Cli({QStringLiteral("run"), kProc, QStringLiteral("pCodigoEmpresa=1"), QStringLiteral("pFalhar=1")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.saida.contains(QStringLiteral("[ERRO] Falha pedida pelo parâmetro.")));
    r = Cli({QStringLiteral("run"), kProc, QStringLiteral("pLimiteMinimo=abc"), QStringLiteral("pCodigoEmpresa=1")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Parâmetro pLimiteMinimo"))) << r.erros.toStdString();

    // delete through the register
    r = Cli({QStringLiteral("delete"), kCad, QStringLiteral("CODIGOEMPRESA=1"), QStringLiteral("CODIGOCLIENTE=2"),
             QStringLiteral("--select"), kEmp});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    r = Cli({QStringLiteral("delete"), kCad, QStringLiteral("CODIGOEMPRESA=1"), QStringLiteral("CODIGOCLIENTE=2"),
             QStringLiteral("--select"), kEmp});
    EXPECT_EQ(r.codigo, 1);
    r = Cli({QStringLiteral("open"), kCad, QStringLiteral("--select"), kEmp});
    EXPECT_TRUE(r.saida.contains(QStringLiteral("(1 linha)"))) << r.saida.toStdString();
}

TEST_F(VornCliTest, UsoIncorretoSai2)
{
    const QStringList casos[] = {
        {QStringLiteral("comando-que-nao-existe")},
        {QStringLiteral("run")},
        {QStringLiteral("run"), QStringLiteral("TClasseInexistente")},
        {QStringLiteral("run"), kProc, QStringLiteral("pNaoHa=1")},
        {QStringLiteral("run"), kProc, QStringLiteral("semigual")},
        {QStringLiteral("run"), kCad},
        {QStringLiteral("open"), kProc},
        {QStringLiteral("open"), kCad, QStringLiteral("--format"), QStringLiteral("xml")},
        {QStringLiteral("post"), kCad, QStringLiteral("CAMPONAOHA=1")},
        {QStringLiteral("--opcao-desconhecida")},
    };
    for (const QStringList& c : casos)
        EXPECT_EQ(Cli(c).codigo, 2) << c.join(' ').toStdString();
}

// A write the database refuses is rolled back and ends with 1 and the database's message.
TEST_F(VornCliTest, GravacaoRecusadaPeloBancoSai1)
{
    ASSERT_EQ(Cli({QStringLiteral("post"), kCad, QStringLiteral("--select"), kEmp, QStringLiteral("NOME=Alfa")}).codigo, 0);
    m_banco->Conexao().ExecutarScript(QStringLiteral(
        "CREATE UNIQUE INDEX TESTECLIENTE_NOME ON TESTECLIENTE (NOME);\n"
        "CREATE TABLE TESTEFILHO (CODIGOEMPRESA INTEGER NOT NULL, CODIGOCLIENTE INTEGER NOT NULL, "
        "FOREIGN KEY (CODIGOEMPRESA, CODIGOCLIENTE) REFERENCES TESTECLIENTE (CODIGOEMPRESA, CODIGOCLIENTE));\n"
        "INSERT INTO TESTEFILHO (CODIGOEMPRESA, CODIGOCLIENTE) VALUES (1, 1);"));

    Resultado r = Cli({QStringLiteral("post"), kCad, QStringLiteral("--select"), kEmp, QStringLiteral("NOME=Alfa")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Erro: "))) << r.erros.toStdString();
    EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TESTECLIENTE")), 1);

    r = Cli({QStringLiteral("delete"), kCad, QStringLiteral("CODIGOEMPRESA=1"), QStringLiteral("CODIGOCLIENTE=1"),
             QStringLiteral("--select"), kEmp});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Erro: "))) << r.erros.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM TESTECLIENTE")), 1);
}

// A password on the command line would stand in the process list: refused, pointing to where
// libpq reads it from, without repeating it.
TEST_F(VornCliTest, SenhaEmPgRecusada)
{
    const Resultado r = CliTeste::Executar({QStringLiteral("--pg"),
                                            QStringLiteral("host=127.0.0.1 dbname=vorn password=segredo-pg"),
                                            QStringLiteral("classes")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("PGPASSWORD"))) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("~/.pgpass")));
    EXPECT_FALSE(r.erros.contains(QStringLiteral("segredo-pg")));
}

TEST_F(VornCliTest, ProgramaExecutavelAjudaEUso)
{
    QProcess p;
    p.start(QStringLiteral(VORN_CLI_BIN), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().contains("vorn-cli"));
    p.start(QStringLiteral(VORN_CLI_BIN), Conexao() + QStringList{QStringLiteral("run"), kProc, QStringLiteral("pCodigoEmpresa=1")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(p.readAllStandardOutput().contains("0001 - Empresa"));
}

// CSV values: a text with a comma, quotes and a line break quoted, its quotes doubled; amounts
// with "." and as few places as they need.
TEST_F(VornCliTest, CsvCitaTextosEspeciais)
{
    ASSERT_EQ(Cli({"post", kCad, "--select", kEmp, "NOME=Silva, \"Zé\"\nFilho", "LIMITE=12,50"}).codigo, 0);
    ASSERT_EQ(Cli({"post", kCad, "--select", kEmp, "NOME=Souza", "LIMITE=1234567,8"}).codigo, 0);
    const Resultado r = Cli({"open", kCad, "--select", kEmp, "--format", "csv"});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QStringLiteral("CODIGOEMPRESA,CODIGOCLIENTE,NOME,LIMITE,ATIVO\n"
                                      "1,1,\"Silva, \"\"Zé\"\"\nFilho\",12.5,1\n"
                                      "1,2,Souza,1234567.8,1\n"));
}

// Published results by name (--object, dictionaries in key order), the job executor, an action
// after the run sending its report to a PDF, and refused report names.
TEST_F(VornCliTest, ObjetosJobAcaoERelatorio)
{
    ASSERT_EQ(Cli({"post", kCad, "--select", kEmp, "NOME=Alfa", "LIMITE=100"}).codigo, 0);
    ASSERT_EQ(Cli({"post", kCad, "--select", kEmp, "NOME=Beta", "LIMITE=0"}).codigo, 0);
    const QStringList run{"run", kProc, "pCodigoEmpresa=1", "pPublicar=10;2;1", "--select", kEmp};
    Resultado r = Cli(run + QStringList{"--object", "LstCds"});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    const qsizetype e1 = r.saida.indexOf("== LstCds[1] =="), e2 = r.saida.indexOf("== LstCds[2] =="),
                    e10 = r.saida.indexOf("== LstCds[10] ==");
    EXPECT_TRUE(e1 == 0 && e1 < e2 && e2 < e10) << r.saida.toStdString();
    EXPECT_EQ(r.saida.count("Beta"), 1);   // the company's block only
    r = Cli(run + QStringList{"--object", "dataset"});
    EXPECT_TRUE(r.saida.contains("Alfa") && !r.saida.contains("Beta") && !r.saida.contains("==")) << r.saida.toStdString();
    r = Cli(run);
    EXPECT_TRUE(r.saida.contains("== dataset ==\n") && r.saida.contains("== LstCds[10] ==")) << r.saida.toStdString();
    EXPECT_FALSE(r.saida.contains("executor de jobs"));
    r = Cli(run + QStringList{"--object", "nada"});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains("Publicados: nClientDataSet, dataset, LstCds")) << r.erros.toStdString();
    r = Cli(run + QStringList{"--job"});
    EXPECT_TRUE(r.saida.contains("Criado pelo executor de jobs.")) << r.saida.toStdString();

    r = Cli(run + QStringList{"--report", "x.doc"});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains(".pdf ou .txt")) << r.erros.toStdString();
    r = Cli(run + QStringList{"--action", "actNaoExiste"});
    EXPECT_EQ(r.codigo, 2);

    // the action prints the result in text mode to the PDF (Qt Gui offscreen, in the program)
    const QString pdf = VornTestKit::PastaTemporaria() + "/cli-relatorio.pdf";
    QFile::remove(pdf);
    QProcess p;
    p.start(QStringLiteral(VORN_CLI_BIN), Conexao() + QStringList{"run", kProc, "pCodigoEmpresa=1", "--select", kEmp,
                                                                  "--action", "actImprimir", "--answer", "Texto", "--report", pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.contains("Relatório: " + pdf + " (1 página)")) << saida.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    QProcess texto;
    texto.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains("Resumo de Clientes") && t.contains("Alfa") && t.contains("100,00")) << t.toStdString();
}

TEST_F(VornCliTest, JobRunImportsFolderInNameOrderAndMovesTheFiles)
{
    const QString base = VornTestKit::PastaTemporaria() + QStringLiteral("/cli-importacao");
    QDir(base).removeRecursively();
    QDir().mkpath(base + "/entrada");
    auto gravar = [](const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    gravar(base + "/clientes.nli", "[leiaute]\nclasse=TTesteDMCliente\ndelimitador=;\nidentificador=1,C\n"
                                   "[campos]\nCODIGOCLIENTE=2|Inteiro\nNOME=3|Texto\nLIMITE=4|Numero\n");
    gravar(base + "/entrada/2.txt", "C;502;Segundo;1,50\r\n");
    gravar(base + "/entrada/1.txt", "C;501;Primeiro;1.000,00\r\n");
    gravar(base + "/entrada/3.txt", "C;503;Terceiro;0\r\n");
    const QStringList run{"run", "TTesteDPImportarClientes", "pLeiaute=" + base + "/clientes.nli",
                          "pNomePasta=" + base + "/entrada", "--select", kEmp, "--job"};
    Resultado r = Cli(run);
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString() << r.saida.toStdString();
    const qsizetype a = r.saida.indexOf("1.txt:"), b = r.saida.indexOf("2.txt:"), c = r.saida.indexOf("3.txt:");
    EXPECT_TRUE(a >= 0 && a < b && b < c) << r.saida.toStdString();
    EXPECT_EQ(Contar("select count(*) from TESTECLIENTE where CODIGOCLIENTE between 501 and 503"), 3);
    EXPECT_EQ(QDir(base + "/entrada/Importados").entryList(QDir::Files).size(), 3);
    r = Cli(run);   // nothing left to import
    EXPECT_EQ(r.codigo, 0);
    EXPECT_FALSE(r.saida.contains(".txt:")) << r.saida.toStdString();

    // "Importados" there as a plain file: the file is reported, stays, and the run ends
    QDir(base + "/entrada").rename("Importados", "Importados.dir");
    gravar(base + "/entrada/Importados", "x");
    gravar(base + "/entrada/4.txt", "C;504;Quarto;0\r\n");
    r = Cli(run);
    EXPECT_TRUE((r.saida + r.erros).contains("não foi movido")) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(QFile::exists(base + "/entrada/4.txt"));
    EXPECT_EQ(Contar("select count(*) from TESTECLIENTE where CODIGOCLIENTE = 504"), 1);
}

} // namespace
