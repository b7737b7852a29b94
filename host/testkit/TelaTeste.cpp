/*
 * Renders a widget to a PNG for the tests and answers the file's path, or a null string after a
 * warning when the grab is empty or saving fails. Images go to a temporary folder unless the
 * caller names a documentation folder and VORN_UPDATE_SCREENSHOTS is exactly "1", so ordinary runs
 * leave the documentation alone.
 */
#include "host/testkit/TelaTeste.h"

#include "host/testkit/TestKit.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace VornTestKit {

QString SalvarTela(QWidget* w, const QString& nome, const QString& pastaDocs)
{
    const bool atualizar = !pastaDocs.isEmpty() && qEnvironmentVariable("VORN_UPDATE_SCREENSHOTS") == QLatin1String("1");
    const QString pasta = atualizar ? pastaDocs : PastaTemporaria();
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QLatin1Char('/') + nome;
    const QPixmap p = w->grab();
    if (p.isNull()) {
        qWarning("Imagem vazia de %s", qUtf8Printable(w->objectName()));
        return QString();
    }
    if (!p.save(arquivo, "PNG")) {
        qWarning("Não foi possível gravar %s", qUtf8Printable(arquivo));
        return QString();
    }
    return arquivo;
}

} // namespace VornTestKit
