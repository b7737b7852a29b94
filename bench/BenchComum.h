// What the benchmarks share: the migrated database of one engine (the tests' fixture used
// outside GoogleTest) and the process's memory figures from /proc.
#pragma once

#include "BancoProdutoTeste.h"

#include "host/db/NDMConexao_U.h"

#include <QByteArray>
#include <QFile>

namespace BenchComum {

class Banco : public ProdutoTeste::BancoProduto
{
public:
    void TestBody() override {}
    void Abrir() { SetUp(); }
    void Fechar() { TearDown(); }
    TnDMConexao& Conexao() { return Con(); }
};

// A line of /proc/self/status in MiB ("VmRSS:", "VmHWM:" for the peak).
inline double MemoriaMiB(const char* chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(chave))
            return linha.mid(qsizetype(qstrlen(chave))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Resets the peak resident memory (Linux: clear_refs 5).
inline void ZerarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace BenchComum
