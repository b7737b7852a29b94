// Macro translation, parameter discovery and script splitting for SQLite and PostgreSQL.
#include "host/db/Nutildialeto_U.h"

#include "host/core/Excecoes.h"

#include <sqlite3.h>

namespace Nutildialeto {
namespace {

// Rewrites the brace macros of host SQL as SQLite or PostgreSQL text, finds the named parameters
// of a statement, cuts scripts into statements and classifies a statement by its keywords. The
// scans lean on FimLiteral, which jumps over strings, quoted names, comments and dollar quotes, so
// that braces, colons and semicolons inside them are left alone. Converter finds the end of a
// macro with Fechamento, translates the macros nested in its arguments, then has Argumentos split
// them and Traduzir write the result. No state is kept between calls.
bool EhIdent(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// End (one past) of the literal or comment starting at i, or -1 when none starts there.
qsizetype FimLiteral(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                // A doubled quote is an escaped one and keeps the literal open: in 'a''b' the scan
                // passes both middle quotes and ends after the last one. Quoted names follow the
                // same rule.
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unclosed literal runs to the end of the text, so the callers stop there instead of
        // reading its content as SQL.
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const qsizetype j = s.indexOf(u'\n', i);
        // The newline belongs to the comment. Converter copies the whole span, so the SQL after it
        // stays on its own line and out of the comment.
        return j < 0 ? n : j + 1;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    // PostgreSQL allows "$" inside names, so one that follows an identifier character opens no
    // quote. A digit cannot start the tag either: $1 falls through to -1, while $$ and $f1$ are
    // tags.
    if (c == u'$' && (i == 0 || !EhIdent(s[i - 1]))) {
        qsizetype j = i + 1;
        while (j < n && (s[j].isLetter() || s[j] == u'_' || (j > i + 1 && s[j].isDigit())))
            ++j;
        if (j < n && s[j] == u'$') {
            const QString tag = s.mid(i, j - i + 1);
            const qsizetype fim = s.indexOf(tag, j + 1);
            return fim < 0 ? n : fim + tag.size();
        }
    }
    return -1;
}

// Calls f(i, nivel) for every character outside literals and comments from `inicio`, with the
// parenthesis depth before it; stops when f answers true and gives that index (-1 at the end).
template <class F>
qsizetype Percorrer(const QString& s, qsizetype inicio, F f)
{
    int nivel = 0;
    for (qsizetype i = inicio; i < s.size(); ++i) {
        const qsizetype fim = FimLiteral(s, i);
        if (fim >= 0) {
            // One less than the end, because the loop's ++i then lands on the first character
            // after the literal.
            i = fim - 1;
            continue;
        }
        // f gets the depth before this character is counted: an outermost "(" sees 0 and its ")"
        // sees 1, which is the level Fechamento tests for.
        if (f(i, nivel))
            return i;
        if (s[i] == u'(')
            ++nivel;
        else if (s[i] == u')')
            --nivel;
    }
    return -1;
}

// Index of the ")" closing the "(" at `abre`, or -1.
qsizetype Fechamento(const QString& s, qsizetype abre)
{
    return Percorrer(s, abre, [&](qsizetype i, int nivel) { return s[i] == u')' && nivel == 1; });
}

QStringList Argumentos(const QString& s)
{
    QStringList args;
    qsizetype inicio = 0;
    // Only commas at depth 0 split, so "a, f(b, c)" gives "a" and "f(b, c)". The lambda answers
    // false to walk the whole text. An empty text still gives one empty argument.
    Percorrer(s, 0, [&](qsizetype i, int nivel) {
        if (s[i] == u',' && nivel == 0) {
            args << s.mid(inicio, i - inicio).trimmed();
            inicio = i + 1;
        }
        return false;
    });
    args << s.mid(inicio).trimmed();
    return args;
}

[[noreturn]] void MacroInvalida(const QString& macro)
{
    throw Exception(QStringLiteral("Macro SQL inválida: %1").arg(macro));
}

QString Traduzir(const QString& nome, const QStringList& a, TipoConexao tipo, const QString& original)
{
    const bool pg = tipo == TipoConexao::PostgreSQL;
    const QString n = nome.toUpper();
    if (n == u"SUBSTRING" || n == u"SUBSTR") {
        if (a.size() != 3)
            MacroInvalida(original);
        // The arg() form with several values fills all places in one pass, so a "%1" inside an
        // argument is not taken for a place.
        return pg ? QStringLiteral("substr(CAST(%1 AS VARCHAR), %2, %3)").arg(a[0], a[1], a[2])
                  : QStringLiteral("substr(%1, %2, %3)").arg(a[0], a[1], a[2]);
    }
    if (n == u"CONCAT") {
        if (a.size() < 2)
            MacroInvalida(original);
        QStringList partes;
        for (const QString& x : a)
            partes << (pg ? QStringLiteral("CAST(%1 AS VARCHAR)").arg(x) : x);
        // The outer parentheses keep the concatenation whole when the macro stands next to another
        // operator.
        return u'(' + partes.join(QLatin1String(" || ")) + u')';
    }
    if (n == u"YEAR" || n == u"MONTH" || n == u"DAY") {
        if (a.size() != 1)
            MacroInvalida(original);
        if (pg)
            return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)").arg(n, a[0]);
        const char* f = n == u"YEAR" ? "%Y" : n == u"MONTH" ? "%m" : "%d";
        // strftime gives text with leading zeros, "03" for March; the cast makes it 3, an integer
        // as in the PostgreSQL branch.
        return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(f), a[0]);
    }
    if (n == u"DATEOF") {
        // the day of a timestamp (its time cut off), as a date
        if (a.size() != 1)
            MacroInvalida(original);
        return pg ? QStringLiteral("CAST(%1 AS DATE)").arg(a[0]) : QStringLiteral("date(%1)").arg(a[0]);
    }
    if (n == u"LIMIT") {
        if (a.size() != 2)
            MacroInvalida(original);
        // The macro takes the offset first and the count second: {limit(20, 10)} becomes LIMIT 10
        // OFFSET 20.
        return QStringLiteral("LIMIT %1 OFFSET %2").arg(a[1], a[0]);
    }
    MacroInvalida(original);
}

} // namespace

