// Import manager on both engines, driven by the test plug-in's import process: one
// transaction or permitted errors, two layouts and a master field, the parameter dialog,
// strict layouts, the register's import validation; the job run over a folder.
#include "host/core/Excecoes.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGerenteImportacao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drives text-file imports end to end and checks what reaches TESTECLIENTE. A test writes a layout
// and a data file into its own folder, then either runs the plug-in's import process through Rodar
// or loads layouts straight into a TnGerenteImportacao. Clientes reads the table back as text for
// comparison. Two external variables connect the tests with the plug-in: one makes the import
// validation refuse, the other counts its calls. SetUp sets both to "0", so a count covers the
// runs of one test.
const char* kLeiauteCliente = "# clients, fixed width\n"
                              "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,01\n"
                              "[campos]\nCODIGOCLIENTE=3,4|Inteiro\nNOME=7,20|Texto\nLIMITE=27,10|Numero|2\n";
// Records marked 02 in the first two columns. The limit has no columns here but is copied from the
// master record, so a line may end after the name.
const char* kLeiauteFilho = "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,02\n"
                            "[campos]\nCODIGOCLIENTE=3,4|Inteiro\nNOME=7,20|Texto\nLIMITE=mestre:LIMITE\n";

// A client record: "01", code (4), name (20), limit (10, 2 implied decimals).
QByteArray Cliente(int codigo, const char* nome, const char* limite)
{
    // The widths must match kLeiauteCliente: columns 1-2 identifier, 3-6 code, 7-26 name, 27-36
    // limit. Padding never truncates, so a code above 9999 or a name over 20 bytes would shift the
    // columns after it. The limit is not padded: the caller passes all ten characters, sign
    // included.
    return "01" + QByteArray::number(codigo).rightJustified(4, '0') + QByteArray(nome).leftJustified(20, ' ')
        + QByteArray(limite) + "\r\n";
}

