// Memory figures of the running benchmark, from /proc, and its processor time.
#pragma once

#include <QByteArray>
#include <QFile>
#include <ctime>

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

// Processor time of the process in ms: beside the elapsed time, what a step costs when the
// machine is shared.
inline double TempoCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

} // namespace BenchComum
