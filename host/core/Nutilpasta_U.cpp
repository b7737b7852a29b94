// Private folders and files on a POSIX system.
#include "host/core/Nutilpasta_U.h"

#include "host/core/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Nutilpasta {
namespace {

// Creates folders and files with owner-only modes and checks that an existing folder belongs to
// the running account. Modes are passed to the system call that creates the entry, so it is not
// open to others even for a moment. Failures become Exceptions carrying the system's own error
// text. CriarArquivoPrivado builds on CriarPastaPrivada for the parents, whereas
// ValidarPastaPrivada makes only the last folder and needs its parent to exist.
QString Erro(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

} // namespace

void CriarPastaPrivada(const QString& pasta)
{
    const QString absoluta = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    QStringList faltam;
    // Climbs until a folder exists; prepending leaves parents before children, the order mkdir
    // needs. The root is its own parent, which ends the climb.
    for (QString p = absoluta; !p.isEmpty() && !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        faltam.prepend(p);
        if (p == QFileInfo(p).path())
            break;
    }
    for (const QString& p : faltam)
        if (::mkdir(QFile::encodeName(p).constData(), 0700) != 0 && errno != EEXIST)
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1: %2").arg(p, Erro(errno)));
}

void CriarArquivoPrivado(const QString& arquivo)
{
    if (arquivo.isEmpty() || QFileInfo::exists(arquivo))
        return;
    CriarPastaPrivada(QFileInfo(arquivo).absolutePath());
    // O_EXCL makes creation fail if the file appeared meanwhile, so another's file is not opened.
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return;
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, Erro(errno)));
    }
    ::close(fd);
}

void ValidarPastaPrivada(const QString& pasta)
{
    const QByteArray nome = QFile::encodeName(pasta);
    if (::mkdir(nome.constData(), 0700) != 0 && errno != EEXIST)
        throw Exception(QStringLiteral("Não foi possível criar a pasta %1: %2").arg(pasta, Erro(errno)));
    // opened without following a link, then judged by what was opened
    const int fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // Kept before close, which may change errno.
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        // The answers of O_NOFOLLOW and O_DIRECTORY to a link or a plain file.
        if (e == ELOOP || e == ENOTDIR)
            throw Exception(QStringLiteral("A pasta %1 não é uma pasta comum (é um link ou um arquivo) e não será usada.").arg(pasta));
        throw Exception(QStringLiteral("Não foi possível abrir a pasta %1: %2").arg(pasta, Erro(e)));
    }
    const bool alheia = st.st_uid != ::geteuid();
    // A foreign folder is left untouched: the test stops before fchmod, which also runs only when
    // the mode differs from 0700.
    const bool ok = alheia || (st.st_mode & 0777) == 0700 || ::fchmod(fd, 0700) == 0;
    const int e = errno;
    ::close(fd);
    // Tested first, since `ok` is true for a foreign folder.
    if (alheia)
        throw Exception(QStringLiteral("A pasta %1 pertence a outro usuário e não será usada.").arg(pasta));
    if (!ok)
        throw Exception(QStringLiteral("Não foi possível restringir a pasta %1: %2").arg(pasta, Erro(e)));
}

} // namespace Nutilpasta
