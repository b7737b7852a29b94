// Text files: the dataset layout read back, the atomic writer under failure, the Windows-1252
// stream and the checks on the target path.
#include "host/core/Excecoes.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Empties the folder before handing it out, so files of an earlier run cannot affect checks such
// as the directory listing in the failure test. The path has no trailing slash; callers add it.
QString Pasta(const QString& nome)
{
    const QString p = VornTestKit::PastaTemporaria() + QLatin1Char('/') + nome;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

// Opened without the Text flag, so CR LF arrives as the two bytes written. A file that cannot be
// opened gives the same empty array as an empty file.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the layout back: rows of fields; null fields as a null QString, "" as an empty one.
std::vector<std::vector<QString>> LerLayout(const QString& texto)
{
    // Starts with one open row, so that back() is valid from the first field on.
    std::vector<std::vector<QString>> linhas(1);
    QString campo;
    // aspas is true between an opening and a closing quote; citado remembers until the end of the
    // field that it had quotes.
    bool aspas = false, citado = false;
    auto fechar = [&] {
        // Only the quotes tell null from empty: in 1;;"" the second field reads as null and the
        // third as an empty string.
        linhas.back().push_back(citado || !campo.isEmpty() ? campo : QString());
        campo = QString();
        citado = false;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            // Inside quotes a doubled quote stands for one, and the second is skipped: "diz
            // ""olá""" reads as diz "olá". Semicolons and line breaks in there are plain text.
            if (c == QLatin1Char('"') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('"'))
                campo += c, ++i;
            else if (c == QLatin1Char('"'))
                aspas = false;
            else
                campo += c;
        } else if (c == QLatin1Char('"')) {
            aspas = citado = true;
            // Makes the field empty but not null, so that a pair of quotes with nothing between
            // them is not taken for null.
            campo = QLatin1String("");
        } else if (c == QLatin1Char(';')) {
            fechar();
        } else if (c == QLatin1Char('\n')) {
            // A row ends only at an LF outside quotes, and that LF also closes its last field. A
            // final field with no LF after it would not be stored, so the layout must end every
            // row with one.
            fechar();
            linhas.emplace_back();
        } else {
            campo += c;
        }
    }
    // The LF of the last row has opened one row more; it is dropped while it has no fields.
    if (linhas.back().empty())
        linhas.pop_back();
    return linhas;
}

} // namespace

