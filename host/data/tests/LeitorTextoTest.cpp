// Text-file reading: encodings by byte-order mark, UTF-8 or Windows-1252 without one, line ends,
// bytes that are not text at the end of a reading block.
#include "host/core/Excecoes.h"
#include "host/data/NLeitorTexto_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// Writes the bytes untouched, with no line-end conversion. The file is closed when f goes out of
// scope, so the reader finds all of it; a name used again replaces the former content.
QString GravarBytes(const QString& nome, const QByteArray& bytes)
{
    const QString arquivo = QDir(VornTestKit::PastaTemporaria()).filePath(nome);
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return arquivo;
}

// Splits each unit by hand, so the result does not depend on the machine's byte order: € (20AC)
// gives AC 20, or 20 AC when be is true. No mark is added; callers prefix one if they want it.
QByteArray Utf16(const QString& s, bool be)
{
    QByteArray r;
    for (const QChar c : s) {
        const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
        r.append(be ? alto : baixo).append(be ? baixo : alto);
    }
    return r;
}

TEST(LeitorTextoTest, EncodingsAndLineEnds)
{
    // Has one line end of each kind, CR LF, LF and CR, and none after the last line, so each
    // encoding must give the same four lines.
    const QString texto = QStringLiteral("Ação\r\nçé\n€x\rfim");
    const QStringList esperado = {QStringLiteral("Ação"), QStringLiteral("çé"), QStringLiteral("€x"), QStringLiteral("fim")};
    struct Caso { const char* nome; QByteArray bytes; TnCodificacaoLeitura codificacao; };
    const Caso casos[] = {
        {"utf8-bom", QByteArray("\xEF\xBB\xBF") + texto.toUtf8(), TnCodificacaoLeitura::Utf8},
        {"utf16le-bom", QByteArray("\xFF\xFE") + Utf16(texto, false), TnCodificacaoLeitura::Utf16LE},
        {"utf16be-bom", QByteArray("\xFE\xFF") + Utf16(texto, true), TnCodificacaoLeitura::Utf16BE},
        {"cp1252", QByteArray("A\xE7\xE3o\r\n\xE7\xE9\n\x80x\rfim"), TnCodificacaoLeitura::Windows1252},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TnLeitorTexto leitor(GravarBytes(QString::fromLatin1(c.nome), c.bytes));
        // The encoding is already known before the first line is read.
        EXPECT_EQ(leitor.Codificacao(), c.codificacao);
        QStringList lidas;
        QString l;
        while (leitor.LerLinha(l))
            lidas << l;
        EXPECT_EQ(lidas, esperado);
        // Counts the lines delivered; the last call, which returned false, does not add to it.
        EXPECT_EQ(leitor.Linha(), 4);
    }
}