class ImportacaoTest : public VornTestKit::EmpresaTesteFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The flag outlives the suite, so the plug-in is loaded once per process even when the
        // suite is repeated. It is set after the load, so a load that throws is tried again.
        static bool carregado = false;
        if (!carregado)
            Nutilpacote::CarregarPacote(QStringLiteral(VORN_TEST_PLUGIN_DIR "/VornTestePacoteCadastro.so"));
        carregado = true;
    }
    void SetUp() override
    {
        EmpresaTesteFixture::SetUp();
        // The folder takes the test's name and is emptied first, so files left by an earlier run,
        // such as those already moved to Importados, cannot change the file counts.
        pasta = QDir(VornTestKit::PastaTemporaria()).filePath(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        // Under Falhar a test declares no expected dialog; one that needs the parameter dialog has
        // to change the policy itself.
        dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        anteriores = SetDialogos(dialogos);
        SelecaoAtual().Limpar();
        // Company 1 is the one Clientes filters on, so both must change together.
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
        SetExternalVar(QStringLiteral("TesteValidacoesImportacao"), QStringLiteral("0"));
        SetExternalVar(QStringLiteral("TesteRecusarImportacao"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        // The previous dialogs go back after the data modules are destroyed, so the scripted ones
        // are still installed while those are torn down.
        SetDialogos(anteriores);
        SelecaoAtual().Limpar();
        EmpresaTesteFixture::TearDown();
    }
    QString Gravar(const QString& nome, const QByteArray& conteudo)
    {
        // The name may include a subfolder, but that folder must already exist, since opening a
        // file does not create it. The file is closed when f goes out of scope, so the content is
        // complete on disk before the caller uses the path.
        const QString arquivo = QDir(pasta).filePath(nome);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return arquivo;
    }
    // Runs the import process; answers the error raised ("" when none).
    QString Rodar(const QVariantMap& params)
    {
        // Each run gets a new process, so messages and parameters of the previous run are gone.
        // The object is kept in the fixture because tests read ListaMensagem and TeveErro after
        // Rodar has returned.
        processo.reset(dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDMNovo(QStringLiteral("TTesteDPImportarClientes"))));
        for (auto it = params.begin(); it != params.end(); ++it)
            processo->npqPowerParam.Param(it.key()).SetAsString(it.value().toString());
        try {
            ExecutarProcesso(*processo, false);
        } catch (const Exception& e) {
            // An empty answer means only that nothing was raised. A cancelled dialog or an error
            // kept in the message list also gives "", so callers check the rows or the messages as
            // well.
            return e.Message();
        }
        return QString();
    }
    QStringList Clientes()
    {
        // Sorted by code, so the list says nothing about the order in which rows were imported.
        // The limit is formatted with two decimals, which makes zero read "0.00".
        Nutildb::TnResultadoSQL r(Nutildb::ExecutarSQL(
            QStringLiteral("SELECT CODIGOCLIENTE, NOME, LIMITE FROM TESTECLIENTE WHERE CODIGOEMPRESA = 1 ORDER BY CODIGOCLIENTE")));
        QStringList l;
        for (r->First(); !r->Eof(); r->Next())
            l << QStringLiteral("%1 %2 %3").arg(r->FieldByName(QStringLiteral("CODIGOCLIENTE"))->AsString(),
                                               r->FieldByName(QStringLiteral("NOME"))->AsString(),
                                               r->FieldByName(QStringLiteral("LIMITE"))->AsDecimal().ToString(2));
        return l;
    }
    // The counter lives in an external variable, not in the process object, so it adds up over
    // several calls of Rodar in one test.
    int Validacoes() const { return ExternalVar(QStringLiteral("TesteValidacoesImportacao")).toInt(); }

    QString pasta;
    std::shared_ptr<TnDialogosRoteirizados> dialogos;
    std::shared_ptr<IDialogos> anteriores;
    std::unique_ptr<TnDMPowerParam> processo;
};

TEST_F(ImportacaoTest, OneTransactionOrPermittedErrors)
{
    const QString leiaute = Gravar(QStringLiteral("clientes.nli"), kLeiauteCliente);
    const QString arquivo = Gravar(QStringLiteral("clientes.txt"),
                                   Cliente(1, "Ana", "0000012345") + "\r\n" + Cliente(2, "Bia", "-000001000") + "99 ignorada\r\n"
                                       + Cliente(3, "Caio", "0000000000"));
    // the bad row (a negative limit) rolls everything back, naming its line
    const QString erro = Rodar({{"pLeiaute", leiaute}, {"pArquivo", arquivo}});
    EXPECT_TRUE(erro.contains(QStringLiteral("O limite não pode ser negativo!"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("na linha 3"))) << erro.toStdString();
    // Ana was valid and came before the bad row, so an empty table proves that the rollback covers
    // rows already accepted.
    EXPECT_EQ(Clientes(), QStringList());
    EXPECT_FALSE(Con().InTransaction(1));

    // permitted errors: the valid rows in, the refused one listed with its line
    EXPECT_EQ(Rodar({{"pLeiaute", leiaute}, {"pArquivo", arquivo}, {"pPermitirErros", "1"}}), QString());
    // Caio's zero limit is accepted: the rule refuses negative values only.
    EXPECT_EQ(Clientes(), (QStringList{QStringLiteral("1 Ana 123.45"), QStringLiteral("3 Caio 0.00")}));
    int erros = 0;
    for (const auto& m : processo->ListaMensagem().Itens())
        if (m.tipo == ntmErro) {
            ++erros;
            EXPECT_EQ(m.linha, 3);
            EXPECT_EQ(m.local, QStringLiteral("TTesteDMCliente"));
        }
    EXPECT_EQ(erros, 1);
    // The first run stopped at the bad row and never got to the validation, so just the second run
    // is counted.
    EXPECT_EQ(Validacoes(), 1);   // at the end of the run that reached it
}

TEST_F(ImportacaoTest, AllRowsInAndImportValidationOnce)
{
    const QString leiaute = Gravar(QStringLiteral("clientes.nli"), kLeiauteCliente);
    const QString arquivo = Gravar(QStringLiteral("clientes.txt"), Cliente(1, "Ana", "0000012345") + Cliente(2, "Bia", "0000000100"));
    // Both rows are valid, so the refusal can come only from the validation at the end. The empty
    // table below shows that this validation runs while the rows can still be undone.
    SetExternalVar(QStringLiteral("TesteRecusarImportacao"), QStringLiteral("1"));
    EXPECT_FALSE(Rodar({{"pLeiaute", leiaute}, {"pArquivo", arquivo}}).isEmpty());
    EXPECT_EQ(Clientes(), QStringList());
    SetExternalVar(QStringLiteral("TesteRecusarImportacao"), QStringLiteral("0"));
    EXPECT_EQ(Rodar({{"pLeiaute", leiaute}, {"pArquivo", arquivo}}), QString());
    EXPECT_EQ(Clientes(), (QStringList{QStringLiteral("1 Ana 123.45"), QStringLiteral("2 Bia 1.00")}));
    // One call per run and not per row: two runs of two rows give 2, not 4. The refused run counts
    // too.
    EXPECT_EQ(Validacoes(), 2);
}

TEST_F(ImportacaoTest, TwoLayoutsByIdentifierAndMasterField)
{
    TnGerenteImportacao g;
    // The order of adding fixes the index: Item(0) holds the 01 layout and Item(1) the 02 layout
    // used below.
    g.AdicionarItem().CarregarLayout(Gravar(QStringLiteral("a.nli"), kLeiauteCliente));
    g.AdicionarItem().CarregarLayout(Gravar(QStringLiteral("b.nli"), kLeiauteFilho));
    g.ValidarIdentificadorRegistro();
    // Masters and children alternate, so each child must take the limit of the nearest 01 line
    // above it: 900 gets Ana's 123.45 and 901 gets Bia's 7.00. With a master fixed at the first or
    // the last one read, both children would show the same limit.
    g.Importar(Gravar(QStringLiteral("x.txt"), Cliente(1, "Ana", "0000012345") + "020900Filho da Ana\r\n"
                                                   + Cliente(2, "Bia", "0000000700") + "020901Filho da Bia\r\n"));
    EXPECT_EQ(Clientes(), (QStringList{QStringLiteral("1 Ana 123.45"), QStringLiteral("2 Bia 7.00"),
                                       QStringLiteral("900 Filho da Ana 123.45"), QStringLiteral("901 Filho da Bia 7.00")}));
    // LINHATXT offered by the item's dataset: the line of each row
    TnClientDataSet* ds = g.Item(1).DataModule()->nClientDataSet.get();
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("LINHATXT"))->AsInteger(), 2);
    EXPECT_EQ(g.Item(0).Registros(), 2);

    // one identifier for both: refused
    TnGerenteImportacao mesmo;
    mesmo.AdicionarItem().CarregarLayout(Gravar(QStringLiteral("c.nli"), kLeiauteCliente));
    mesmo.AdicionarItem().CarregarLayout(Gravar(QStringLiteral("d.nli"), kLeiauteCliente));
    // With the same identifier in both layouts, a 01 line could belong to either. The check raises
    // before a file is read.
    EXPECT_THROW(mesmo.ValidarIdentificadorRegistro(), Exception);
}

