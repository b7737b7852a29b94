// Field-expression registry, parser and evaluator of form rules.
#include "host/framework/NFieldExpression_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDM_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>
#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcExpressao, "vorn.expressao")

// ---------------------------------------------------------------- registry

void TnFieldExpressionFunctions::RegisterFunction(const QString& nome, TnFieldExpressionFunction fn, const QString& biblioteca)
{
    const QString lib = biblioteca.isEmpty() ? Nutilform::BibliotecaAtual() : biblioteca;
    auto& v = m_funcoes[nome.toUpper()];
    for (auto& r : v)
        if (r.biblioteca == lib) {
            r.fn = std::move(fn);
            return;
        }
    v.push_back({lib, std::move(fn)});
}

void TnFieldExpressionFunctions::UnregisterFunction(const QString& nome, const QString& biblioteca)
{
    const QString lib = biblioteca.isEmpty() ? Nutilform::BibliotecaAtual() : biblioteca;
    auto it = m_funcoes.find(nome.toUpper());
    if (it == m_funcoes.end())
        return;
    auto& v = *it;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Registro& r) { return r.biblioteca == lib; }), v.end());
    if (v.empty())
        m_funcoes.erase(it);
}

bool TnFieldExpressionFunctions::Existe(const QString& nome) const { return m_funcoes.contains(nome.toUpper()); }

QVariant TnFieldExpressionFunctions::Executar(const QString& nome, const QStringList& argumentos)
{
    // the names are kept in upper case, as the rules mostly write them
    auto it = m_funcoes.constFind(nome);
    if (it == m_funcoes.constEnd())
        it = m_funcoes.constFind(nome.toUpper());
    if (it == m_funcoes.constEnd() || it->empty() || !it->back().fn) {
        const QString aviso = QStringLiteral("Função EXTERNO \"%1\" não registrada por nenhuma biblioteca carregada.").arg(nome);
        // each distinct warning once: a run without the plug-ins asks on every row
        if (!m_avisosVistos.contains(aviso)) {
            m_avisosVistos.insert(aviso);
            m_avisos << aviso;
            qCWarning(lcExpressao).noquote() << aviso;
        }
        return QVariant();
    }
    return it->back().fn(argumentos);
}

QStringList TnFieldExpressionFunctions::Nomes() const
{
    QStringList l = m_funcoes.keys();
    l.sort();
    return l;
}

TnFieldExpressionFunctions& FieldExpressionFunctions()
{
    static TnFieldExpressionFunctions f;
    return f;
}

// ---------------------------------------------------------------- contexts

QString ITnContextoExpressao::FormState(const QString& nomeForm) const
{
    for (TnDM* dm : TnDM::Instancias())
        if (dm->Name().compare(nomeForm, Qt::CaseInsensitive) == 0
            || dm->ClassName().compare(nomeForm, Qt::CaseInsensitive) == 0)
            return dm->EstadoForm();
    return QStringLiteral("dsInactive");
}

QVariant TnContextoMapa::Valor(const QString& nome, bool& existe) const
{
    auto it = m_valores.constFind(nome.toUpper());
    existe = it != m_valores.constEnd();
    return existe ? *it : QVariant();
}

QString TnContextoMapa::FormState(const QString& nomeForm) const
{
    auto it = m_estados.constFind(nomeForm.toUpper());
    return it != m_estados.constEnd() ? *it : ITnContextoExpressao::FormState(nomeForm);
}

// ---------------------------------------------------------------- values

