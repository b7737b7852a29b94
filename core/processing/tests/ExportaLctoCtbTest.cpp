// Entry export files: the comma double-entry layout with managerial lines and its reading back
// by the comma reader, the fixed-width single-entry layout against a golden file, the filter,
// the parameter refusals and the destination folder question.
#include "BancoProdutoTeste.h"

#include "core/processing/VornDPExportaLctoCtb_U.h"
#include "core/processing/VornDPIntegracaoFPA_U.h"
#include "posting/NDMContabilizaContabil_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/data/NLeitorTexto_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <memory>

using ProdutoTeste::Exec;

namespace {

// Company 1, January 2026:
//   key 1  branch 1  05/01  debit 1001            150.50  description 12  "Ação, "x" fim"
//          managerial: D cc 5 100.00, C cc 7 50.50, nature 2 cc 9 1.00
//   key 2  branch 2  06/01  credit 2001           150.50  no description  "SEM HIST"
//   key 3  branch 1  07/01  debit 1001 credit 2001 20.00   description 12  no complement
//   key 4  branch 1  01/02  (outside the period)
class ExportaLctoCtb : public ProdutoTeste::BancoProduto
{
protected:
    // Builds the four entries listed above with their accounts, one description and the managerial
    // lines of entry 1, then prepares an empty output folder and scripted dialogs.
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO) "
             "values (1, ?, ?, '1')",
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        for (auto [conta, tipo, classif] : {std::tuple{1, 1, "1"}, std::tuple{1001, 2, "1.1.01.001"},
                                            std::tuple{2001, 2, "2.1.01"}})
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                 "values (1, ?, ?, ?, 'CONTA')",
                 {conta, tipo, QString::fromLatin1(classif)});
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (12, 'PAGAMENTO', 0)");
        // This null stands for the missing side of an entry. Entries 1 and 2 carry one side each
        // with the same amount, whereas entry 3 has both sides in one row.
        const QVariant nulo(QMetaType(QMetaType::LongLong));
        Lancar(1, 1, QDate(2026, 1, 5), 1001, nulo, "150.50", 12, QStringLiteral("Ação, \"x\" fim"));
        Lancar(2, 2, QDate(2026, 1, 6), nulo, 2001, "150.50", QVariant(QMetaType(QMetaType::Int)),
               QStringLiteral("SEM HIST"));
        Lancar(3, 1, QDate(2026, 1, 7), 1001, 2001, "20.00", 12, QString());
        Lancar(4, 1, QDate(2026, 2, 1), 1001, 2001, "1.00", 12, QStringLiteral("FEV"));
        // The three lines belong to entry 1. Natures 1 and -1 are exported as D and C, while
        // nature 2 is there to exercise a value outside that pair.
        for (auto [natureza, centro, valor] : {std::tuple{1, 5, "100.00"}, std::tuple{-1, 7, "50.50"},
                                               std::tuple{2, 9, "1.00"}})
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                 "DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) values (1, 1, ?, ?, 1001, ?, ?, 1)",
                 {natureza, centro, QDate(2026, 1, 5), Decimal::FromText(QString::fromLatin1(valor))});
        // The folder takes the name of the running test, so tests do not share files. It is
        // emptied first, otherwise a file left by an earlier run could pass for the output of this
        // one.
        pasta = QDir(VornTestKit::PastaTemporaria())
                    .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        // A question without a queued answer counts as a failure under this policy, so a test that
        // expects a question has to call Responder() before the export.
        dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        anteriores = SetDialogos(dialogos);
    }
    void TearDown() override
    {
        SetDialogos(anteriores);
        ProdutoTeste::BancoProduto::TearDown();
    }
    static void Lancar(qint64 chave, int estab, const QDate& data, const QVariant& deb, const QVariant& cred,
                       const char* valor, const QVariant& hist, const QString& complemento)
    {
        // An empty complement is stored as null, not as empty text, so entry 3 really has none.
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
             "ORIGEMDADO, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST) values (1, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)",
             {chave, estab, data, Decimal::FromText(QString::fromLatin1(valor)), QDateTime(data, QTime(9, 0)), deb, cred,
              hist, complemento.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(complemento)});
    }
    // Runs the export with the period of January and `pares` ("alias", "valor"); the messages.
    QStringList Exportar(const QString& arquivo, std::initializer_list<std::pair<const char*, const char*>> pares)
    {
        // A new module for each export keeps parameters and messages of the previous call from
        // carrying over.
        TVornDPExportaLctoCtb dp;
        dp.npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        dp.npqPowerParam.Param("pCodigoEstab").SetValue(QStringLiteral("1;2"));
        dp.npqPowerParam.Param("pLayout").SetValue(QStringLiteral("0"));
        dp.npqPowerParam.Param("pDataInicial").SetValue(QStringLiteral("01/01/2026"));
        dp.npqPowerParam.Param("pDataFinal").SetValue(QStringLiteral("31/01/2026"));
        dp.npqPowerParam.Param("pArquivoDestino").SetValue(arquivo);
        // The pairs are applied after the defaults, so a test can override one of them, such as
        // the layout or the branch list. Values are read as UTF-8, so they may contain accents.
        for (auto [alias, valor] : pares)
            dp.npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(QString::fromUtf8(valor));
        // A refused parameter leaves this call as an exception, which the refusal test catches. A
        // problem found while writing the file comes back as a message of type 0 in the returned
        // list.
        ExecutarProcesso(dp, false);
        QStringList msgs;
        for (const auto& n : dp.Tree().Nos())
            msgs << QStringLiteral("%1 %2").arg(n.tipo).arg(n.texto);
        return msgs;
    }
    static QByteArray Ler(const QString& arquivo)
    {
        // The marker text keeps a missing file distinguishable from an empty one, which returns no
        // bytes.
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    static QStringList Linhas(const QString& arquivo)
    {
        // The bytes are decoded as Windows-1252, the encoding of the export, and split at CR LF.
        // Skipping empty parts removes the piece after the last line break, so an empty file gives
        // an empty list, while a missing one still gives the marker.
        return Nutildb::TextoDeWindows1252(Ler(arquivo)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QString Arquivo(const char* nome) const { return QDir(pasta).filePath(QString::fromLatin1(nome)); }

    QString pasta;
    std::shared_ptr<TnDialogosRoteirizados> dialogos;
    std::shared_ptr<IDialogos> anteriores;
};

} // namespace

TEST_F(ExportaLctoCtb, LayoutPartidaDobrada)
{
    // The same path is exported several times below, each time with other options, and each
    // comparison covers the complete file.
    const QString arquivo = Arquivo("jan.ctb");
    EXPECT_EQ(Exportar(arquivo, {}).join('\n').toStdString(), ("5 Arquivo gerado com sucesso: " + arquivo).toStdString());
    // Each entry is followed by its managerial lines, in ascending nature: -1 (C), 1 (D), 2 (X). A
    // missing account or description is written as 0. The complement loses its accents and its
    // inner quotes, because the text is itself enclosed in quotes, but it keeps its comma.
    EXPECT_EQ(Linhas(arquivo), (QStringList{
                                   " 1, 05012026, 1001, 0, 150.50,12,\"Acao, x fim\"",
                                   "XX;C,         7, 50.50,",
                                   "XX;D,         5, 100.00,",
                                   "XX;X,         9, 1.00,",
                                   " 2, 06012026, 0, 2001, 150.50,0,\"SEM HIST\"",
                                   " 1, 07012026, 1001, 2001, 20.00,12,",
                               }));
    // descriptions composed, the key in front, another branch, no managerial lines
    Exportar(arquivo, {{"pManterHistCtb", "0"}, {"pGerarLctoGer", "0"}, {"pIncluirChaveLcto", "1"},
                       {"pCodigoEstabDestino", "7"}});
    // With the descriptions composed, the code field becomes 0 and the text joins description and
    // complement, as in "PAGAMENTO Acao, x fim". Entry 2 has no description code, and its text
    // field is empty here. Branch 7 replaces both original branches.
    EXPECT_EQ(Linhas(arquivo), (QStringList{
                                   " 1, 7, 05012026, 1001, 0, 150.50, 0,\"PAGAMENTO Acao, x fim\"",
                                   " 2, 7, 06012026, 0, 2001, 150.50, 0,",
                                   " 3, 7, 07012026, 1001, 2001, 20.00, 0,\"PAGAMENTO\"",
                               }));
    // the filter: a synthetic account stands for its analytic ones, a complement text, a key range
    Exportar(arquivo, {{"pContaCtb", "1;2001"}, {"pComplementoHist", "hist"}});
    // Account 1 stands for 1001, so by account all three entries of January would pass. The text
    // "hist" then leaves entry 2, whose complement is "SEM HIST", which also shows that case is
    // ignored.
    EXPECT_EQ(Linhas(arquivo), QStringList{" 2, 06012026, 0, 2001, 150.50,0,\"SEM HIST\""});
    // Keys 2 to 3 select two entries and branch 1 drops entry 2, so entry 3 remains.
    Exportar(arquivo, {{"pChaveInicial", "2"}, {"pChaveFinal", "3"}, {"pCodigoEstab", "1"}, {"pGerarLctoGer", "0"}});
    EXPECT_EQ(Linhas(arquivo), QStringList{" 1, 07012026, 1001, 2001, 20.00,12,"});
    // accounts that cover no analytic account export nothing
    Exportar(arquivo, {{"pContaCtb", "99"}});
    // The empty list also proves that a file was written, since a missing one would come back as
    // the marker text of Ler().
    EXPECT_EQ(Linhas(arquivo), QStringList{});
}

TEST_F(ExportaLctoCtb, LidoDeVoltaPeloLeitor)
{
    // Quotes, commas and a run of commas inside the complement are the characters most likely to
    // break a comma-separated line, so this text has to survive the round trip.
    Exec("update LCTOCTB set COMPLHIST = 'NF \"12\", serie 3, ,, fim' where CHAVELCTOCTB = 3");
    const QString arquivo = Arquivo("ida.ctb");
    Exportar(arquivo, {});
    // The reader is driven line by line instead of through a full run, so its result can be
    // inspected in the datasets without being stored. The format with branch matches the leading
    // branch number that the export writes.
    TVornDPIntegracaoFPA leitor;
    leitor.CarregarHistoricos();
    leitor.PrepararEmpresa(1);
    for (const QString& l : Nutildb::CarregarArquivoTexto(arquivo))
        leitor.ProcessarLinha(leitor.ConverterLinha(l, TVornDPIntegracaoFPA::fmtComFilial));
    // only the managerial line of nature 2 is refused
    EXPECT_EQ(leitor.FErros, 1);
    // Both lists hold one text per entry with the fields joined by a bar, so a mismatch shows the
    // complete entry.
    QStringList lidos, esperados;
    TnClientDataSet& c = leitor.DMContabil().cdsLctoCtb;
    for (c.First(); !c.Eof(); c.Next()) {
        const auto v = [&](const char* n) { return c.FieldByName(QString::fromLatin1(n))->AsString(); };
        lidos << QStringList{v("CodigoEstab"), c.FieldByName("DataLctoCtb")->AsDate().toString(Qt::ISODate),
                             v("ContaCtbDeb"), v("ContaCtbCred"), c.FieldByName("ValorLctoCtb")->AsDecimal().ToString(2),
                             v("CodigoHistCtb"), v("ComplHist")}
                     .join('|');
    }
    // Null becomes empty text here. The export writes the missing debit account of entry 2 as 0,
    // so the comparison also requires the reader to turn that 0 back into no account.
    const auto texto = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
    // The date limit leaves out the entry of February, which the export did not write, and the key
    // order matches the order of the file.
    for (const QVariantList& r : Nutilproduto::PegarLinhas(
             "select CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, CODIGOHISTCTB, COMPLHIST "
             "from LCTOCTB where DATALCTOCTB < ? order by CHAVELCTOCTB",
             {QDate(2026, 2, 1)})) {
        // The expected complement goes through the same losses as the export: accents and quotes
        // are removed and the ends trimmed. The remaining text has to match exactly.
        QString complemento = Nutil::ExcluiAcentos(r[6].toString());
        complemento.remove('"');
        esperados << QStringList{texto(r[0]), Nutilproduto::ParaData(r[1]).toString(Qt::ISODate), texto(r[2]),
                                 texto(r[3]), Decimal::FromVariant(r[4]).ToString(2), texto(r[5]), complemento.trimmed()}
                         .join('|');
    }
    EXPECT_EQ(lidos, esperados);
    // The literal check does not depend on the transformation above, so a mistake made on both
    // sides would still be noticed.
    EXPECT_TRUE(lidos.last().endsWith("NF 12, serie 3, ,, fim")) << lidos.last().toStdString();
    TnClientDataSet& g = leitor.DMContabil().cdsLctoGer;
    // Of the three managerial lines the one of nature 2 was refused, which leaves two in file
    // order: C before D.
    ASSERT_EQ(g.RecordCount(), 2);
    g.First();
    EXPECT_EQ(g.FieldByName("NaturLctoCtb")->AsInteger(), -1);
    EXPECT_EQ(g.FieldByName("CodigoCentroCusto")->AsLargeInt(), 7);
    EXPECT_EQ(g.FieldByName("ValorLctoGer")->AsDecimal(), Decimal::FromText(QStringLiteral("50.50")));
    g.Next();
    EXPECT_EQ(g.FieldByName("NaturLctoCtb")->AsInteger(), 1);
    // The managerial line in the file carries side, cost centre and amount but no account, so 1001
    // has to come from the entry above it.
    EXPECT_EQ(g.FieldByName("ContaCtb")->AsLargeInt(), 1001);
    EXPECT_EQ(g.FieldByName("ValorLctoGer")->AsDecimal(), Decimal::FromText(QStringLiteral("100")));
}

// Builds the expected records by hand from the field widths, compares the first export byte for
// byte, then adds the optional fields and ends with two values too wide for their columns.
TEST_F(ExportaLctoCtb, LayoutPartidaSimples)
{
    // Ini, company (5, right), 2 blanks, [key 6], date, 2 blanks, classification 18, side, blank,
    // [description 6], history 121, value 15 (implied decimals, zero fill), Fim
    const auto registro = [](const QString& chave, const char* data, const char* classif, char lado, const QString& hist,
                             const QString& descr, const char* valor) {
        // Without options a record is 7 + 8 + 2 + 18 + 1 + 1 + 121 + 15 = 173 characters. The key
        // and the description code add 6 each, which makes 185. An argument that is not padded to
        // its width shifts all the fields after it.
        return QStringLiteral("    1  ") + chave + QLatin1String(data) + QStringLiteral("  ")
               + QString::fromLatin1(classif).leftJustified(18) + QLatin1Char(lado) + QLatin1Char(' ') + descr
               + hist.leftJustified(121) + QLatin1String(valor) + QStringLiteral("\r\n");
    };
    // Here the inner quotes are kept and just the accents are removed, unlike the comma layout,
    // because fixed columns need no quoting.
    const QString hist1 = QStringLiteral("PAGAMENTO Acao, \"x\" fim");
    const QString arquivo = Arquivo("fixo.txt");
    EXPECT_EQ(Exportar(arquivo, {{"pLayout", "1"}, {"pManterHistCtb", "0"}}),
              QStringList{"5 Arquivo gerado com sucesso: " + arquivo});
    // Entry 3 has both sides and becomes two records, debit first, while entries 1 and 2 give one
    // each. An amount is written without its decimal point and filled with zeros to 15 digits:
    // 150.50 becomes 000000000015050.
    const QString esperado = registro({}, "20260105", "1.1.01.001", 'D', hist1, {}, "000000000015050")
                             + registro({}, "20260106", "2.1.01", 'C', "SEM HIST", {}, "000000000015050")
                             + registro({}, "20260107", "1.1.01.001", 'D', "PAGAMENTO", {}, "000000000002000")
                             + registro({}, "20260107", "2.1.01", 'C', "PAGAMENTO", {}, "000000000002000");
    // The raw bytes are compared, so encoding, padding and line ends are all covered, which
    // Linhas() would partly hide.
    EXPECT_EQ(Ler(arquivo), Nutildb::TextoWindows1252(esperado));
    EXPECT_EQ(Ler(arquivo).indexOf("\r\n"), 173);
    // both options: 6 positions each
    dialogos->Responder(QStringLiteral("Sim"));   // the file is there: replace it
    // The description is not composed this time, so its code takes its own column. The filter
    // LN;LF still yields all four records, although the seed names no type.
    Exportar(arquivo, {{"pLayout", "1"}, {"pIncluirChaveLcto", "1"}, {"pCodigoEmpresaDestino", "77"},
                       {"pTipoLancamento", "LN;LF"}});
    const QStringList linhas = Linhas(arquivo);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].size(), 185);
    // Company 77 is right-aligned in 5 positions and followed by two blanks, then come the key
    // padded to 6 and the date: 7 + 6 + 8 = 21 characters.
    EXPECT_EQ(linhas[0].left(21), "   77  1     20260105");
    // The description code starts after 7 + 6 + 8 + 2 + 18 + 1 + 1 = 43 characters.
    EXPECT_EQ(linhas[0].mid(43, 6), "12    ");
    // a key wider than the field: refused naming the entry, no file
    Exec("update LCTOCTB set CHAVELCTOCTB = 1234567 where CHAVELCTOCTB = 3");
    // Removing the old file avoids the question about replacing it, for which no answer is queued,
    // and makes the check for a missing file below meaningful.
    QFile::remove(arquivo);
    const QStringList msgs = Exportar(arquivo, {{"pLayout", "1"}, {"pIncluirChaveLcto", "1"}});
    // One message alone means that no success message was added after the error.
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].startsWith("0 Ocorreu um problema ao tentar gerar o arquivo! Menssagem original: O lançamento "
                                   "1234567 tem a chave maior que 6 dígitos"))
        << msgs[0].toStdString();
    // The entries before the wide key would have fitted, yet no partial file may remain.
    EXPECT_FALSE(QFile::exists(arquivo));
    // so is a classification wider than its field
    Exec("update PLANOESPEC set CLASSIFCONTA = '2.1.01.0001.0001.01' where CONTACTB = 2001");
    // The classification 2.1.01.0001.0001.01 has 19 characters, one more than its column. The
    // final key 2 leaves out the entry renumbered to 1234567, so entry 2 is the one to be named.
    const QStringList largas = Exportar(arquivo, {{"pLayout", "1"}, {"pChaveFinal", "2"}});
    ASSERT_EQ(largas.size(), 1);
    EXPECT_TRUE(largas[0].contains("O lançamento 2 tem a classificação 2.1.01.0001.0001.01 com mais de 18 caracteres"))
        << largas[0].toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ExportaLctoCtb, RecusasEPastaDestino)
{
    // An initializer_list refers to its elements without owning them. They live as long as the
    // table below, so the cases must be used in place and not copied out of it.
    struct Caso { std::initializer_list<std::pair<const char*, const char*>> pares; const char* param; const char* msg; };
    // The first case gives no final key, and an initial key of 5 is refused just as it is with a
    // final key of 4. The last path ends in a slash and so names a folder without a file.
    const Caso casos[] = {
        {{{"pChaveInicial", "5"}}, "pChaveInicial", "A chave inicial não pode ser maior que a chave final!"},
        {{{"pChaveInicial", "5"}, {"pChaveFinal", "4"}}, "pChaveInicial",
         "A chave inicial não pode ser maior que a chave final!"},
        {{{"pArquivoDestino", "/tmp/"}}, "pArquivoDestino", "Informe o caminho do arquivo seguido do nome e extensão!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.msg);
        try {
            Exportar(Arquivo("x.ctb"), c.pares);
            // This line is reached just when the export was accepted. An exception of another kind
            // is not caught here and also fails the test.
            ADD_FAILURE() << "sem recusa";
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), c.param);
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.msg));
        }
    }
    // a missing folder: "Sim" makes it, "Não" cancels
    const QString novo = QDir(pasta).filePath("nova/sub/jan.ctb");
    dialogos->Responder(QStringLiteral("Não"));
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { Exportar(novo, {}); }), "Processo cancelado!");
    // Refusing must leave the disk untouched, so the folder itself is checked and not only the
    // file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(novo).path()));
    dialogos->Responder(QStringLiteral("Sim"));
    Exportar(novo, {});
    // Six lines are the three entries of January and the three managerial lines of entry 1, which
    // shows that the export went on after creating the folder.
    EXPECT_EQ(Linhas(novo).size(), 6);
    ASSERT_FALSE(dialogos->Transcricao().empty());
    EXPECT_EQ(dialogos->Transcricao().back().texto, "Pasta de destino para os arquivos inexistente! Deseja criar?");
    // A count of zero confirms that no question was asked beyond those with a queued answer.
    EXPECT_EQ(dialogos->Falhas(), 0);
}
