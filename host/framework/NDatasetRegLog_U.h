// Record log of a dataset (TnDatasetRegLog): what a register did to a set of rows (register,
// object type, operation, description, message), written to the database record log with
// Nutil::LogDB, one record per row.
#pragma once

#include <QString>
#include <QStringList>

class TnClientDataSet;

struct TnDatasetRegLog
{
    QString cadastro;          // register class
    int tipoObjeto = 1;        // PegarTipoObjeto
    int operacao = 0;          // host operation code (7 = deletion by a cascade)
    QString descricao;         // captions of the register
    QString mensagem;
    TnClientDataSet* dataset = nullptr;
    QStringList campos;        // fields identifying each row in the record (empty = all)
    int codigoEmpresa = 0;
    QString tabela;
};

namespace Nutil {
// Writes one record per row of the log's dataset (one record when it has none); answers
// how many were written.
int LogDB(const TnDatasetRegLog& log);
} // namespace Nutil