TEST_F(ImportacaoTest, ParameterDialogValueOrCancel)
{
    const QString leiaute = Gravar(QStringLiteral("p.nli"), "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,01\n"
                                                            "[parametros]\npLimite=Limite padrão|Numero\n"
                                                            "[campos]\nCODIGOCLIENTE=3,4|Inteiro\nNOME=7,20|Texto\nLIMITE=param:pLimite\n");
    // The limit is left empty because this layout takes it from pLimite, so the line ends with the
    // padded name.
    const QString arquivo = Gravar(QStringLiteral("p.txt"), Cliente(1, "Ana", ""));
    dialogos->SetPolitica(TnDialogosRoteirizados::Politica::Padrao);   // no answer: cancelled
    // Cancelling is not an error: Rodar answers "" as it would after a success. The empty table
    // and the count of 0 tell the two apart and show that the validation was not reached.
    EXPECT_EQ(Rodar({{"pLeiaute", leiaute}, {"pArquivo", arquivo}}), QString());
    EXPECT_EQ(Clientes(), QStringList());
    EXPECT_EQ(Validacoes(), 0);
    // The answer is typed with a decimal comma and stored as 45.50.
    dialogos->ResponderTexto(QStringLiteral("45,50"));
    EXPECT_EQ(Rodar({{"pLeiaute", leiaute}, {"pArquivo", arquivo}}), QString());
    EXPECT_EQ(Clientes(), QStringList{QStringLiteral("1 Ana 45.50")});
}

