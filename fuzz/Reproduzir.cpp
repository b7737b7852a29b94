// The replay of a fuzz target without libFuzzer: every file under the folders or files given
// goes through LLVMFuzzerTestOneInput once, so the inputs the fuzzer found stay tested.
#include "fuzz/AlvoFuzz.h"

#include <QDirIterator>
#include <QStringList>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    AlvoFuzz::Aplicacao();
    QStringList arquivos;
    for (int i = 1; i < argc; ++i) {
        const QString caminho = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(caminho).isFile()) {
            arquivos << caminho;
            continue;
        }
        QDirIterator it(caminho, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            arquivos << it.next();
    }
    if (arquivos.isEmpty()) {
        std::fprintf(stderr, "nenhuma entrada em %s\n", argc > 1 ? argv[1] : "(nada informado)");
        return 1;
    }
    std::sort(arquivos.begin(), arquivos.end());
    for (const QString& a : std::as_const(arquivos)) {
        QFile f(a);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "não foi possível ler %s\n", qPrintable(a));
            return 1;
        }
        const QByteArray dados = f.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(a));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dados.constData()), size_t(dados.size()));
    }
    std::fprintf(stderr, "%lld entradas\n", static_cast<long long>(arquivos.size()));
    return 0;
}