QString Converter(const QString& sql, TipoConexao tipo)
{
    if (!sql.contains(u'{'))
        return sql;
    QString saida;
    saida.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const qsizetype fim = FimLiteral(sql, i);
        if (fim >= 0) {
            // Literals and comments are copied as they stand, so a brace inside a string is never
            // read as a macro.
            saida += QStringView(sql).mid(i, fim - i);
            i = fim - 1;
            continue;
        }
        if (sql[i] != u'{') {
            saida += sql[i];
            continue;
        }
        const qsizetype abre = sql.indexOf(u'(', i);
        if (abre < 0)
            MacroInvalida(sql.mid(i, 40));
        const QString nome = sql.mid(i + 1, abre - i - 1).trimmed();
        const qsizetype fecha = Fechamento(sql, abre);
        qsizetype chave = fecha + 1;
        // Without a closing parenthesis fecha is -1 and chave 0; the chave >= 1 test then skips
        // this loop and the check below refuses the macro.
        while (chave >= 1 && chave < sql.size() && sql[chave].isSpace())
            ++chave;
        if (fecha < 0 || chave >= sql.size() || sql[chave] != u'}' || nome.isEmpty())
            MacroInvalida(sql.mid(i, 40));
        const QString original = sql.mid(i, chave - i + 1);
        // Arguments may hold macros themselves.
        const QString dentro = Converter(sql.mid(abre + 1, fecha - abre - 1), tipo);
        // Nested macros are already translated here, and their commas sit inside parentheses:
        // {CONCAT(a, {YEAR(d)})} still splits into two arguments.
        saida += Traduzir(nome, Argumentos(dentro), tipo, original);
        i = chave;
    }
    return saida;
}

