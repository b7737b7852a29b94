// TnLeitorTexto, the reader of every text file from outside: byte-order marks, the encodings,
// CR LF / LF / CR line ends. Any file reads to its end; in a given encoding a file read whole
// and the same file behind one long line, so that it crosses the reader's 64 KiB block, give
// the same lines.
#include "fuzz/AlvoFuzz.h"

#include "host/core/Excecoes.h"
#include "host/data/NLeitorTexto_U.h"

namespace {

constexpr qsizetype kBloco = 64 * 1024;

// The lines of the file; a refused file (its message names the line) gives none and `recusado`.
QStringList Linhas(const QString& arquivo, TnCodificacaoLeitura codificacao, bool* recusado = nullptr)
{
    QStringList linhas;
    try {
        TnLeitorTexto leitor(arquivo, codificacao);
        QString l;
        while (leitor.LerLinha(l)) {
            linhas << l;
            VORN_FUZZ_CONFERIR(leitor.Linha() == linhas.size());
        }
        VORN_FUZZ_CONFERIR(leitor.BytesLidos() == leitor.Tamanho());
    } catch (const Exception&) {
        linhas.clear();
        if (recusado)
            *recusado = true;
    }
    return linhas;
}

struct Codificacao { TnCodificacaoLeitura codificacao; QByteArray letra; QByteArray fimLinha; QByteArray marca; };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes = AlvoFuzz::Bytes(dados, tamanho);
    Linhas(AlvoFuzz::Arquivo(QStringLiteral("texto"), bytes), TnCodificacaoLeitura::Automatica);

    static const Codificacao codificacoes[] = {
        {TnCodificacaoLeitura::Windows1252, QByteArray("x"), QByteArray("\n"), QByteArray()},
        {TnCodificacaoLeitura::Utf8, QByteArray("x"), QByteArray("\n"), QByteArray("\xEF\xBB\xBF")},
        {TnCodificacaoLeitura::Utf16LE, QByteArray("x\0", 2), QByteArray("\n\0", 2), QByteArray("\xFF\xFE")},
        {TnCodificacaoLeitura::Utf16BE, QByteArray("\0x", 2), QByteArray("\0\n", 2), QByteArray("\xFE\xFF")},
    };
    // one encoding per input, picked by its size, so each input costs two readings
    const Codificacao& c = codificacoes[tamanho % 4];
    bool recusadoInteiro = false, recusadoDeslocado = false;
    const QStringList inteiro = Linhas(AlvoFuzz::Arquivo(QStringLiteral("texto"), bytes), c.codificacao, &recusadoInteiro);
    if (bytes.size() >= 2 * kBloco || (!c.marca.isEmpty() && bytes.startsWith(c.marca)))
        return 0;
    const qsizetype letras = (kBloco - bytes.size() / 2) / c.letra.size() - 1;
    QStringList deslocado = Linhas(AlvoFuzz::Arquivo(QStringLiteral("texto"), c.letra.repeated(letras) + c.fimLinha + bytes),
                                   c.codificacao, &recusadoDeslocado);
    VORN_FUZZ_CONFERIR(recusadoDeslocado == recusadoInteiro);
    if (recusadoInteiro)
        return 0;
    VORN_FUZZ_CONFERIR(!deslocado.isEmpty() && deslocado.front() == QString(letras, u'x'));
    deslocado.removeFirst();
    VORN_FUZZ_CONFERIR(deslocado == inteiro);
    return 0;
}
