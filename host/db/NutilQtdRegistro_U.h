// Row count of a table under a condition: how many registers a step is about to touch or
// whether a company already holds a row before it is inserted.
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QString>
#include <QVariantMap>

namespace Nutildb {

// select count(<chave>) from <tabela> [where <condicao>]. Table and key column come from
// code (plain names only; an empty key or "*" counts rows); the condition takes its values
// as bound parameters (":nome" in the text, values in `params`).
qint64 PegarQtdRegistro(const QString& tabela, const QString& chave, const QString& condicao,
                        const QVariantMap& params = {});
qint64 PegarQtdRegistro(TnDMConexao& con, const QString& tabela, const QString& chave,
                        const QString& condicao, const QVariantMap& params = {});

} // namespace Nutildb
