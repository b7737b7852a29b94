// Files of job-executor runs: the files of an import folder in a repeatable order, and the
// treatment of the files imported, moved aside so the next run does not take them again.
#pragma once

#include <QString>
#include <QStringList>

class ITreeMessager;

// The normal files of a folder matching `mascara` ("*.*" or "*" = all), folder + name,
// sorted by name.
QStringList FindFileInDir(const QString& pasta, const QString& mascara = QStringLiteral("*.*"));

class TnBrkUtils
{
public:
    // Moves each file into "Importados" beside it (created when missing; a name already
    // there gets "_yymmddhhnnsszzz" before its extension). A file that cannot be moved stays
    // and is reported: the answered messages, also written as errors to `mensagens` when
    // given. `mover` false leaves the files where they are.
    static QStringList TratarArquivoImportadoLst(const QStringList& arquivos, ITreeMessager* mensagens = nullptr,
                                                 bool mover = true);
};
