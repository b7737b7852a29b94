// Row count of a table under a condition, on the host connection by default.
#include "host/db/NutilQtdRegistro_U.h"

#include "host/db/Nutildb_U.h"

namespace Nutildb {

// Counts rows with a SELECT COUNT built from validated names and a bound condition; the shorter
// overload supplies ConexaoHost().
qint64 PegarQtdRegistro(TnDMConexao& con, const QString& tabela, const QString& chave,
                        const QString& condicao, const QVariantMap& params)
{
    ValidarIdentificador(tabela);
    QString col = chave.trimmed();
    // COUNT(*) counts rows, while COUNT of a column leaves out nulls, so a nullable key can give
    // less.
    if (col.isEmpty() || col == u"*")
        col = QStringLiteral("*");
    else
        ValidarIdentificador(col);
    // Strips a leading where/and, as WHERE is added below.
    const QString c = SemPrefixoCondicao(condicao);
    QString sql = QStringLiteral("SELECT COUNT(%1) FROM %2").arg(col, tabela);
    if (!c.isEmpty())
        sql += QStringLiteral(" WHERE ") + c;
    auto cur = con.ExecuteQuery(sql, params);
    return cur->Next() ? cur->Value(0).toLongLong() : 0;
}

qint64 PegarQtdRegistro(const QString& tabela, const QString& chave, const QString& condicao,
                        const QVariantMap& params)
{
    return PegarQtdRegistro(ConexaoHost(), tabela, chave, condicao, params);
}

} // namespace Nutildb
