// Import folders of job runs: listing and moving the imported files.
#include "host/framework/NBrkUtils_U.h"

#include "host/framework/NMensagem_U.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList FindFileInDir(const QString& pasta, const QString& mascara)
{
    QDir dir(pasta);
    const bool todos = mascara.isEmpty() || mascara == QLatin1String("*.*") || mascara == QLatin1String("*");
    const QStringList nomes = dir.entryList(todos ? QStringList() : QStringList{mascara}, QDir::Files | QDir::Hidden,
                                            QDir::Name);
    QStringList r;
    for (const QString& n : nomes)
        r << dir.filePath(n);
    return r;
}

QStringList TnBrkUtils::TratarArquivoImportadoLst(const QStringList& arquivos, ITreeMessager* mensagens, bool mover)
{
    QStringList falhas;
    if (!mover)
        return falhas;
    for (const QString& arquivo : arquivos) {
        const QFileInfo fi(arquivo);
        const QString destino = fi.dir().filePath(QStringLiteral("Importados"));
        QString motivo;
        if (QFileInfo(destino).exists() && !QFileInfo(destino).isDir())
            motivo = QStringLiteral("\"%1\" não é uma pasta").arg(destino);
        else if (!QDir().mkpath(destino))
            motivo = QStringLiteral("não foi possível criar a pasta \"%1\"").arg(destino);
        if (motivo.isEmpty()) {
            QString alvo = QDir(destino).filePath(fi.fileName());
            if (QFileInfo::exists(alvo)) {
                const QString marca = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddHHmmsszzz"));
                const QString sufixo = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
                alvo = QDir(destino).filePath(fi.completeBaseName() + QLatin1Char('_') + marca + sufixo);
            }
            QFile f(arquivo);
            if (!f.rename(alvo))
                motivo = f.errorString();
        }
        if (motivo.isEmpty())
            continue;
        const QString msg = QStringLiteral("O arquivo \"%1\" não foi movido para \"Importados\": %2.").arg(arquivo, motivo);
        falhas << msg;
        if (mensagens)
            mensagens->MsgTree(ntmErro, msg);
    }
    return falhas;
}
