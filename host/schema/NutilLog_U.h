// The database record log (NH_LOGDB) that processes write when they finish.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QString>

namespace Nutil {

// Writes one log record on the host connection, with the current user and time.
void LogDB(const QString& origem, const QString& descricao, const QString& tabela = QString(),
           const QString& operacao = QString(), int empresa = 0);
void LogDB(TnDMConexao& con, const QString& origem, const QString& descricao,
           const QString& tabela = QString(), const QString& operacao = QString(), int empresa = 0);

} // namespace Nutil
