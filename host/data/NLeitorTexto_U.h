// Reading text files that come from other programs (imports, statements, returned files):
// the encoding by byte-order mark, else UTF-8 when every non-ASCII byte forms valid UTF-8, else
// Windows-1252; lines ending at CR LF, LF or CR; read a buffer at a time so a large file does not
// fill the memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QFile;
class QStringDecoder;

enum class TnCodificacaoLeitura { Automatica, Utf8, Utf16LE, Utf16BE, Windows1252 };

class TnLeitorTexto
{
public:
    // Throws Exception naming the file when it cannot be opened. Automatica: the byte-order
    // mark decides; without one a file whose non-ASCII bytes all form valid UTF-8 is UTF-8, any
    // other Windows-1252; a given encoding still drops its own mark.
    explicit TnLeitorTexto(const QString& arquivo, TnCodificacaoLeitura codificacao = TnCodificacaoLeitura::Automatica);
    ~TnLeitorTexto();
    TnLeitorTexto(const TnLeitorTexto&) = delete;
    TnLeitorTexto& operator=(const TnLeitorTexto&) = delete;

    // The next line without its end; false at the end of the file.
    bool LerLinha(QString& linha);
    // Number of the last line read (from 1).
    qint64 Linha() const { return m_linha; }
    TnCodificacaoLeitura Codificacao() const { return m_codificacao; }
    // Bytes read and file size (progress).
    qint64 BytesLidos() const;
    qint64 Tamanho() const;
    const QString& Arquivo() const { return m_arquivo; }

private:
    bool Carregar();
    QString m_arquivo;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QStringDecoder> m_decoder;
    TnCodificacaoLeitura m_codificacao;
    QString m_texto;
    qsizetype m_pos = 0;
    bool m_fim = false;
    qint64 m_linha = 0;
};

namespace Nutildb {
// Streaming check of UTF-8 (RFC 3629: no overlong forms, surrogates or code points past
// U+10FFFF): feed the bytes block by block, then ask Utf8() at the end.
struct TnEstadoUtf8
{
    int faltam = 0;               // continuation bytes still expected
    unsigned char minimo = 0x80;  // range of the next continuation byte
    unsigned char maximo = 0xBF;
    bool naoAscii = false;        // some byte above 0x7F was seen
    bool invalido = false;
    // True when some non-ASCII byte was seen, every sequence was valid and none is left open.
    bool Utf8() const { return naoAscii && !invalido && faltam == 0; }
};
void AvaliarUtf8(TnEstadoUtf8& estado, QByteArrayView bytes);
// `destino` = texto.toString(), reusing the buffer of `destino` when no one else holds it
// (a reader filling the same string line after line allocates nothing).
void CopiarTexto(QString& destino, QStringView texto);
// Splits a line at every separator into `partes` (views into `linha`; cleared first).
void DividirLinha(QStringView linha, QStringView separador, std::vector<QStringView>& partes);
// The whole file as lines (small files; large ones go through TnLeitorTexto).
QStringList CarregarArquivoTexto(const QString& arquivo,
                                 TnCodificacaoLeitura codificacao = TnCodificacaoLeitura::Automatica);
} // namespace Nutildb
