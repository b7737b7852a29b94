// What every fuzz target shares: the Qt application the host's code expects, and the input
// written to a file for the readers that open one. Each target defines LLVMFuzzerTestOneInput,
// linked with libFuzzer in the fuzz tree and with Reproduzir.cpp (its inputs replayed) in the
// normal one.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

namespace AlvoFuzz {

inline QCoreApplication& Aplicacao()
{
    static int argc = 1;
    static char nome[] = "vorn-fuzz";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

inline QByteArray Bytes(const uint8_t* dados, size_t tamanho)
{
    return QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
}

inline QString Pasta()
{
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/vorn-fuzz-XXXXXX"));
    return pasta.path();
}

// The bytes as the file `nome` of the target's temporary folder (rewritten each input).
inline QString Arquivo(const QString& nome, const QByteArray& conteudo)
{
    const QString caminho = QDir(Pasta()).filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        qFatal("fuzz: não foi possível gravar %s", qPrintable(caminho));
    return caminho;
}

// A wrong answer of a parser that did not crash: aborts, so libFuzzer keeps the input.
#define VORN_FUZZ_CONFERIR(condicao)                                                                 \
    do {                                                                                            \
        if (!(condicao))                                                                            \
            qFatal("fuzz: %s falhou (%s:%d)", #condicao, __FILE__, __LINE__);                      \
    } while (0)

} // namespace AlvoFuzz