QString PegarSQLPrimeiroMes(const QString& coluna, TipoConexao tipo)
{
    // date_trunc gives a timestamp, hence the cast. Both dialects turn 2024-03-17 into 2024-03-01.
    if (tipo == TipoConexao::PostgreSQL)
        return QStringLiteral("CAST(date_trunc('month', %1) AS DATE)").arg(coluna);
    return QStringLiteral("date(%1, 'start of month')").arg(coluna);
}

QStringList NomesParametros(const QString& sql)
{
    QStringList nomes;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype fim = FimLiteral(sql, i);
        if (fim >= 0) {
            i = fim - 1;
            continue;
        }
        if (sql[i] != u':')
            continue;
        if (i + 1 < n && sql[i + 1] == u':') {
            ++i;   // "::" cast
            continue;
        }
        if (i > 0 && sql[i - 1] == u':')
            continue;
        qsizetype j = i + 1;
        while (j < n && EhIdent(sql[j]))
            ++j;
        // A name cannot start with a digit, so the array slice [1:2] yields no parameter.
        if (j > i + 1 && !sql[i + 1].isDigit()) {
            const QString nome = sql.mid(i + 1, j - i - 1);
            // Names are compared without case and the first spelling is kept: ":dia" followed by
            // ":DIA" gives only "dia".
            if (!nomes.contains(nome, Qt::CaseInsensitive))
                nomes << nome;
        }
        i = j - 1;
    }
    return nomes;
}

QStringList SepararComandos(const QString& script, TipoConexao tipo)
{
    QStringList comandos;
    qsizetype inicio = 0;
    bool conteudo = false;
    // Ends the current statement at `fim` and starts the next one there. A piece without content,
    // such as comments alone, is dropped, but inicio still moves past it.
    const auto fechar = [&](qsizetype fim) {
        QString c = script.mid(inicio, fim - inicio).trimmed();
        if (c.endsWith(u';'))
            c.chop(1);
        if (conteudo && !c.trimmed().isEmpty())
            comandos << c.trimmed();
        inicio = fim;
        conteudo = false;
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        const bool comentario = (c == u'-' && i + 1 < script.size() && script[i + 1] == u'-')
            || (c == u'/' && i + 1 < script.size() && script[i + 1] == u'*');
        const qsizetype fim = FimLiteral(script, i);
        if (fim >= 0) {
            // A quoted text counts as content; a comment does not.
            if (!comentario)
                conteudo = true;
            i = fim - 1;
            continue;
        }
        if (c == u';') {
            // A ";" inside a trigger body does not end the statement: sqlite3_complete stays false
            // until the closing "END;". inicio is left alone, so the next test sees the whole
            // statement from its start.
            if (tipo == TipoConexao::SQLite
                && !sqlite3_complete(script.mid(inicio, i - inicio + 1).toUtf8().constData()))
                continue;
            fechar(i + 1);
            continue;
        }
        if (!c.isSpace())
            conteudo = true;
    }
    // The last statement may lack its ";", so the rest of the script is closed here.
    fechar(script.size());
    return comandos;
}

QString PrimeiraPalavra(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size()) {
        if (sql[i].isSpace() || sql[i] == u'(') {
            ++i;
            continue;
        }
        const qsizetype fim = FimLiteral(sql, i);
        // Only comments are skipped. A quoted text also has an end in FimLiteral, but it stops the
        // search, and the result is then empty.
        if (fim >= 0 && (sql[i] == u'-' || sql[i] == u'/')) {
            i = fim;
            continue;
        }
        break;
    }
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

bool EhLeitura(const QString& sql)
{
    // The first keyword decides, except for WITH, which does not tell what kind of statement
    // follows its queries; there the text itself is searched.
    const QString palavra = PrimeiraPalavra(sql);
    if (palavra == u"WITH") {
        // A WITH that ends in a write is a write.
        const QString resto = sql.toUpper();
        return !resto.contains(QLatin1String("INSERT ")) && !resto.contains(QLatin1String("UPDATE "))
            && !resto.contains(QLatin1String("DELETE "));
    }
    return palavra == u"SELECT" || palavra == u"VALUES" || palavra == u"EXPLAIN" || palavra == u"SHOW";
}

} // namespace Nutildialeto
