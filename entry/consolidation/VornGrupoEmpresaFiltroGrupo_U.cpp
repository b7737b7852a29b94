// Group queries: the account filter by classification prefixes.
#include "entry/consolidation/VornGrupoEmpresaFiltroGrupo_U.h"

namespace VornGrupoEmpresaFiltroGrupo {

// Turns a parameter such as '1.1; 2' into the prefixes 1.1 and 2 and tests account classifications
// against them.
QStringList Prefixos(const QString& texto)
{
    QStringList l;
    for (const QString& s : texto.trimmed().remove(QLatin1Char('\'')).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            l << s.trimmed();
    return l;
}

bool Passa(const QString& classif, const QStringList& incluir, const QStringList& omitir)
{
    const auto comeca = [&classif](const QStringList& l) {
        for (const QString& p : l)
            if (classif.startsWith(p))
                return true;
        return false;
    };
    return (incluir.isEmpty() || comeca(incluir)) && !comeca(omitir);
}

} // namespace VornGrupoEmpresaFiltroGrupo