// Every kind of value reads back as written, in the dataset's index order, hidden fields kept
// or left out.
TEST(GravadorTexto, GravarTXTLeDeVolta)
{
    TnClientDataSetMem ds(QStringLiteral("cdsValores"));
    ds.AddField("ORDEM", ftInteger);
    ds.AddField("TEXTO", ftString, 60);
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds.AddField("DATA", ftDate);
    ds.AddField("OCULTO", ftString, 5);
    ds.CreateDataSet();
    ds.FieldByName("OCULTO")->Visible = false;
    // The first four members are what goes into the dataset; those ending in an underscore are the
    // texts expected in the file, a null QString meaning a null field.
    struct Caso { int ordem; QVariant texto; QVariant valor; QDate data; QString texto_; QString valor_; QString data_; };
    // Posted in the order 3, 1, 2, 5, 4, so rows in ascending order can only come from the index.
    // The amount 9999999999999999.99 has 18 digits, more than a double can hold, and would come
    // back changed if it went through one.
    const std::vector<Caso> casos = {
        {3, QStringLiteral("Ação; café"), QStringLiteral("-1234.5"), QDate(2026, 2, 28), "Ação; café", "-1234,5", "28/02/2026"},
        {1, QStringLiteral("diz \"olá\""), QStringLiteral("9999999999999999.99"), QDate(1999, 12, 31), "diz \"olá\"", "9999999999999999,99", "31/12/1999"},
        {2, QStringLiteral("linha 1\nlinha 2\r\n"), QVariant(), QDate(), "linha 1\nlinha 2\r\n", QString(), QString()},
        {5, QString(), QStringLiteral("0"), QDate(2026, 1, 1), QString(), "0", "01/01/2026"},
        {4, QLatin1String(""), QStringLiteral("0.01"), QDate(2026, 1, 2), QString(), "0,01", "02/01/2026"},   // "" is stored as null
    };
    for (const Caso& c : casos) {
        ds.Append();
        ds.FieldByName("ORDEM")->SetAsInteger(c.ordem);
        if (!c.texto.isNull())
            ds.FieldByName("TEXTO")->SetValue(c.texto);
        // Case 2 has no amount and no valid date, so both fields stay unset and must read back as
        // null.
        if (!c.valor.isNull())
            ds.FieldByName("VALOR")->SetAsString(c.valor.toString());
        if (c.data.isValid())
            ds.FieldByName("DATA")->SetAsDate(c.data);
        ds.FieldByName("OCULTO")->SetAsString(QStringLiteral("x"));
        ds.Post();
    }
    ds.AddIndex("idxOrdem", "ORDEM");
    ds.SetIndexName("idxOrdem");
    // Puts the cursor on the second of five records, neither first nor last, so a writer that
    // walks the dataset without restoring the position is noticed.
    ds.First();
    ds.Next();
    const QString arquivo = Pasta("txt") + "/valores.txt";
    Nutildb::GravarTXT(ds, arquivo);
    EXPECT_EQ(ds.RecNo(), 2);   // the cursor stays

    const auto linhas = LerLayout(QString::fromUtf8(Ler(arquivo)));
    // One row more than the cases, for the header. It has to stop the test: with extra rows the
    // search below would find no case and dereference end().
    ASSERT_EQ(linhas.size(), casos.size() + 1);
    EXPECT_EQ(linhas[0], (std::vector<QString>{"ORDEM", "TEXTO", "VALOR", "DATA", "OCULTO"}));
    for (size_t i = 1; i < linhas.size(); ++i) {
        // The index sorts by ORDEM, which runs from 1 to 5, so row i of the file belongs to the
        // case whose ORDEM is i.
        const Caso& c = *std::find_if(casos.begin(), casos.end(), [&](const Caso& k) { return k.ordem == int(i); });
        SCOPED_TRACE(c.ordem);
        ASSERT_EQ(linhas[i].size(), 5u);
        EXPECT_EQ(linhas[i][0], QString::number(c.ordem));
        EXPECT_EQ(linhas[i][1], c.texto_);
        // A null QString compares equal to an empty one, so the comparison above cannot tell them
        // apart and nullness is checked separately.
        EXPECT_EQ(linhas[i][1].isNull(), c.texto_.isNull());
        EXPECT_EQ(linhas[i][2], c.valor_);
        EXPECT_EQ(linhas[i][3], c.data_);
    }
    // visible fields only, and the in-memory text of the same layout
    const auto visiveis = LerLayout(Nutildb::GravarSTR(ds, true));
    EXPECT_EQ(visiveis[0], (std::vector<QString>{"ORDEM", "TEXTO", "VALOR", "DATA"}));
    EXPECT_EQ(Nutildb::GravarSTR(ds), QString::fromUtf8(Ler(arquivo)));
}

// A failure half-way (or a cancel) leaves the earlier file as it was and no temporary file.
TEST(GravadorTexto, FalhaNoMeioPreservaArquivoAnterior)
{
    TnClientDataSetMem ds;
    ds.AddField("N", ftInteger);
    ds.CreateDataSet();
    // Enough rows for the progress callback to be called with 2000 or more before the writing
    // ends.
    for (int i = 0; i < 5000; ++i) {
        ds.Append();
        ds.FieldByName("N")->SetAsInteger(i);
        ds.Post();
    }
    const QString pasta = Pasta("falha");
    const QString arquivo = pasta + "/saida.txt";
    Nutildb::GravarConteudoEmArquivo({QStringLiteral("anterior")}, arquivo);
    const QByteArray anterior = Ler(arquivo);
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar);
        qint64 avisos = 0;
        // The first call reports fewer than 2000 rows and lets the writing go on; the second
        // throws or, in the cancel round, returns true, which stops the writer. Hence exactly two
        // calls, and a cancel also reaches the caller as an Exception.
        auto progresso = [&](qint64 linhas) {
            ++avisos;
            if (linhas < 2000)
                return false;
            if (!cancelar)
                throw Exception(QStringLiteral("disco cheio"));
            return true;
        };
        EXPECT_THROW(Nutildb::GravarTXT(ds, arquivo, false, progresso), Exception);
        EXPECT_EQ(avisos, 2);
        EXPECT_EQ(Ler(arquivo), anterior);
        // Hidden entries are listed as well, so a temporary file with a leading dot would be found
        // too.
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{"saida.txt"});
    }
}