TEST_F(ImportacaoTest, StrictLayoutRefusedWithFileAndLine)
{
    // linha is the line of the layout text at fault, counted from 1 with section headers and blank
    // lines included.
    struct Caso { const char* nome; const char* texto; const char* linha; };
    const Caso casos[] = {
        {"chave", "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,01\ncor=azul\n[campos]\nNOME=3,20|Texto\n", "linha 4"},
        {"sobreposto", "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,01\n[campos]\nNOME=3,20|Texto\nLIMITE=22,5|Numero\n", "linha 6"},
        {"sobreposto no fim do int", "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,01\n[campos]\nNOME=2147483640,100|Texto\nLIMITE=2147483647,5|Numero\n", "linha 6"},
        {"destino", "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,01\n[campos]\nNOME=3,20|Texto\n\nCIDADE=23,5|Texto\n", "linha 7"},
        {"tipo", "[leiaute]\nclasse=TTesteDMCliente\nidentificador=1,2,01\n[campos]\nNOME=3,20|Textual\n", "linha 5"},
        {"secao", "[leiaute]\nclasse=TTesteDMCliente\n[outra]\n", "linha 3"},
    };
    const QString arquivo = Gravar(QStringLiteral("c.txt"), Cliente(1, "Ana", "0000000001"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString leiaute = Gravar(QString::fromLatin1(c.nome) + QStringLiteral(".nli"), c.texto);
        const QString erro = Rodar({{"pLeiaute", leiaute}, {"pArquivo", arquivo}});
        // The message must carry the full path of the layout, not that of the data file.
        EXPECT_TRUE(erro.contains(leiaute)) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromLatin1(c.linha))) << erro.toStdString();
    }
    EXPECT_EQ(Clientes(), QStringList());
}

TEST_F(ImportacaoTest, JobRunImportsFolderInNameOrderAndMovesFiles)
{
    const QString leiaute = Gravar(QStringLiteral("clientes.nli"), kLeiauteCliente);
    const QString entrada = QDir(pasta).filePath(QStringLiteral("entrada"));
    // The subfolder has to exist before Gravar writes into it.
    QDir().mkpath(entrada);
    // written out of order; the code does not follow the name
    const std::pair<const char*, int> arquivos[] = {{"b.txt", 1}, {"c.txt", 2}, {"a.txt", 3}};
    // The file name is also the client's name, which ties each imported row to the file it came
    // from.
    for (const auto& [n, codigo] : arquivos)
        Gravar(QStringLiteral("entrada/") + QString::fromLatin1(n), Cliente(codigo, n, "0000000100"));
    EXPECT_EQ(Rodar({{"pLeiaute", leiaute}, {"pNomePasta", entrada}}), QString());
    EXPECT_EQ(Clientes(), (QStringList{QStringLiteral("1 b.txt 1.00"), QStringLiteral("2 c.txt 1.00"), QStringLiteral("3 a.txt 1.00")}));
    QStringList ordem;
    for (const auto& m : processo->ListaMensagem().Itens())
        ordem << m.mensagem.left(5);
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    // QDir::Files leaves out the Importados subfolder, so the list is empty once the three files
    // have moved.
    EXPECT_EQ(QDir(entrada).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(entrada + QStringLiteral("/Importados")).entryList(QDir::Files).size(), 3);
    // a second run finds nothing
    EXPECT_EQ(Rodar({{"pLeiaute", leiaute}, {"pNomePasta", entrada}}), QString());
    EXPECT_EQ(Clientes().size(), 3);

    // "Importados" a plain file: the file is reported and stays, the run ends
    const QString outra = QDir(pasta).filePath(QStringLiteral("outra"));
    QDir().mkpath(outra);
    // A plain file with that name stops the folder from being created, so d.txt has nowhere to go.
    Gravar(QStringLiteral("outra/Importados"), "x");
    Gravar(QStringLiteral("outra/d.txt"), Cliente(4, "d", "0000000100"));
    EXPECT_EQ(Rodar({{"pLeiaute", leiaute}, {"pNomePasta", outra}}), QString());
    EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/d.txt")));
    // The failure does not come out of Rodar, which answered "". It is visible only in the process
    // object that Rodar left in the fixture.
    EXPECT_TRUE(processo->TeveErro());
}

} // namespace
