// Tables from a query and column lists from the engine's catalogue.
#include "host/db/NCriarNoBanco_U.h"

#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"

namespace Nutildb {

// Makes a table out of a query's rows and reads a table's column list from the catalogue of SQLite
// or PostgreSQL. Both functions check the table name before using it, and the first puts it
// straight into the SQL text.
void CriarNoBanco(TnDMConexao& con, const QString& tabela, const QString& select)
{
    ValidarIdentificador(tabela);
    con.ExecutarScript(QStringLiteral("create table %1 as %2").arg(tabela, select));
}

QList<ColunaTabela> ColunasTabela(TnDMConexao& con, const QString& tabela)
{
    ValidarIdentificador(tabela);
    QList<ColunaTabela> r;
    const bool sqlite = con.EhSQLite();
    // PostgreSQL folds unquoted names to lower case and its catalogue is compared exactly, hence
    // toLower there. Both queries answer the same four columns in the same order, so one loop
    // reads either.
    auto cur = sqlite ? con.ExecuteQuery(QStringLiteral("select name, type, \"notnull\", dflt_value from "
                                                        "pragma_table_info(:pTabela) order by cid"),
                                         QVariantMap{{QStringLiteral("pTabela"), tabela.toUpper()}})
                      : con.ExecuteQuery(QStringLiteral("select column_name, data_type, "
                                                        "case when is_nullable = 'NO' then 1 else 0 end, column_default "
                                                        "from information_schema.columns where table_schema = "
                                                        "current_schema() and table_name = :pTabela "
                                                        "order by ordinal_position"),
                                         QVariantMap{{QStringLiteral("pTabela"), tabela.toLower()}});
    while (cur->Next()) {
        const QString tipo = cur->Value(1).toString().toUpper();
        // A NOT NULL column with a default of 0 is not obrigatoria, since an insert may leave it
        // out.
        r.append({cur->Value(0).toString().toUpper(), cur->Value(2).toInt() == 1 && cur->Value(3).isNull(),
                  tipo.startsWith(QLatin1String("DATE")) || tipo.startsWith(QLatin1String("TIMESTAMP"))});
    }
    return r;
}

} // namespace Nutildb
