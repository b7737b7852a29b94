// Memory figures of the running benchmark, from /proc.
#pragma once

#include <QByteArray>
#include <QFile>

namespace BenchComum {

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