// Without a mark a file is UTF-8 when every non-ASCII byte forms valid UTF-8; one stray byte
// anywhere (also past the first block) keeps it Windows-1252.
TEST(LeitorTextoTest, Utf8WithoutMarkByItsBytes)
{
    const QByteArray bloco(64 * 1024, 'a');
    struct Caso { const char* nome; QByteArray bytes; TnCodificacaoLeitura codificacao; QString primeira; };
    // Pure ASCII is reported as Windows-1252, as no byte speaks for UTF-8. In "utf8-e-byte-solto"
    // the stray byte lies beyond the first 64 KiB, yet the first line must already read C3 87 as
    // two characters. C0 80 is an overlong form and ED A0 80 encodes a surrogate; neither is valid
    // UTF-8, though both look like lead and continuation bytes.
    const Caso casos[] = {
        {"utf8", "MAR\xC3\x87O\r\n\xE2\x82\xAC \xF0\x9F\x98\x80", TnCodificacaoLeitura::Utf8, QStringLiteral("MARÇO")},
        {"utf8-depois-do-bloco", bloco + "\nMAR\xC3\x87O", TnCodificacaoLeitura::Utf8, QString::fromLatin1(bloco)},
        {"ascii", "MARCO\n", TnCodificacaoLeitura::Windows1252, QStringLiteral("MARCO")},
        {"cp1252", "MAR\xC7O\n", TnCodificacaoLeitura::Windows1252, QStringLiteral("MARÇO")},
        {"utf8-e-byte-solto", "MAR\xC3\x87O\n" + bloco + "\xC7", TnCodificacaoLeitura::Windows1252, QStringLiteral("MARÃ‡O")},
        {"sequencia-aberta-no-fim", "MAR\xC3\x87O\xC3", TnCodificacaoLeitura::Windows1252, QStringLiteral("MARÃ‡OÃ")},
        {"forma-longa", "A\xC0\x80", TnCodificacaoLeitura::Windows1252, QStringLiteral("AÀ€")},
        {"surrogate", "A\xED\xA0\x80", TnCodificacaoLeitura::Windows1252, QString::fromUtf8("A\xC3\xAD\xC2\xA0\xE2\x82\xAC")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TnLeitorTexto leitor(GravarBytes(QString::fromLatin1(c.nome), c.bytes));
        EXPECT_EQ(leitor.Codificacao(), c.codificacao);
        QString l;
        ASSERT_TRUE(leitor.LerLinha(l));
        EXPECT_EQ(l, c.primeira);
    }
}

TEST(LeitorTextoTest, LineEndsAcrossBlocksAndEmptyLines)
{
    struct Caso { QByteArray bytes; QStringList linhas; };
    // a CR LF split by the reading block boundary counts once
    const QByteArray longa(64 * 1024 - 1, 'a');
    // A line end closes a line and does not open another, so "b" is last with or without one, and
    // an empty file has no lines. In the second case the first CR ends "a" and the CR LF after it
    // makes the empty line.
    const Caso casos[] = {
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\r\nb\r", {"a", "", "b"}},
        {"", {}},
        {longa + "\r\nb", {QString::fromLatin1(longa), "b"}},
    };
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Nutildb::CarregarArquivoTexto(GravarBytes(QStringLiteral("fim%1").arg(i++), c.bytes)), c.linhas);
    }
}

TEST(LeitorTextoTest, BytesThatAreNotTextAtABlockEndLoseNothingAfterThem)
{
    // an invalid sequence cut by the 64 KiB reading block reads as a whole file decoded at once
    const qsizetype bloco = 64 * 1024;
    // The encoding is passed explicitly, since detection would take the invalid UTF-8 cases for
    // Windows-1252 and the UTF-16 case has no mark.
    struct Caso { const char* nome; QByteArray bytes; TnCodificacaoLeitura codificacao; QStringDecoder::Encoding qt; };
    // The padding makes the bad bytes the last of the first block, with ";b" opening the next. In
    // UTF-16, 32767 letters fill 65534 bytes and the lone D800 takes the other two; the length 6
    // is needed because the literal contains zero bytes.
    const Caso casos[] = {
        {"utf8 lead byte alone", QByteArray(bloco - 1, 'a') + "\xC7;b", TnCodificacaoLeitura::Utf8, QStringDecoder::Utf8},
        {"utf8 run of lead bytes", QByteArray(bloco - 3, 'a') + "\xD5\xD5\xD5;b", TnCodificacaoLeitura::Utf8,
         QStringDecoder::Utf8},
        {"utf16le high surrogate alone", Utf16(QString(bloco / 2 - 1, u'a'), false) + QByteArray("\x00\xD8;\0b\0", 6),
         TnCodificacaoLeitura::Utf16LE, QStringDecoder::Utf16LE},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The reference is Qt's own decoder given all bytes in one call, where no block boundary
        // exists.
        QStringDecoder inteiro(c.qt);
        const QString esperado = inteiro.decode(c.bytes);
        // Makes sure the reference itself keeps the text after the bad bytes; otherwise matching
        // it would prove nothing.
        ASSERT_TRUE(esperado.endsWith(QStringLiteral(";b")));
        const QStringList lidas = Nutildb::CarregarArquivoTexto(GravarBytes(QStringLiteral("bloco"), c.bytes), c.codificacao);
        ASSERT_EQ(lidas.size(), 1);
        // The size shows a replacement character too many or too few, and the last eight
        // characters show the text around the cut, without printing 64 KiB on a failure.
        EXPECT_EQ(lidas[0].size(), esperado.size());
        EXPECT_EQ(lidas[0].right(8).toStdString(), esperado.right(8).toStdString());
    }
}

TEST(LeitorTextoTest, MissingFileRefusedNamingIt)
{
    try {
        // The constructor itself must throw, before any line is asked for.
        TnLeitorTexto leitor(QStringLiteral("/nao/existe.txt"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("/nao/existe.txt")));
    }
}

} // namespace
