// Private folders and files: created for this account only; a folder that is a link or
// another account's is refused.
#include "host/core/Excecoes.h"
#include "host/core/Nutilpasta_U.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the permission bits of the path itself: lstat does not follow a link. A path that cannot
// be read gives 0, a mode none of the tests expect, so a missing file or folder fails the
// comparison.
mode_t Modo(const QString& caminho)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(Nutilpasta, ArquivoEPastasCriadosSoParaOUsuario)
{
    // QTemporaryDir creates its folder as 0700, so the root is widened to 0755 first. Otherwise
    // the check that an existing folder keeps its mode would pass even if that folder had been
    // narrowed.
    QTemporaryDir raiz;
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    // Two missing levels, so the mode is checked on the intermediate folder as well as on the last
    // one.
    const QString arquivo = raiz.filePath(QStringLiteral("a/b/vorn.db"));
    Nutilpasta::CriarArquivoPrivado(arquivo);
    EXPECT_EQ(Modo(arquivo), 0600u);
    EXPECT_EQ(Modo(raiz.filePath(QStringLiteral("a"))), 0700u);
    EXPECT_EQ(Modo(raiz.filePath(QStringLiteral("a/b"))), 0700u);
    EXPECT_EQ(Modo(raiz.path()), 0755u);   // a folder that was there stays as it was
    // an existing file is left as it is
    ::chmod(QFile::encodeName(arquivo).constData(), 0640);
    Nutilpasta::CriarArquivoPrivado(arquivo);
    EXPECT_EQ(Modo(arquivo), 0640u);
}

TEST(Nutilpasta, PastaPrivadaRecusaLinkEPastaAlheia)
{
    QTemporaryDir raiz;
    const QString nova = raiz.filePath(QStringLiteral("vorn-ana"));
    Nutilpasta::ValidarPastaPrivada(nova);
    EXPECT_EQ(Modo(nova), 0700u);
    ::chmod(QFile::encodeName(nova).constData(), 0777);
    Nutilpasta::ValidarPastaPrivada(nova);   // ours: narrowed again
    EXPECT_EQ(Modo(nova), 0700u);

    const QString link = raiz.filePath(QStringLiteral("vorn-link"));
    ASSERT_TRUE(QFile::link(nova, link));
    const QString arquivo = raiz.filePath(QStringLiteral("vorn-arquivo"));
    QFile(arquivo).open(QIODevice::WriteOnly);
    const QString alheia = raiz.filePath(QStringLiteral("vorn-outro"));
    ASSERT_TRUE(QDir().mkdir(alheia));
    ::chmod(QFile::encodeName(alheia).constData(), 0755);
    // Giving a folder to another user needs privileges. Without them the chown fails, and the
    // foreign-owner case is left out instead of failing the test.
    const bool podeTrocarDono = ::chown(QFile::encodeName(alheia).constData(), ::geteuid() + 1, ::getegid()) == 0;
    struct Caso { QString pasta; const char* texto; };
    std::vector<Caso> casos{{link, "link"}, {arquivo, "link ou um arquivo"}};
    if (podeTrocarDono)
        casos.push_back({alheia, "outro usuário"});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        try {
            Nutilpasta::ValidarPastaPrivada(c.pasta);
            // ADD_FAILURE does not leave the function, so the remaining cases still run after one
            // wrongly accepted folder.
            ADD_FAILURE() << "aceita";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.texto))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Modo(nova), 0700u);
    if (podeTrocarDono)
        EXPECT_EQ(Modo(alheia), 0755u);   // untouched: still its owner's mode
}

} // namespace
