// Stand-ins of the host for the description registers: description syntax and
// the tables holding description codes, read from the database catalogue.
#include "history/HostHistorico_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"

#include <QSet>

namespace {

// Columns of other names that hold a description code, by column (any table) or table.column.
const char* const kColunasHistorico[] = {
    "CODIGOHISTCTBCONPART", "CODIGOHISTCTBCONREST", "CODIGOHISTCTBDEB", "CODIGOHISTCTBCRED",
    "CODIGOHISTORICOORVANE",
};
// Each pair is matched as "TABLE.COLUMN", so CODIGOHISTDEB counts as a description code in these
// two tables and is passed over in any other. Write both parts in upper case: ColunasDoBanco
// returns upper-case names and the set lookup is case-sensitive.
const char* const kTabelasColunas[][2] = {
    {"CFGVARIACAOCAMBIALESPEC", "CODIGOHISTDEB"}, {"CFGVARIACAOCAMBIALESPEC", "CODIGOHISTCRED"},
    {"CFGVARIACAOCAMBIALPADRAO", "CODIGOHISTDEB"}, {"CFGVARIACAOCAMBIALPADRAO", "CODIGOHISTCRED"},
    {"FPRHISTORICO", "CODIGOHISTCTBCTB"},
};

// (table, column) of every base table of the database, in upper case, table and column order.
TnListaTabelas ColunasDoBanco(TnDMConexao& con)
{
    const QString sql = con.EhSQLite()
        ? QStringLiteral("select m.name, p.name from sqlite_master m, pragma_table_info(m.name) p "
                         "where m.type = 'table' and m.name not like 'sqlite_%' order by m.name, p.cid")
        : QStringLiteral("select c.table_name, c.column_name from information_schema.columns c "
                         "join information_schema.tables t on t.table_schema = c.table_schema "
                         "and t.table_name = c.table_name "
                         "where c.table_schema = current_schema() and t.table_type = 'BASE TABLE' "
                         "order by c.table_name, c.ordinal_position");
    TnListaTabelas r;
    auto cur = con.ExecuteQuery(sql);
    while (cur->Next())
        r.append({cur->Value(0).toString().toUpper(), cur->Value(1).toString().toUpper()});
    return r;
}

// The search goes through TnDadoTabela's operator==, which ignores case, so a pair that differs
// only in case is a duplicate. The first occurrence keeps its place in the list.
void Adicionar(TnListaTabelas& lista, const TnDadoTabela& item)
{
    if (!lista.contains(item))
        lista.append(item);
}

} // namespace

namespace Vornsfuncoes_u {

// A single pass keeps one state, `abertura`: -1 outside a variable, otherwise the index of the
// open "[". Messages count positions from 1, so "Pago [DICX" leaves abertura at 5 and is refused
// at position 6. Text without brackets, or empty text, passes.
void ValidarSintaxeHistorico(const QString& descricao)
{
    // This lambda always throws, so the checks below need no return or else after calling it.
    const auto erro = [](const QString& detalhe) {
        throw EnField(QStringLiteral("DESCRHISTCTB"), QStringLiteral("Sintaxe inválida no histórico: ") + detalhe);
    };
    int abertura = -1;
    for (int i = 0; i < descricao.size(); ++i) {
        const QChar c = descricao.at(i);
        if (c == u'[') {
            if (abertura >= 0)
                erro(QStringLiteral("\"[\" dentro de uma variável (posição %1).").arg(i + 1));
            abertura = i;
        } else if (c == u']') {
            if (abertura < 0)
                erro(QStringLiteral("\"]\" sem \"[\" correspondente (posição %1).").arg(i + 1));
            // Blanks alone also count as empty: in "A [ ]" the bracket opens at 2 and closes at 4,
            // the text between trims to nothing, and position 3 is reported.
            if (descricao.mid(abertura + 1, i - abertura - 1).trimmed().isEmpty())
                erro(QStringLiteral("variável vazia (posição %1).").arg(abertura + 1));
            abertura = -1;
        }
    }
    if (abertura >= 0)
        erro(QStringLiteral("\"[\" sem \"]\" correspondente (posição %1).").arg(abertura + 1));
}

} // namespace Vornsfuncoes_u

namespace Nutildb {

TnListaTabelas GetListaTabelasDependentes(TnDMConexao& con, const QString& tabela)
{
    // The table name is compared in upper case on both sides, since the catalogue may store it in
    // another case. A composite foreign key gives one row for each of its columns in both
    // branches.
    const QString sql = con.EhSQLite()
        ? QStringLiteral("select m.name, f.\"from\" from sqlite_master m, pragma_foreign_key_list(m.name) f "
                         "where m.type = 'table' and upper(f.\"table\") = :pTabela order by m.name, f.id, f.seq")
        : QStringLiteral("select cl.relname, a.attname from pg_constraint c "
                         "join pg_class cl on cl.oid = c.conrelid "
                         "join pg_namespace n on n.oid = cl.relnamespace "
                         "join pg_class r on r.oid = c.confrelid "
                         "join pg_attribute a on a.attrelid = c.conrelid and a.attnum = any(c.conkey) "
                         "where c.contype = 'f' and n.nspname = current_schema() and upper(r.relname) = :pTabela "
                         "order by cl.relname, a.attnum");
    TnListaTabelas r;
    auto cur = con.ExecuteQuery(sql, QVariantMap{{QStringLiteral("pTabela"), tabela.toUpper()}});
    // A column that takes part in two foreign keys to the same table comes back twice from the
    // catalogue; Adicionar keeps it once.
    while (cur->Next())
        Adicionar(r, {cur->Value(0).toString().toUpper(), cur->Value(1).toString().toUpper()});
    return r;
}

TnListaTabelas GetListaTabelasDependentes(const QString& tabela)
{
    return GetListaTabelasDependentes(ConexaoHost(), tabela);
}

// `lista` is not cleared, so it may already hold the declared foreign keys, and a column found by
// both routes stays single.
void CarregarTabelasSemRelacionamentoHISTORICOCTB(TnDMConexao& con, TnListaTabelas& lista)
{
    QSet<QString> colunas;
    for (const char* c : kColunasHistorico)
        colunas.insert(QString::fromLatin1(c));
    QSet<QString> pares;
    for (const auto& tc : kTabelasColunas)
        pares.insert(QString::fromLatin1(tc[0]) + u'.' + QString::fromLatin1(tc[1]));
    for (const TnDadoTabela& d : ColunasDoBanco(con)) {
        // The name rule skips the FPR tables, but the pair list can still bring one in:
        // FPRHISTORICO.CODIGOHISTCTB is left out, while FPRHISTORICO.CODIGOHISTCTBCTB is added.
        const bool porNome = d.Coluna == u"CODIGOHISTCTB" && d.Tabela != u"HISTORICOCTB"
            && !d.Tabela.startsWith(QLatin1String("FPR"));
        if (porNome || colunas.contains(d.Coluna) || pares.contains(d.Tabela + u'.' + d.Coluna))
            Adicionar(lista, d);
    }
}

void CarregarTabelasSemRelacionamentoHISTORICOCTB(TnListaTabelas& lista)
{
    CarregarTabelasSemRelacionamentoHISTORICOCTB(ConexaoHost(), lista);
}

} // namespace Nutildb
