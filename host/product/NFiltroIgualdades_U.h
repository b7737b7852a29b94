// Strict reader of the filter text a host lookup passes to a register's FetchRegistros: only
// "CAMPO = valor" pairs joined by "and", so the values are bound and never spliced into SQL.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Nutilproduto {

// One "CAMPO = valor" of a lookup filter.
struct TnIgualdade
{
    QString campo;     // upper case, without a table qualifier
    QVariant valor;    // qint64 for numeric fields, QString for text fields
};

// Reads a filter made only of equalities joined by "and" ("CODIGOEMPRESA = 1 and CONTACTB = 123",
// "DESCRCENTROCUSTO = 'Sand and Co'"): names may carry a table qualifier, texts are quoted with
// "'" (a doubled quote inside), numbers are whole. Fields outside the two lists, a repeated field
// or anything else raise an Exception (`mensagemErro` with "%s" for the filter; a general text
// when empty); an empty or blank filter gives no pair.
QList<TnIgualdade> LerFiltroIgualdades(const QString& filtro, const QStringList& camposNumericos,
                                       const QStringList& camposTexto, const QString& mensagemErro = QString());

} // namespace Nutilproduto
