// Swapping one condition of a SELECT's WHERE clause.
#include "host/framework/TrocarFiltroNoSQL_U.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace Nutil {
namespace {

// Positions of the statement's own text: outside parentheses and quotes.
std::vector<bool> NivelSuperior(const QString& sql)
{
    std::vector<bool> topo(size_t(sql.size()), false);
    int nivel = 0;
    QChar aspas;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            aspas = c;
            continue;
        }
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        else if (nivel == 0)
            topo[size_t(i)] = true;
    }
    return topo;
}

// First top-level match of `palavra` (a regular expression of whole words) from `de`; -1 when none.
qsizetype Achar(const QString& sql, const std::vector<bool>& topo, const QRegularExpression& palavra, qsizetype de,
                qsizetype* fim = nullptr)
{
    for (auto it = palavra.globalMatch(sql, de); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (topo[size_t(m.capturedStart())]) {
            if (fim)
                *fim = m.capturedEnd();
            return m.capturedStart();
        }
    }
    return -1;
}

} // namespace

QString TrocarFiltroNoSQL(const QString& sql, const QString& campo, const QString& condicao)
{
    static const QRegularExpression kWhere(QStringLiteral("\\bwhere\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kFimWhere(QStringLiteral("\\b(order\\s+by|group\\s+by|having|union|limit)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kAnd(QStringLiteral("\\band\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression sobreCampo(
        QStringLiteral("^\\s*\\(?\\s*(\\w+\\.)?%1\\s*(=|<>|!=|<=|>=|<|>|\\bin\\b|\\bis\\b|\\blike\\b|\\bbetween\\b)")
            .arg(QRegularExpression::escape(campo)),
        QRegularExpression::CaseInsensitiveOption);
    const std::vector<bool> topo = NivelSuperior(sql);
    qsizetype fimWhere = 0;
    const qsizetype where = Achar(sql, topo, kWhere, 0, &fimWhere);
    const qsizetype inicio = where < 0 ? 0 : fimWhere;
    qsizetype fim = Achar(sql, topo, kFimWhere, inicio);
    if (fim < 0)
        fim = sql.size();
    if (where < 0) {
        const QString antes = sql.left(fim).trimmed();
        const QString depois = sql.mid(fim).trimmed();
        return antes + QStringLiteral(" where ") + condicao.trimmed() + (depois.isEmpty() ? QString() : u' ' + depois);
    }
    // the clause's conditions, split at each top-level "and" ("x between a and b" stays whole)
    static const QRegularExpression kBetween(QStringLiteral("\\bbetween\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList partes;
    qsizetype de = inicio;
    bool juntar = false;
    while (de < fim) {
        qsizetype fimAnd = 0;
        qsizetype p = Achar(sql, topo, kAnd, de, &fimAnd);
        if (p < 0 || p >= fim)
            p = fimAnd = fim;
        const QString parte = sql.mid(de, p - de);
        if (juntar)
            partes.last() = partes.last().trimmed() + QStringLiteral(" and ") + parte.trimmed();
        else
            partes << parte;
        juntar = !juntar && parte.contains(kBetween);
        de = fimAnd;
    }
    bool trocou = false;
    for (QString& parte : partes)
        if (sobreCampo.match(parte).hasMatch()) {
            parte = condicao.trimmed();
            trocou = true;
        }
    if (!trocou)
        partes << condicao.trimmed();
    for (QString& parte : partes)
        parte = parte.trimmed();
    const QString depois = sql.mid(fim).trimmed();
    return sql.left(where).trimmed() + QStringLiteral(" where ") + partes.join(QStringLiteral(" and "))
           + (depois.isEmpty() ? QString() : u' ' + depois);
}

} // namespace Nutil
