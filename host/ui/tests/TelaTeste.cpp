// Screenshots of the GUI tests.
#include "TelaTeste.h"

#include "host/testkit/TestKit.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace VornTesteUi {

QString SalvarTela(QWidget* w, const QString& nome)
{
    const bool atualizar = qEnvironmentVariable("VORN_UPDATE_SCREENSHOTS") == QLatin1String("1");
    const QString pasta = atualizar ? QStringLiteral(VORN_DOCS_DIR) : VornTestKit::PastaTemporaria();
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

} // namespace VornTesteUi
