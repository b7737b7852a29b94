// Inclusion syntax parsing and the condition builders over named, bound parameters.
#include "host/core/Nutilinclusao_U.h"

#include "host/core/Excecoes.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

// Parses selection texts into typed items and turns them into SQL conditions, membership tests or
// lists of company codes. Ler is the single parser behind all three uses, so a selection means the
// same in a query and in memory, and its nullopt stands for "no restriction". The condition
// builders take a value, store it in the caller's parameter map through NovoParametro and write
// only its placeholder. That map is the shared state: one map has to follow all conditions of a
// statement, so that names do not collide.
struct Item
{
    enum Tipo { Valor, Entre, MaiorIgual, MenorIgual } tipo;
    QVariant a, b;
};

// Tipar yields either a qlonglong or a text, so this one type test tells the two kinds of item
// apart.
bool EhInteiro(const QVariant& v) { return v.metaType().id() == QMetaType::LongLong; }

// Digits only, no leading zero, within 18 digits: an integer; otherwise the text itself.
QVariant Tipar(const QString& t)
{
    // Any 18-digit number fits in 64 bits. "0" passes as a single digit, while "007" stays text
    // and keeps its zeros.
    if (!t.isEmpty() && t.size() <= 18 && (t.size() == 1 || t[0] != u'0')) {
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        // toLongLong accepts a sign, so "+5" and "-5" convert but are still returned as text.
        if (ok && t[0] != u'+' && t[0] != u'-')
            return v;
    }
    return t;
}

// nullopt when the selection selects everything.
std::optional<QList<Item>> Ler(const QString& selecao)
{
    QList<Item> itens;
    for (const QString& bruto : selecao.split(u';')) {
        const QString t = bruto.trimmed();
        if (t.isEmpty())
            continue;
        // One "*" lifts the whole restriction, even beside other items: "5;*" selects everything.
        if (t == u"*")
            return std::nullopt;
        const qsizetype p = t.indexOf(QLatin1String(".."));
        if (p < 0) {
            itens.append({Item::Valor, Tipar(t), {}});
            continue;
        }
        const QString ini = t.left(p).trimmed(), fim = t.mid(p + 2).trimmed();
        // A lone ".." has no bound and is skipped like an empty item.
        if (ini.isEmpty() && fim.isEmpty())
            continue;
        if (ini.isEmpty())
            itens.append({Item::MenorIgual, Tipar(fim), {}});
        else if (fim.isEmpty())
            itens.append({Item::MaiorIgual, Tipar(ini), {}});
        else {
            QVariant a = Tipar(ini), b = Tipar(fim);
            // "9..5" becomes 5 to 9, since "between" with reversed bounds matches nothing. Text
            // bounds stay as written, because their order depends on the column's collation.
            if (EhInteiro(a) && EhInteiro(b) && a.toLongLong() > b.toLongLong())
                std::swap(a, b);
            itens.append({Item::Entre, a, b});
        }
    }
    // Nothing but blanks and separators, as in " ; ", counts as no selection, hence as everything.
    if (itens.isEmpty())
        return std::nullopt;
    return itens;
}

// Zero is a value and not empty, so a filter by 0 still gives a condition; a text of blanks is not
// empty here either.
bool Vazio(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

QString Comparacao(const QString& coluna, const char* op, const QVariant& valor, QVariantMap& params)
{
    // Leaves before NovoParametro, so a skipped condition adds no unused parameter to the map.
    if (Vazio(valor))
        return QString();
    return QStringLiteral(" and %1 %2 %3").arg(coluna, QLatin1String(op), Nutilinclusao::NovoParametro(params, valor));
}

// The sign tells where `valor` lies relative to `item`: item 5 with value 7 gives 1. When the item
// is a number but the value does not convert, both are compared as text.
int Comparar(const QVariant& item, const QVariant& valor)
{
    if (EhInteiro(item)) {
        bool ok = false;
        const qlonglong v = valor.toLongLong(&ok);
        if (ok)
            return v < item.toLongLong() ? -1 : (v > item.toLongLong() ? 1 : 0);
    }
    return QString::compare(valor.toString(), item.toString());
}

} // namespace

