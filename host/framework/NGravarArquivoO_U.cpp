// Generated texts kept in the temporary folder.
#include "host/framework/NGravarArquivoO_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace Nutilarquivo {

// Checks the name before touching the disk, then overwrites the file and returns its path only
// once the text has been flushed.
QString GravarArquivoO(const QString& nome, const QString& texto)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    // The pattern alone would let ".." through, since dots are allowed; an empty name already
    // fails its "+".
    if (!simples.match(nome).hasMatch() || nome.startsWith(QLatin1Char('.')))
        throw Exception(QStringLiteral("Nome de arquivo inválido: \"%1\"").arg(nome));
    const QString caminho = QDir(PegarDirTemp()).filePath(nome);
    QFile f(caminho);
    // Writes are buffered, so a full disk may show only at the flush; by then the previous content
    // is already gone.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0 || !f.flush())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, f.errorString()));
    return caminho;
}

} // namespace Nutilarquivo
