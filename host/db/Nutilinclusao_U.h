// SQL literals and filter builders: values become literals (numbers and dates parsed and
// written again, texts quoted with their quotes doubled), and selections in the inclusion
// syntax ("1;3;5..9") become column conditions. What cannot be parsed is refused.
#pragma once

#include "host/db/Nutildialeto_U.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Kind of the values of a filter.
enum class TipoFiltro { Numero, Texto, Data };

namespace Nutil {

// SQL literal of a value in the host connection's dialect (SQLite when none is set).
// `tipo` (a QMetaType id, or qMetaTypeId<Decimal>()) is the field's type: a text value for a
// numeric or date field is parsed, and refused with an Exception when it is not one.
QString ValorParaSQL(const QVariant& valor, int tipo = QMetaType::UnknownType);
QString ValorParaSQL(const QVariant& valor, int tipo, TipoConexao dialeto);
// Literal for a filter text: as ValorParaSQL, dates as plain quoted 'YYYY-MM-DD'.
QString ValorParaFiltro(const QVariant& valor, int tipo = QMetaType::UnknownType);

} // namespace Nutil

namespace Nutilinclusao {

// " and (COL in (1,3) or COL between 5 and 9)" for "1;3;5..9"; without the leading " and "
// when comAnd is false; "" for an empty selection.
QString FilterInterval(const QString& selecao, const QString& coluna, bool comAnd = true,
                       TipoFiltro tipo = TipoFiltro::Numero);

} // namespace Nutilinclusao

// The same condition without the leading " and " ("" for an empty selection).
QString FiltroInclusion(const QString& coluna, const QString& selecao, TipoFiltro tipo = TipoFiltro::Numero);
// "COL = v" ("COL is null" for a null value).
QString FiltroIgual(const QString& coluna, const QVariant& valor, TipoFiltro tipo = TipoFiltro::Numero);
// "COL between a and b"; one bound only gives ">=" / "<="; none gives "".
QString FiltroEntre(const QString& coluna, const QVariant& inicio, const QVariant& fim,
                    TipoFiltro tipo = TipoFiltro::Numero);
QString FiltroMaiorIgual(const QString& coluna, const QVariant& valor, TipoFiltro tipo = TipoFiltro::Numero);
QString FiltroMenorIgual(const QString& coluna, const QVariant& valor, TipoFiltro tipo = TipoFiltro::Numero);

namespace Nutilvariants {
// Inclusion text ("1;2;5") of a list of values (numbers written again, texts as they are).
QString MontarInclusao(const QVariantList& valores);
} // namespace Nutilvariants

namespace Wosfuncoes_u {
// A long IN list split into blocks: "(COL in (..) or COL in (..))"; "" for no values.
QString QuebrarFiltro(const QString& coluna, const QVariantList& valores, int tamanhoBloco = 500,
                      TipoFiltro tipo = TipoFiltro::Numero);
} // namespace Wosfuncoes_u