namespace Nutilinclusao {

QString NovoParametro(QVariantMap& params, const QVariant& valor, const QString& prefixo)
{
    // Starting at the size plus one usually hits a free name at once. The loop covers the rest: a
    // map holding only "vornInc2" tries 2, finds it taken and answers ":vornInc3".
    qsizetype n = params.size() + 1;
    QString nome;
    do
        nome = prefixo + QString::number(n++);
    while (params.contains(nome));
    // Inserted before returning, so the next call sees the name as taken; the key has no colon,
    // only the placeholder does.
    params.insert(nome, valor);
    return u':' + nome;
}

QString FilterInterval(const QString& selecao, const QString& coluna, QVariantMap& params, bool comAnd)
{
    const auto itens = Ler(selecao);
    if (!itens)
        return QString();
    QStringList valores, partes;
    // Single values are gathered into one list, while each range becomes its own part. "1;3;5..9"
    // with an empty map binds 1 and 3 as vornInc1 and vornInc2, then 5 and 9 as vornInc3 and
    // vornInc4.
    for (const Item& it : *itens) {
        switch (it.tipo) {
        case Item::Valor:
            valores << NovoParametro(params, it.a);
            break;
        case Item::Entre: {
            // The lower bound is bound in its own statement because C++ does not fix the order in
            // which arguments are evaluated; this way it gets the lower number.
            const QString a = NovoParametro(params, it.a);
            partes << QStringLiteral("%1 between %2 and %3").arg(coluna, a, NovoParametro(params, it.b));
            break;
        }
        case Item::MaiorIgual:
            partes << QStringLiteral("%1 >= %2").arg(coluna, NovoParametro(params, it.a));
            break;
        case Item::MenorIgual:
            partes << QStringLiteral("%1 <= %2").arg(coluna, NovoParametro(params, it.a));
            break;
        }
    }
    if (valores.size() == 1)
        partes.prepend(QStringLiteral("%1 = %2").arg(coluna, valores.front()));
    else if (!valores.isEmpty())
        partes.prepend(QStringLiteral("%1 in (%2)").arg(coluna, valores.join(QLatin1String(", "))));
    // The parentheses keep the "or" parts together, since "and" binds tighter in SQL. There is at
    // least one part, because Ler does not return an empty list.
    const QString condicao = u'(' + partes.join(QLatin1String(" or ")) + u')';
    return comAnd ? QStringLiteral(" and ") + condicao : condicao;
}

bool EstaIncluido(const QString& selecao, const QVariant& valor)
{
    const auto itens = Ler(selecao);
    if (!itens)
        return true;
    return std::any_of(itens->begin(), itens->end(), [&](const Item& it) {
        switch (it.tipo) {
        case Item::Valor:
            return Comparar(it.a, valor) == 0;
        case Item::Entre:
            // Both ends count: for "5..9" the value 9 gives 1 against 5 and 0 against 9, so it is
            // included.
            return Comparar(it.a, valor) >= 0 && Comparar(it.b, valor) <= 0;
        case Item::MaiorIgual:
            return Comparar(it.a, valor) >= 0;
        case Item::MenorIgual:
            return Comparar(it.a, valor) <= 0;
        }
        return false;
    });
}

} // namespace Nutilinclusao

namespace Nutilvariants {

// An empty list gives "", which the parser reads as everything and not as nothing; a caller that
// means "none" must handle that before.
QString MontarInclusao(const QVariantList& valores)
{
    QStringList partes;
    for (const QVariant& v : valores)
        if (!Vazio(v) && !v.toString().trimmed().isEmpty())
            partes << v.toString().trimmed();
    return partes.join(u';');
}

} // namespace Nutilvariants

QString FiltroInclusion(const QString& coluna, const QString& selecao, QVariantMap& params)
{
    // The column and the selection change places between the two signatures.
    return Nutilinclusao::FilterInterval(selecao, coluna, params, true);
}

QString FiltroIgual(const QString& coluna, const QVariant& valor, QVariantMap& params)
{
    return Comparacao(coluna, "=", valor, params);
}

QString FiltroEntre(const QString& coluna, const QVariant& inicio, const QVariant& fim, QVariantMap& params)
{
    // A missing bound turns the range into a one-sided condition; with both missing, the call
    // returns "" as well. Reversed bounds are not swapped here, unlike in a selection text.
    if (Vazio(inicio))
        return FiltroMenorIgual(coluna, fim, params);
    if (Vazio(fim))
        return FiltroMaiorIgual(coluna, inicio, params);
    const QString a = Nutilinclusao::NovoParametro(params, inicio);
    return QStringLiteral(" and %1 between %2 and %3").arg(coluna, a, Nutilinclusao::NovoParametro(params, fim));
}

QString FiltroMaiorIgual(const QString& coluna, const QVariant& valor, QVariantMap& params)
{
    return Comparacao(coluna, ">=", valor, params);
}

QString FiltroMenorIgual(const QString& coluna, const QVariant& valor, QVariantMap& params)
{
    return Comparacao(coluna, "<=", valor, params);
}

// An empty result has two sources: no restriction at all, or a selection with only texts and open
// ranges. The caller cannot tell them apart from the list.
QList<int> GetLstCodigoEmpresa(const QString& selecao)
{
    constexpr qlonglong kMaximo = 100000;
    // The set gives the ascending order and drops repeats, as in "3;1..4".
    std::set<int> codigos;
    const auto itens = Ler(selecao);
    if (!itens)
        return {};
    for (const Item& it : *itens) {
        // A single number above INT_MAX is skipped without an error, whereas a range reaching past
        // it raises the Exception below.
        if (it.tipo == Item::Valor && EhInteiro(it.a) && it.a.toLongLong() <= INT_MAX) {
            codigos.insert(int(it.a.toLongLong()));
        } else if (it.tipo == Item::Entre && EhInteiro(it.a) && EhInteiro(it.b)) {
            const qlonglong a = it.a.toLongLong(), b = it.b.toLongLong();
            // Checked before the loop so that no huge range is expanded. 1..100000 has a
            // difference of 99999 and passes, 1..100001 is refused; the limit holds for each
            // range, not for the sum.
            if (b - a >= kMaximo || b > INT_MAX)
                throw Exception(QStringLiteral("Intervalo de empresas muito grande: %1..%2").arg(a).arg(b));
            // The counter has 64 bits, so it can step past a `b` equal to INT_MAX and end the
            // loop.
            for (qlonglong c = a; c <= b; ++c)
                codigos.insert(int(c));
        }
    }
    return QList<int>(codigos.begin(), codigos.end());
}
