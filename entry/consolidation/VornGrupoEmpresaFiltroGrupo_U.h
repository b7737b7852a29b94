// Group queries: the account filter by group-chart classification prefixes that the trial
// balance and the balance sheet take from their include and omit parameters.
#pragma once

#include <QString>
#include <QStringList>

namespace VornGrupoEmpresaFiltroGrupo {

// A parameter's prefixes: trimmed, single quotes removed, split at ";".
QStringList Prefixos(const QString& texto);
// A classification passes when it begins with an entry of `incluir` (or that list is empty)
// and with none of `omitir`.
bool Passa(const QString& classif, const QStringList& incluir, const QStringList& omitir);

} // namespace VornGrupoEmpresaFiltroGrupo