namespace {

std::optional<Decimal> ComoNumero(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Decimal(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return Decimal(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::FromDouble(v.toDouble());
    case QMetaType::QString:
        return Decimal::Parse(QStringView(v.toString()).trimmed());
    default:
        if (v.canConvert<Decimal>() && v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>();
        return std::nullopt;
    }
}

QString ComoTexto(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().ToString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList l;
        for (const QVariant& x : v.toList())
            l << ComoTexto(x);
        return l.join(QLatin1Char(';'));
    }
    return v.toString();
}

bool Vazio(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().isEmpty();
    if (v.typeId() == QMetaType::QDate)
        return !v.toDate().isValid();
    return false;
}

// -1, 0, 1; numbers compare as numbers, dates as dates, the rest as texts.
int Comparar(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const auto na = ComoNumero(a), nb = ComoNumero(b);
    if (na && nb)
        return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    if (Vazio(a) && Vazio(b))
        return 0;
    const int c = ComoTexto(a).compare(ComoTexto(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

bool TnExpressao::Verdadeiro(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
                 || s.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0
                 || s.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0);
    }
    if (auto n = ComoNumero(v))
        return !n->IsZero();
    return true;
}

// ---------------------------------------------------------------- syntax tree

struct TnExpressao::No
{
    enum Tipo { Literal, Ref, Lista, Chamada, Binario, Negativo } tipo;
    QVariant valor;
    QString nome;   // reference, function or operator
    std::vector<std::unique_ptr<No>> filhos;
};

namespace {

using No = TnExpressao::No;

class Parser
{
public:
    explicit Parser(const QString& t) : m_t(t) {}

    std::unique_ptr<No> Tudo()
    {
        auto n = Ou();
        Espacos();
        if (m_p < m_t.size())
            Erro(QStringLiteral("texto inesperado"));
        return n;
    }

private:
    [[noreturn]] void Erro(const QString& o)
    {
        throw Exception(QStringLiteral("Expressão inválida (%1 na posição %2): %3").arg(o).arg(m_p + 1).arg(m_t));
    }
    void Espacos()
    {
        while (m_p < m_t.size() && m_t[m_p].isSpace())
            ++m_p;
    }
    bool Ver(QChar c)
    {
        Espacos();
        if (m_p < m_t.size() && m_t[m_p] == c) {
            ++m_p;
            return true;
        }
        return false;
    }
    // A keyword operator (and/or/not) not followed by "(".
    bool Palavra(const char* w)
    {
        Espacos();
        const QString p = QString::fromLatin1(w);
        if (m_t.mid(m_p, p.size()).compare(p, Qt::CaseInsensitive) != 0)
            return false;
        const int fim = m_p + int(p.size());
        if (fim < m_t.size() && (m_t[fim].isLetterOrNumber() || m_t[fim] == QLatin1Char('_')))
            return false;
        int k = fim;
        while (k < m_t.size() && m_t[k].isSpace())
            ++k;
        if (k < m_t.size() && m_t[k] == QLatin1Char('('))
            return false;
        m_p = fim;
        return true;
    }
    static std::unique_ptr<No> Bin(const QString& op, std::unique_ptr<No> a, std::unique_ptr<No> b)
    {
        auto n = std::make_unique<No>();
        n->tipo = No::Binario;
        n->nome = op;
        n->filhos.push_back(std::move(a));
        n->filhos.push_back(std::move(b));
        return n;
    }
    std::unique_ptr<No> Ou()
    {
        auto n = E();
        while (Palavra("or"))
            n = Bin(QStringLiteral("or"), std::move(n), E());
        return n;
    }
    std::unique_ptr<No> E()
    {
        auto n = Nao();
        while (Palavra("and"))
            n = Bin(QStringLiteral("and"), std::move(n), Nao());
        return n;
    }
    std::unique_ptr<No> Nao()
    {
        if (Palavra("not")) {
            auto n = std::make_unique<No>();
            n->tipo = No::Chamada;
            n->nome = QStringLiteral("NOT");
            n->filhos.push_back(Nao());
            return n;
        }
        return Comparacao();
    }
    std::unique_ptr<No> Comparacao()
    {
        auto n = Soma();
        Espacos();
        static const char* ops[] = {"<>", "<=", ">=", "!=", "==", "=", "<", ">"};
        for (const char* op : ops) {
            const QString o = QString::fromLatin1(op);
            if (m_t.mid(m_p, o.size()) == o) {
                m_p += int(o.size());
                return Bin(o, std::move(n), Soma());
            }
        }
        return n;
    }
    std::unique_ptr<No> Soma()
    {
        auto n = Unario();
        for (;;) {
            if (Ver(QLatin1Char('+')))
                n = Bin(QStringLiteral("+"), std::move(n), Unario());
            else if (Ver(QLatin1Char('-')))
                n = Bin(QStringLiteral("-"), std::move(n), Unario());
            else
                return n;
        }
    }
    std::unique_ptr<No> Unario()
    {
        if (Ver(QLatin1Char('-'))) {
            auto n = std::make_unique<No>();
            n->tipo = No::Negativo;
            n->filhos.push_back(Unario());
            return n;
        }
        return Primario();
    }
    std::unique_ptr<No> Primario()
    {
        Espacos();
        if (m_p >= m_t.size())
            Erro(QStringLiteral("fim inesperado"));
        const QChar c = m_t[m_p];
        auto n = std::make_unique<No>();
        if (c == QLatin1Char('(')) {
            ++m_p;
            auto dentro = Ou();
            if (!Ver(QLatin1Char(')')))
                Erro(QStringLiteral("\")\" esperado"));
            return dentro;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++m_p;
            QString s;
            for (;;) {
                if (m_p >= m_t.size())
                    Erro(QStringLiteral("texto sem fim"));
                if (m_t[m_p] == c) {
                    if (m_p + 1 < m_t.size() && m_t[m_p + 1] == c) {
                        s += c;
                        m_p += 2;
                        continue;
                    }
                    ++m_p;
                    break;
                }
                s += m_t[m_p++];
            }
            n->tipo = No::Literal;
            n->valor = s;
            return n;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && m_p + 1 < m_t.size() && m_t[m_p + 1].isDigit())) {
            const int ini = m_p;
            while (m_p < m_t.size() && (m_t[m_p].isDigit() || m_t[m_p] == QLatin1Char('.')))
                ++m_p;
            const QString num = m_t.mid(ini, m_p - ini);
            n->tipo = No::Literal;
            if (num.contains(QLatin1Char('.'))) {
                auto d = Decimal::Parse(num);
                if (!d)
                    Erro(QStringLiteral("número inválido"));
                n->valor = QVariant::fromValue(*d);
            } else {
                n->valor = num.toLongLong();
            }
            return n;
        }
        if (c == QLatin1Char('[')) {
            ++m_p;
            n->tipo = No::Lista;
            while (!Ver(QLatin1Char(']'))) {
                n->filhos.push_back(Ou());
                if (Ver(QLatin1Char(',')) || Ver(QLatin1Char(';')))
                    continue;
                if (!Ver(QLatin1Char(']')))
                    Erro(QStringLiteral("\"]\" esperado"));
                break;
            }
            return n;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int ini = m_p;
            while (m_p < m_t.size() && (m_t[m_p].isLetterOrNumber() || m_t[m_p] == QLatin1Char('_') || m_t[m_p] == QLatin1Char('.')))
                ++m_p;
            const QString nome = m_t.mid(ini, m_p - ini);
            if (Ver(QLatin1Char('('))) {
                n->tipo = No::Chamada;
                n->nome = nome.toUpper();
                while (!Ver(QLatin1Char(')'))) {
                    n->filhos.push_back(Ou());
                    if (Ver(QLatin1Char(',')) || Ver(QLatin1Char(';')))
                        continue;
                    if (!Ver(QLatin1Char(')')))
                        Erro(QStringLiteral("\")\" esperado"));
                    break;
                }
                return n;
            }
            n->tipo = No::Literal;
            if (nome.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                n->valor = true;
            else if (nome.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                n->valor = false;
            else if (nome.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                n->valor = QVariant();
            else {
                n->tipo = No::Ref;
                n->nome = nome;
            }
            return n;
        }
        Erro(QStringLiteral("caractere inesperado"));
    }

    const QString& m_t;
    int m_p = 0;
};

QVariant Avaliar(const No& n, const ITnContextoExpressao& ctx);

// Arguments of AND/OR: one list or several values.
QVariantList Itens(const No& n, const ITnContextoExpressao& ctx)
{
    QVariantList l;
    for (const auto& f : n.filhos) {
        const QVariant v = Avaliar(*f, ctx);
        if (v.typeId() == QMetaType::QVariantList)
            l += v.toList();
        else
            l << v;
    }
    return l;
}

QVariant Aritmetica(const QString& op, const QVariant& a, const QVariant& b)
{
    const auto x = ComoNumero(a), y = ComoNumero(b);
    if (!x || !y)
        return op == QLatin1String("+") ? QVariant(ComoTexto(a) + ComoTexto(b)) : QVariant();
    return QVariant::fromValue(op == QLatin1String("+") ? *x + *y : *x - *y);
}

QVariant Chamada(const No& n, const ITnContextoExpressao& ctx)
{
    const QString& f = n.nome;
    const auto arg = [&](size_t i) { return i < n.filhos.size() ? Avaliar(*n.filhos[i], ctx) : QVariant(); };
    auto exigir = [&](size_t k) {
        if (n.filhos.size() < k)
            throw Exception(QStringLiteral("Função %1 espera %2 argumento(s).").arg(f).arg(k));
    };
    if (f == QLatin1String("IF") || f == QLatin1String("SE")) {
        exigir(2);
        return TnExpressao::Verdadeiro(arg(0)) ? arg(1) : arg(2);
    }
    if (f == QLatin1String("IGUAL") || f == QLatin1String("CONDIGUAL")) {
        exigir(2);
        return Comparar(arg(0), arg(1)) == 0;
    }
    if (f == QLatin1String("DIFERENTE") || f == QLatin1String("CONDDIFERENTE")) {
        exigir(2);
        return Comparar(arg(0), arg(1)) != 0;
    }
    if (f == QLatin1String("CONDMAIOR") || f == QLatin1String("MAIOR")) {
        exigir(2);
        return !Vazio(arg(0)) && Comparar(arg(0), arg(1)) > 0;
    }
    if (f == QLatin1String("CONDMENOR") || f == QLatin1String("MENOR")) {
        exigir(2);
        return !Vazio(arg(0)) && Comparar(arg(0), arg(1)) < 0;
    }
    if (f == QLatin1String("CONDMAIORIGUAL")) {
        exigir(2);
        return !Vazio(arg(0)) && Comparar(arg(0), arg(1)) >= 0;
    }
    if (f == QLatin1String("CONDMENORIGUAL")) {
        exigir(2);
        return !Vazio(arg(0)) && Comparar(arg(0), arg(1)) <= 0;
    }
    if (f == QLatin1String("NOT") || f == QLatin1String("NAO")) {
        exigir(1);
        return !TnExpressao::Verdadeiro(arg(0));
    }
    if (f == QLatin1String("AND") || f == QLatin1String("E")) {
        for (const QVariant& v : Itens(n, ctx))
            if (!TnExpressao::Verdadeiro(v))
                return false;
        return true;
    }
    if (f == QLatin1String("OR") || f == QLatin1String("OU")) {
        for (const QVariant& v : Itens(n, ctx))
            if (TnExpressao::Verdadeiro(v))
                return true;
        return false;
    }
    if (f == QLatin1String("VAZIO")) {
        exigir(1);
        return Vazio(arg(0));
    }
    if (f == QLatin1String("IN")) {
        exigir(2);
        const QVariant x = arg(0);
        QVariantList lista;
        for (size_t i = 1; i < n.filhos.size(); ++i) {
            const QVariant v = arg(i);
            if (v.typeId() == QMetaType::QVariantList)
                lista += v.toList();
            else
                lista << v;
        }
        for (const QVariant& v : lista)
            if (Comparar(x, v) == 0)
                return true;
        return false;
    }
    if (f == QLatin1String("SUBTRAIR")) {
        exigir(2);
        return Aritmetica(QStringLiteral("-"), arg(0), arg(1));
    }
    if (f == QLatin1String("SOMAR")) {
        QVariant acc = QVariant::fromValue(Decimal());
        for (const QVariant& v : Itens(n, ctx))
            acc = Aritmetica(QStringLiteral("+"), acc, v.isNull() ? QVariant::fromValue(Decimal()) : v);
        return acc;
    }
    if (f == QLatin1String("FORMSTATE")) {
        exigir(1);
        return ctx.FormState(ComoTexto(arg(0)));
    }
    if (f == QLatin1String("EXTERNO")) {
        exigir(1);
        const QString nome = ComoTexto(arg(0));
        QStringList args;
        qsizetype previstos = 0;
        for (size_t i = 1; i < n.filhos.size(); ++i)
            previstos += n.filhos[i]->tipo == No::Lista ? qsizetype(n.filhos[i]->filhos.size()) : 1;
        args.reserve(previstos);
        for (size_t i = 1; i < n.filhos.size(); ++i) {
            // a written list gives its items one by one, without a list value in between
            if (n.filhos[i]->tipo == No::Lista) {
                for (const auto& item : n.filhos[i]->filhos)
                    args << ComoTexto(Avaliar(*item, ctx));
                continue;
            }
            const QVariant v = arg(i);
            if (v.typeId() == QMetaType::QVariantList)
                for (const QVariant& x : v.toList())
                    args << ComoTexto(x);
            else
                args << ComoTexto(v);
        }
        return FieldExpressionFunctions().Executar(nome, args);
    }
    throw Exception(QStringLiteral("Função desconhecida na expressão: %1").arg(f));
}

QVariant Avaliar(const No& n, const ITnContextoExpressao& ctx)
{
    switch (n.tipo) {
    case No::Literal:
        return n.valor;
    case No::Ref: {
        bool existe = false;
        return ctx.Valor(n.nome, existe);
    }
    case No::Lista: {
        QVariantList l;
        for (const auto& f : n.filhos)
            l << Avaliar(*f, ctx);
        return l;
    }
    case No::Chamada:
        return Chamada(n, ctx);
    case No::Negativo: {
        const auto x = ComoNumero(Avaliar(*n.filhos[0], ctx));
        return x ? QVariant::fromValue(-*x) : QVariant();
    }
    case No::Binario: {
        const QString& op = n.nome;
        if (op == QLatin1String("and"))
            return TnExpressao::Verdadeiro(Avaliar(*n.filhos[0], ctx)) && TnExpressao::Verdadeiro(Avaliar(*n.filhos[1], ctx));
        if (op == QLatin1String("or"))
            return TnExpressao::Verdadeiro(Avaliar(*n.filhos[0], ctx)) || TnExpressao::Verdadeiro(Avaliar(*n.filhos[1], ctx));
        const QVariant a = Avaliar(*n.filhos[0], ctx), b = Avaliar(*n.filhos[1], ctx);
        if (op == QLatin1String("+") || op == QLatin1String("-"))
            return Aritmetica(op, a, b);
        const int c = Comparar(a, b);
        if (op == QLatin1String("=") || op == QLatin1String("=="))
            return c == 0;
        if (op == QLatin1String("<>") || op == QLatin1String("!="))
            return c != 0;
        // an empty operand fails an ordering test
        if (Vazio(a) || Vazio(b))
            return false;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        return c >= 0;
    }
    }
    return QVariant();
}

void ColetarRefs(const No& n, QStringList& l)
{
    if (n.tipo == No::Ref && !l.contains(n.nome, Qt::CaseInsensitive))
        l << n.nome;
    for (const auto& f : n.filhos)
        ColetarRefs(*f, l);
}

} // namespace

TnExpressao::TnExpressao(const QString& texto) : m_texto(texto)
{
    Parser p(m_texto);
    m_raiz = p.Tudo();
    ColetarRefs(*m_raiz, m_referencias);
}

TnExpressao::~TnExpressao() = default;
TnExpressao::TnExpressao(TnExpressao&&) noexcept = default;
TnExpressao& TnExpressao::operator=(TnExpressao&&) noexcept = default;

QVariant TnExpressao::Avaliar(const ITnContextoExpressao& contexto) const { return ::Avaliar(*m_raiz, contexto); }

bool TnExpressao::AvaliarBool(const ITnContextoExpressao& contexto) const { return Verdadeiro(Avaliar(contexto)); }

QStringList TnExpressao::Referencias() const { return m_referencias; }

// The one-shot helpers run the same field rules on every row: each text is parsed once (per
// thread; a text with a syntax error is not kept and raises every time).
std::shared_ptr<const TnExpressao> TnExpressao::Analisada(const QString& texto)
{
    constexpr qsizetype kMaxAnalisadas = 4096;
    thread_local QHash<QString, std::shared_ptr<const TnExpressao>> analisadas;
    auto it = analisadas.constFind(texto);
    if (it != analisadas.constEnd())
        return *it;
    auto e = std::make_shared<const TnExpressao>(texto);
    if (analisadas.size() >= kMaxAnalisadas)
        analisadas.clear();
    analisadas.insert(texto, e);
    return e;
}

QVariant TnExpressao::Avaliar(const QString& texto, const ITnContextoExpressao& contexto)
{
    return Analisada(texto)->Avaliar(contexto);
}

bool TnExpressao::AvaliarBool(const QString& texto, const ITnContextoExpressao& contexto)
{
    return Analisada(texto)->AvaliarBool(contexto);
}