// One byte per character of the code page, "?" for the rest (counted), CR LF lines.
TEST(GravadorTexto, FileStreamNotUnicode)
{
    const QString arquivo = Pasta("ansi") + "/ansi.txt";
    TnFileStreamNotUnicode f(arquivo);
    // ç is E7 and € is 80 in Windows-1252; Ж has no place in it and becomes the first "?".
    f.EscreverLinha(QStringLiteral("ç€Ж"));
    // The character takes two QChar units yet must count once. The literal is split before b
    // because b is a hexadecimal digit and would join the escape.
    f.EscreverLinha(QString::fromUtf8("A\xF0\x9F\x98\x80" "b"));   // a character outside the BMP: one "?"
    // f is still alive when the file is read below, so the content has to be complete after this
    // call and not only after the destructor.
    f.Concluir();
    EXPECT_EQ(f.CaracteresTrocados(), 2);
    EXPECT_EQ(Ler(arquivo), QByteArray("\xE7\x80?\r\nA?b\r\n", 10));
    // Ÿ and – lie between 80 and 9F, where Windows-1252 differs from Latin-1; ã and Ç have the
    // same byte in both.
    EXPECT_EQ(Nutildb::TextoWindows1252(QStringLiteral("Ÿ–ãÇ")), QByteArray("\x9F\x96\xE3\xC7"));
    // a line list for other systems takes the default extension
    const QString escrito = Nutildb::GravarConteudoEmArquivo({QStringLiteral("Balanço")}, Pasta("ansi2") + "/lista");
    EXPECT_TRUE(escrito.endsWith("/lista.txt"));
    EXPECT_EQ(Ler(escrito), QByteArray("Balan\xE7o\r\n"));
}

// Targets the writer refuses, each naming the path; a missing folder made when asked to.
TEST(GravadorTexto, ChecarArquivoDestino)
{
    const QString pasta = Pasta("destino");
    Nutildb::GravarConteudoEmArquivo({QStringLiteral("x")}, pasta + "/arquivo.txt");
    QDir().mkpath(pasta + "/sub");
    struct Caso { QString arquivo; QString mensagem; };
    // In the fourth case the plain file is not the direct parent but one level further up, so the
    // check has to climb the path; looking at the parent alone would only say that it does not
    // exist.
    const std::vector<Caso> casos = {
        {QString(), "Informe o nome do arquivo."},
        {pasta + "/sub", "é uma pasta"},
        {pasta + "/arquivo.txt/a.txt", "é um arquivo, não uma pasta"},
        {pasta + "/arquivo.txt/x/a.txt", "é um arquivo, não uma pasta"},
        {pasta + "/falta/a.txt", "não existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        try {
            Nutildb::ChecarArquivoDestino(c.arquivo);
            // Reached only when the path was accepted; it records a failure without throwing, so
            // the catch below does not see it.
            ADD_FAILURE() << "aceito";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(c.mensagem)) << e.Message().toStdString();
            // An empty name has no path that the message could show.
            if (!c.arquivo.isEmpty()) {
                EXPECT_TRUE(e.Message().contains(pasta)) << e.Message().toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(c.arquivo + ".tmp"));
    }
    EXPECT_THROW(Nutildb::GravarTXT(*std::make_unique<TnClientDataSetMem>(), pasta + "/arquivo.txt/a.txt"), Exception);
    // The same path was refused above as missing; with true its folder is made. This has to come
    // after the loop, which needs the folder to be absent.
    Nutildb::ChecarArquivoDestino(pasta + "/falta/a.txt", true);
    EXPECT_TRUE(QFileInfo(pasta + "/falta").isDir());
}
