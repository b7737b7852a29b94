// SQL literals of values in the connection's dialect (numbers and dates parsed and written
// again, texts quoted with their quotes doubled; what cannot be parsed is refused), and the
// splitter of long IN lists into blocks of bound parameters.
#pragma once

#include "host/db/Nutildialeto_U.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace Nutil {

// SQL literal of a value in the host connection's dialect (SQLite when none is set).
// `tipo` (a QMetaType id, or qMetaTypeId<Decimal>()) is the field's type: a text value for a
// numeric or date field is parsed, and refused with an Exception when it is not one.
QString ValorParaSQL(const QVariant& valor, int tipo = QMetaType::UnknownType);
QString ValorParaSQL(const QVariant& valor, int tipo, TipoConexao dialeto);
// Literal for a filter text: as ValorParaSQL, dates as plain quoted 'YYYY-MM-DD'.
QString ValorParaFiltro(const QVariant& valor, int tipo = QMetaType::UnknownType);

} // namespace Nutil

namespace Wosfuncoes_u {
// A long IN list split into blocks, values bound into `params`:
// "(COL in (:qf1,:qf2) or COL in (:qf3))"; "" for no values.
QString QuebrarFiltro(const QString& coluna, const QVariantList& valores, QVariantMap& params,
                      int tamanhoBloco = 500);
} // namespace Wosfuncoes_u
