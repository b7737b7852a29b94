// Filter expressions: tokenizer, recursive-descent parser and evaluator over stored cells.
#include "host/data/NFiltroDataSet_U.h"

#include "host/core/Excecoes.h"
#include "host/data/DadosInterno.h"

#include <algorithm>

namespace {

// Turns a filter text into a tree of nodes and tests dataset rows against it. Tokenizar cuts the
// text into views, Parser builds the tree by precedence, and Compilar converts literals to the
// stored form of the field they are compared with. When the whole filter is a conjunction of field
// = literal tests, rows are checked from a flat list; otherwise Avaliador walks the tree for the
// row. Reaproveitar puts new literals into the compiled tree when nothing else differs, so the
// recorded positions, the nodes and the list must stay in step.
enum class Tk { Fim, Ident, Texto, Numero, Op, AbreP, FechaP, Virgula };

// A token: a view into the expression, or its own text where it differs from what was written
// (unquoted texts, signs, "!=").
struct Token
{
    Tk tipo;
    QStringView texto;
    QString proprio;
};

Token Proprio(Tk tipo, QString texto)
{
    Token t{tipo, QStringView(), std::move(texto)};
    // The view is set after the text has moved into the token, so it points at the token's own
    // buffer. Moving or copying the token keeps it valid, since QString hands over or shares its
    // heap buffer.
    t.texto = t.proprio;
    return t;
}

// The tokens view `s`, which must outlive them.
std::vector<Token> Tokenizar(const QString& s)
{
    std::vector<Token> r;
    int i = 0;
    const int n = s.size();
    const QStringView v(s);
    auto erro = [&](const QString& m) {
        throw Exception(QStringLiteral("Expressão de filtro inválida (%1): %2").arg(m, s));
    };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == '\'' || c == '"') {
            const QChar q = c;
            const int inicio = ++i;
            bool dobrada = false;
            // A quote written twice is part of the text and does not end it: 'O''Brien' runs to
            // the last quote and, with dobrada set, is stored as O'Brien.
            for (;;) {
                if (i >= n)
                    erro(QStringLiteral("texto sem fim"));
                if (s[i] == q) {
                    if (i + 1 < n && s[i + 1] == q) {
                        dobrada = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            const QStringView t = v.mid(inicio, i - inicio);
            ++i;
            if (dobrada)
                r.push_back(Proprio(Tk::Texto, t.toString().replace(QString(2, q), QString(q))));
            else
                r.push_back({Tk::Texto, t, QString()});
        } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            // Takes digits and points in any arrangement; LerNumero decides later, in the parser,
            // whether they form a number.
            int j = i;
            while (j < n && (s[j].isDigit() || s[j] == '.'))
                ++j;
            r.push_back({Tk::Numero, v.mid(i, j - i), QString()});
            i = j;
        } else if (c.isLetter() || c == '_') {
            // A point belongs to the name, so C.CONTACTB is one token; Operando drops the prefix
            // if the full name finds no field.
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == '_' || s[j] == '.'))
                ++j;
            r.push_back({Tk::Ident, v.mid(i, j - i), QString()});
            i = j;
        } else if (c == '[') {
            const int j = s.indexOf(']', i);
            if (j < 0)
                erro(QStringLiteral("colchete sem fim"));
            r.push_back({Tk::Ident, v.mid(i + 1, j - i - 1), QString()});
            i = j + 1;
        } else if (c == '(') {
            r.push_back({Tk::AbreP, v.mid(i, 1), QString()});
            ++i;
        } else if (c == ')') {
            r.push_back({Tk::FechaP, v.mid(i, 1), QString()});
            ++i;
        } else if (c == ',') {
            r.push_back({Tk::Virgula, v.mid(i, 1), QString()});
            ++i;
        } else if (c == '<' || c == '>' || c == '=' || c == '!') {
            // Takes two characters where they form an operator. A lone ! is refused, and !=
            // becomes <> so that parser and evaluator meet one spelling.
            const int inicio = i;
            if (i + 1 < n && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>')))
                ++i;
            ++i;
            const QStringView op = v.mid(inicio, i - inicio);
            if (op == u"!")
                erro(QStringLiteral("operador"));
            if (op == u"!=")
                r.push_back(Proprio(Tk::Op, QStringLiteral("<>")));
            else
                r.push_back({Tk::Op, op, QString()});
        } else if (c == '-' || c == '+') {
            // sign of a number
            int j = i + 1;
            while (j < n && s[j].isSpace())
                ++j;
            // There is no arithmetic: a sign is accepted only before a digit, with spaces allowed
            // between. -5 stays a view with its sign, - 5 gets its own text -5, and +5 keeps just
            // the digits.
            if (j < n && s[j].isDigit()) {
                int k = j;
                while (k < n && (s[k].isDigit() || s[k] == '.'))
                    ++k;
                if (c == '-' && j == i + 1)
                    r.push_back({Tk::Numero, v.mid(i, k - i), QString()});
                else if (c == '-')
                    r.push_back(Proprio(Tk::Numero, QLatin1Char('-') + v.mid(j, k - j).toString()));
                else
                    r.push_back({Tk::Numero, v.mid(j, k - j), QString()});
                i = k;
            } else {
                erro(QStringLiteral("operador '%1'").arg(c));
            }
        } else {
            erro(QStringLiteral("caractere '%1'").arg(c));
        }
    }
    // The end marker lets the parser read the current token, and the one after a word, without a
    // bounds check.
    r.push_back({Tk::Fim, QStringView(), QString()});
    return r;
}

// A number of the expression: whole numbers as such, others as Decimal.
bool LerNumero(QStringView texto, QVariant& valor)
{
    bool ok = false;
    // A whole number beyond the range of qlonglong fails here and is tried as Decimal, like 12.5.
    const qlonglong i = texto.toLongLong(&ok);
    if (ok)
        valor = i;
    else if (auto d = Decimal::Parse(texto))
        valor = QVariant::fromValue(*d);
    else
        return false;
    return true;
}

// Only Ident tokens can be keywords, so the quoted text 'and' stays a literal.
bool Palavra(const Token& t, const char* p)
{
    return t.tipo == Tk::Ident && t.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
}

// SQL-like pattern: % any run, _ one character.
bool Like(const QString& s, int i, const QString& p, int j, Qt::CaseSensitivity cs)
{
    while (j < p.size()) {
        const QChar c = p[j];
        if (c == '%') {
            // A run of % counts as one. The rest of the pattern is then tried from each position
            // onwards: for abcb and a%b, the b at 1 leaves text over, the c at 2 fails and the b
            // at 3 ends the text, so it matches.
            while (j < p.size() && p[j] == '%')
                ++j;
            if (j == p.size())
                return true;
            for (int k = i; k <= s.size(); ++k)
                if (Like(s, k, p, j, cs))
                    return true;
            return false;
        }
        if (i >= s.size())
            return false;
        if (c != '_' && QStringView(s).mid(i, 1).compare(QStringView(p).mid(j, 1), cs) != 0)
            return false;
        ++i;
        ++j;
    }
    // The pattern is used up, so the text must be too; an empty pattern accepts only an empty
    // text.
    return i == s.size();
}

} // namespace

// The text compiled and where its literals are in it (quotes and an attached sign included).
struct TnFiltroDataSet::Tokens
{
    struct Literal
    {
        qsizetype inicio;
        qsizetype tamanho;
        Tk tipo;
        // Not owned: it points into the tree under m_raiz, whose nodes stay in place while their
        // values are replaced.
        No* no;
    };
    // The positions in literais are offsets into this text, so both are replaced together.
    QString fonte;
    // Kept in text order, which lets Reaproveitar walk the old and the new text side by side in
    // one pass.
    std::vector<Literal> literais;
    bool reaproveitavel = true;   // false: some literal is not written as it reads (doubled quotes)
};

// The meaning of filhos depends on tipo: Cmp and Like hold left and right, Entre holds value,
// lower and upper bound, Em holds the value and then the list, and Nao, the null tests, Upper and
// Lower hold one child. op is used by Cmp alone.
struct TnFiltroDataSet::No
{
    enum Tipo { E, Ou, Nao, Cmp, EhNulo, NaoEhNulo, Like, Em, Entre, Campo, Literal, Upper, Lower } tipo;
    QString op;
    const TField* campo = nullptr;
    QVariant valor;                          // literal as written (text or number)
    std::vector<std::unique_ptr<No>> filhos;
    // a literal compared with a field: its stored cell for that field, converted once
    const TField* celulaDe = nullptr;
    // Meaningful only while celulaDe is set, and only for a comparison with that field.
    QVariant celula;
};

namespace {

// Each precedence level is a method that calls the next tighter one: Ou, E, Nao, Comparacao,
// Operando. A = 1 or B = 2 and C = 3 thus reads as A = 1 or (B = 2 and C = 3). Each leaves m_i at
// the first token it did not use. The token list is held by reference and must outlive the parser.
class Parser
{
public:
    Parser(const TnClientDataSet& ds, const std::vector<Token>& t) : m_ds(ds), m_t(t) {}
    using No = TnFiltroDataSet::No;
    // literal nodes of texts and numbers, by their token
    std::vector<std::pair<size_t, No*>> m_literais;

    std::unique_ptr<No> Tudo()
    {
        auto r = Ou();
        // Anything left over, such as the B in A = 1 B, means the text is not a single condition.
        if (m_t[m_i].tipo != Tk::Fim)
            Erro(QStringLiteral("'%1' inesperado").arg(m_t[m_i].texto));
        return r;
    }

private:
    [[noreturn]] void Erro(const QString& m)
    {
        throw Exception(QStringLiteral("Expressão de filtro inválida: %1").arg(m));
    }
    const Token& Atual() const { return m_t[m_i]; }
    std::unique_ptr<No> Novo(No::Tipo t)
    {
        auto n = std::make_unique<No>();
        n->tipo = t;
        return n;
    }
    std::unique_ptr<No> Ou()
    {
        auto e = E();
        // The tree so far becomes the left child, so a or b or c groups as (a or b) or c.
        while (Palavra(Atual(), "or")) {
            ++m_i;
            auto n = Novo(No::Ou);
            n->filhos.push_back(std::move(e));
            n->filhos.push_back(E());
            e = std::move(n);
        }
        return e;
    }
    std::unique_ptr<No> E()
    {
        auto e = Nao();
        while (Palavra(Atual(), "and")) {
            ++m_i;
            auto n = Novo(No::E);
            n->filhos.push_back(std::move(e));
            n->filhos.push_back(Nao());
            e = std::move(n);
        }
        return e;
    }
    std::unique_ptr<No> Nao()
    {
        if (Palavra(Atual(), "not")) {
            ++m_i;
            auto n = Novo(No::Nao);
            // The recursion allows a repeated not, and binds it tighter than and: not A = 1 and B
            // = 2 negates only the first test.
            n->filhos.push_back(Nao());
            return n;
        }
        return Comparacao();
    }
    std::unique_ptr<No> Comparacao()
    {
        auto a = Operando();
        const Token& t = Atual();
        if (t.tipo == Tk::Op) {
            const QString op = t.texto.toString();
            ++m_i;
            // "F = NULL" and "F <> NULL" test for an empty value, as in the callers' filters
            if ((op == QLatin1String("=") || op == QLatin1String("<>")) && Atual().tipo == Tk::Ident && Palavra(Atual(), "null")) {
                ++m_i;
                auto n = Novo(op == QLatin1String("=") ? No::EhNulo : No::NaoEhNulo);
                n->filhos.push_back(std::move(a));
                return n;
            }
            auto n = Novo(No::Cmp);
            n->op = op;
            n->filhos.push_back(std::move(a));
            n->filhos.push_back(Operando());
            return n;
        }
        if (Palavra(t, "is")) {
            ++m_i;
            bool negar = false;
            if (Palavra(Atual(), "not")) {
                negar = true;
                ++m_i;
            }
            if (!Palavra(Atual(), "null"))
                Erro(QStringLiteral("esperado null"));
            ++m_i;
            auto n = Novo(negar ? No::NaoEhNulo : No::EhNulo);
            n->filhos.push_back(std::move(a));
            return n;
        }
        bool negar = false;
        // Looks one token ahead, so that not is taken here only as part of not like, not in or not
        // between.
        if (Palavra(t, "not")
            && (Palavra(m_t[m_i + 1], "like") || Palavra(m_t[m_i + 1], "in") || Palavra(m_t[m_i + 1], "between"))) {
            negar = true;
            ++m_i;
        }
        std::unique_ptr<No> n;
        if (Palavra(Atual(), "between")) {
            ++m_i;
            n = Novo(No::Entre);
            n->filhos.push_back(std::move(a));
            n->filhos.push_back(Operando());
            // This and belongs to between. Operando never consumes one outside parentheses, so in
            // A between 1 and 5 and B = 2 the second and is left for E.
            if (!Palavra(Atual(), "and"))
                Erro(QStringLiteral("esperado and em between"));
            ++m_i;
            n->filhos.push_back(Operando());
        } else if (Palavra(Atual(), "like")) {
            ++m_i;
            n = Novo(No::Like);
            n->filhos.push_back(std::move(a));
            n->filhos.push_back(Operando());
        } else if (Palavra(Atual(), "in")) {
            ++m_i;
            if (Atual().tipo != Tk::AbreP)
                Erro(QStringLiteral("esperado '('"));
            ++m_i;
            n = Novo(No::Em);
            n->filhos.push_back(std::move(a));
            for (;;) {
                // At least one value is required: in () fails because Operando refuses the closing
                // parenthesis.
                n->filhos.push_back(Operando());
                if (Atual().tipo == Tk::Virgula) {
                    ++m_i;
                    continue;
                }
                if (Atual().tipo != Tk::FechaP)
                    Erro(QStringLiteral("esperado ')'"));
                ++m_i;
                break;
            }
        } else {
            return a;
        }
        if (!negar)
            return n;
        // The negated form wraps the positive node. A row whose field is null makes like, in and
        // between false, and so passes their not form.
        auto x = Novo(No::Nao);
        x->filhos.push_back(std::move(n));
        return x;
    }
    std::unique_ptr<No> Operando()
    {
        const Token t = Atual();
        switch (t.tipo) {
        case Tk::AbreP: {
            ++m_i;
            // Parentheses restart at the loosest level, so they can hold a whole condition or a
            // single value.
            auto e = Ou();
            if (Atual().tipo != Tk::FechaP)
                Erro(QStringLiteral("esperado ')'"));
            ++m_i;
            return e;
        }
        case Tk::Texto: {
            auto n = Novo(No::Literal);
            n->valor = t.texto.toString();
            // Recorded before m_i moves on, so the index is this token's own; the constructor uses
            // it to locate the literal in the text.
            m_literais.push_back({m_i, n.get()});
            ++m_i;
            return n;
        }
        case Tk::Numero: {
            auto n = Novo(No::Literal);
            if (!LerNumero(t.texto, n->valor))
                Erro(QStringLiteral("número '%1'").arg(t.texto));
            m_literais.push_back({m_i, n.get()});
            ++m_i;
            return n;
        }
        case Tk::Ident: {
            ++m_i;
            if (Palavra(t, "null")) {
                // null keeps an invalid valor and is not entered in m_literais, so Reaproveitar
                // treats it as fixed text.
                auto n = Novo(No::Literal);
                return n;
            }
            // Without an opening parenthesis after it, upper or lower is looked up as a field
            // name.
            if ((Palavra(t, "upper") || Palavra(t, "lower")) && Atual().tipo == Tk::AbreP) {
                ++m_i;
                auto n = Novo(Palavra(t, "upper") ? No::Upper : No::Lower);
                n->filhos.push_back(Ou());
                if (Atual().tipo != Tk::FechaP)
                    Erro(QStringLiteral("esperado ')'"));
                ++m_i;
                return n;
            }
            QString nome = t.texto.toString();
            const int ponto = nome.lastIndexOf('.');
            const TField* f = m_ds.FindField(nome);
            // The full name has priority; only when it is unknown is the part after the last point
            // tried, so C.CONTACTB can find CONTACTB.
            if (!f && ponto >= 0)
                f = m_ds.FindField(nome.mid(ponto + 1));
            if (!f)
                Erro(QStringLiteral("campo '%1' não encontrado").arg(nome));
            auto n = Novo(No::Campo);
            n->campo = f;
            return n;
        }
        default:
            Erro(QStringLiteral("'%1' inesperado").arg(t.texto));
        }
    }

    const TnClientDataSet& m_ds;
    const std::vector<Token>& m_t;
    size_t m_i = 0;
};

// A value during evaluation: the stored cell of a field, or a literal.
struct Val
{
    QVariant v;
    const TField* campo = nullptr;
    // Lets Comparar reach the cell already converted for this literal.
    const TnFiltroDataSet::No* literal = nullptr;
};

// Literals compared with a field are converted to its cells once, not on every row (one that
// does not convert is left to the evaluation, which raises as before).
void ConverterLiterais(TnFiltroDataSet::No& n)
{
    using No = TnFiltroDataSet::No;
    for (auto& f : n.filhos)
        ConverterLiterais(*f);
    if ((n.tipo != No::Cmp && n.tipo != No::Entre && n.tipo != No::Em) || n.filhos.size() < 2)
        return;
    // Picks the field by the rule Comparar uses, left side first, because a converted cell is used
    // only when celulaDe is that very field. For between and in, only a field in first place
    // counts.
    const No& a = *n.filhos[0];
    const TField* campo = a.tipo == No::Campo ? a.campo : nullptr;
    if (!campo && n.tipo == No::Cmp && n.filhos[1]->tipo == No::Campo)
        campo = n.filhos[1]->campo;
    if (!campo)
        return;
    for (auto& f : n.filhos) {
        if (f->tipo != No::Literal || !f->valor.isValid())
            continue;
        try {
            // celulaDe is set after the conversion, so when Armazenar raises it stays null and the
            // literal does not pass for converted.
            f->celula = campo->Armazenar(f->valor);
            f->celulaDe = campo;
        } catch (...) {
        }
    }
}

// Whether `n` is a conjunction of "stored field = literal" (the literal converted); collects them.
template <typename Igualdade>
bool ColetarIgualdades(TnFiltroDataSet::No& n, std::vector<Igualdade>& r)
{
    using No = TnFiltroDataSet::No;
    // Stops at the first part that does not fit and may leave earlier ones in r, so the caller
    // must discard r on false.
    if (n.tipo == No::E)
        return ColetarIgualdades(*n.filhos[0], r) && ColetarIgualdades(*n.filhos[1], r);
    if (n.tipo != No::Cmp || n.op != QLatin1String("="))
        return false;
    No* campo = n.filhos[0].get();
    No* literal = n.filhos[1].get();
    // Lets 5 = F be taken like F = 5.
    if (campo->tipo != No::Campo)
        std::swap(campo, literal);
    // Only stored fields qualify, since the quick check reads cells by column. A literal that did
    // not convert, or gave a null cell, is left to the tree.
    if (campo->tipo != No::Campo || literal->tipo != No::Literal || campo->campo->FieldKind() != fkData
        || literal->celulaDe != campo->campo || !literal->celula.isValid())
        return false;
    r.push_back({campo->campo->Coluna(), int(campo->campo->DataType()), literal->celula, campo->campo, literal});
    return true;
}

} // namespace

TnFiltroDataSet::TnFiltroDataSet(const TnClientDataSet& ds, const QString& expressao, bool ci)
    : m_ds(ds), m_ci(ci)
{
    auto tokens = std::make_unique<Tokens>();
    tokens->fonte = expressao;
    // The tokens must view tokens->fonte, because the offsets below are measured from that buffer.
    const std::vector<Token> lista = Tokenizar(tokens->fonte);
    Parser p(ds, lista);
    m_raiz = p.Tudo();
    for (const auto& [i, no] : p.m_literais) {
        const Token& t = lista[i];
        // A token with its own text has no place in fonte to measure, so one such literal rules
        // out reuse of the whole filter.
        if (!t.proprio.isNull()) {
            tokens->reaproveitavel = false;
            break;
        }
        const qsizetype inicio = t.texto.data() - tokens->fonte.constData();
        // The span takes in the quotes: in A = 'xy' the view starts at 5 with length 2, and the
        // span starts at 4 with length 4.
        if (t.tipo == Tk::Texto)
            tokens->literais.push_back({inicio - 1, t.texto.size() + 2, t.tipo, no});
        else
            tokens->literais.push_back({inicio, t.texto.size(), t.tipo, no});
    }
    m_tokens = std::move(tokens);
    Compilar();
}

void TnFiltroDataSet::Compilar()
{
    // Conversion comes first because ColetarIgualdades accepts only literals already converted.
    ConverterLiterais(*m_raiz);
    m_igualdades.clear();
    m_soIgualdades = ColetarIgualdades(*m_raiz, m_igualdades);
    if (!m_soIgualdades)
        m_igualdades.clear();
    // wide whole numbers (keys) first: they tell rows apart soonest
    std::stable_sort(m_igualdades.begin(), m_igualdades.end(), [](const Igualdade& a, const Igualdade& b) {
        // True only when a is ftLargeint and b is not; the stable sort keeps the others in text
        // order.
        return (a.tipo == ftLargeint) > (b.tipo == ftLargeint);
    });
}

// Walks both texts with i in the old and j in the new. From ID = 5 and N = 'A' to ID = 12 and N =
// 'BC', the five characters before 5 match, 12 is read up to 7, the nine characters before the
// quoted text match from there, and 'BC' takes the span at 16 with length 4. On false the caller
// has to compile the new text afresh.
bool TnFiltroDataSet::Reaproveitar(const QString& expressao, bool caseInsensitive)
{
    if (caseInsensitive != m_ci || !m_tokens->reaproveitavel)
        return false;
    // Outside its literals the new text must be the compiled one to the character; each literal
    // must read as one of the same kind (a number, or a quoted text without doubled quotes).
    const QStringView antigo(m_tokens->fonte), novo(expressao);
    auto& literais = m_tokens->literais;
    // New positions and values are gathered apart and stored only once the whole text has matched,
    // so a false return leaves the compiled filter as it was.
    std::vector<std::pair<qsizetype, qsizetype>> posicoes(literais.size());
    std::vector<QVariant> valores(literais.size());
    qsizetype i = 0, j = 0;
    for (size_t k = 0; k < literais.size(); ++k) {
        const auto& l = literais[k];
        // Length of the fixed text between the previous literal and this one; it must match
        // exactly, so even And for and prevents reuse.
        const qsizetype fixo = l.inicio - i;
        if (novo.size() - j < fixo || novo.mid(j, fixo) != antigo.mid(i, fixo))
            return false;
        j += fixo;
        i = l.inicio + l.tamanho;
        qsizetype fim = j;
        if (l.tipo == Tk::Numero) {
            // a sign right after another is no number of the grammar
            if (fim < novo.size() && novo[fim] == u'-') {
                if (fim > 0 && (novo[fim - 1] == u'-' || novo[fim - 1] == u'+'))
                    return false;
                ++fim;
            }
            const qsizetype digitos = fim;
            while (fim < novo.size() && (novo[fim].isDigit() || novo[fim] == u'.'))
                ++fim;
            // The number must start with a digit after its sign, so .5 is refused here although
            // Tokenizar accepts it.
            if (fim == digitos || !novo[digitos].isDigit() || !LerNumero(novo.mid(j, fim - j), valores[k]))
                return false;
        } else {
            // The opening quote must be the same character as before, ' or ".
            if (fim >= novo.size() || novo[fim] != antigo[l.inicio])
                return false;
            const QChar aspa = novo[fim];
            const qsizetype fecha = novo.indexOf(aspa, fim + 1);
            // A second quote right after the closing one would be a doubled quote, which this
            // reading does not undo.
            if (fecha < 0 || (fecha + 1 < novo.size() && novo[fecha + 1] == aspa))
                return false;
            fim = fecha + 1;
            valores[k] = novo.mid(j + 1, fecha - j - 1).toString();
        }
        posicoes[k] = {j, fim - j};
        j = fim;
    }
    // Compares the text after the last literal; for a filter without literals this compares the
    // whole text.
    if (novo.mid(j) != antigo.mid(i))
        return false;
    for (size_t k = 0; k < literais.size(); ++k) {
        literais[k].inicio = posicoes[k].first;
        literais[k].tamanho = posicoes[k].second;
        TnFiltroDataSet::No* no = literais[k].no;
        no->valor = std::move(valores[k]);
        // The old cell belongs to the old value. Clearing celulaDe keeps it from being used if the
        // new value does not convert.
        no->celulaDe = nullptr;
        no->celula = QVariant();
    }
    m_tokens->fonte = expressao;
    // A pure conjunction keeps its list and order and only gets new cells. If one of them fails,
    // or the filter was of another kind, Compilar rebuilds everything from the tree, which also
    // undoes a half-finished update.
    if (!m_soIgualdades || !AtualizarIgualdades())
        Compilar();
    return true;
}

bool TnFiltroDataSet::AtualizarIgualdades()
{
    for (Igualdade& i : m_igualdades) {
        QVariant celula;
        try {
            celula = i.campo->Armazenar(i.literal->valor);
        } catch (...) {
            return false;
        }
        if (!celula.isValid())
            return false;
        // The cell goes to the node as well as to the list, so the tree stays usable with the same
        // value.
        i.literal->celula = celula;
        i.literal->celulaDe = i.campo;
        i.celula = std::move(celula);
    }
    return true;
}

bool TnFiltroDataSet::AceitaIgualdades(const std::vector<QVariant>& linha) const
{
    for (const Igualdade& i : m_igualdades) {
        const QVariant& c = linha[size_t(i.coluna)];
        // A null cell equals nothing, so it rejects the row at once; an equal cell moves on to the
        // next test.
        if (!c.isValid() || nhdata::CompararCelulas(c, i.celula, TFieldType(i.tipo), m_ci) != 0)
            return false;
    }
    return true;
}

// Defined where No and Tokens are complete types, which a std::unique_ptr needs in order to delete
// them.
TnFiltroDataSet::~TnFiltroDataSet() = default;

namespace {

// Evaluates the tree for one row. Valor gives a node as an operand and Logico gives it as a
// condition; each calls the other where the grammar lets conditions and values mix. It holds
// references only, so dataset and row must outlive it.
struct Avaliador
{
    const TnClientDataSet& ds;
    const std::vector<QVariant>& linha;
    bool ci;
    using No = TnFiltroDataSet::No;

    Val Valor(const No& n) const
    {
        switch (n.tipo) {
        case No::Campo: {
            Val r;
            r.campo = n.campo;
            // Stored fields are read from the row passed in, others through the field itself, and
            // then brought to the same stored form so that Comparar can treat both alike.
            if (n.campo->FieldKind() == fkData)
                r.v = linha[size_t(n.campo->Coluna())];
            else
                r.v = TnClientDataSet::ArmazenarCarregado(*n.campo, n.campo->Value());
            return r;
        }
        case No::Literal:
            return {n.valor, nullptr, &n};
        case No::Upper:
        case No::Lower: {
            Val x = Valor(*n.filhos[0]);
            QString s = x.campo ? ds.ValorDaCelula(*x.campo, x.v).toString() : x.v.toString();
            // The result carries no field, so upper(F) = 'ABC' is compared as plain text unless
            // the other side is a field.
            return {n.tipo == No::Upper ? s.toUpper() : s.toLower(), nullptr};
        }
        default:
            // The remaining kinds are conditions. Logico handles each of them itself, so the two
            // methods cannot call each other endlessly on one node.
            return {Logico(n), nullptr};
        }
    }
    // Both sides as cells of one type: the field's, when one side is a field.
    int Comparar(const Val& a, const Val& b, bool ci, bool& nulo) const
    {
        nulo = false;
        const TField* f = a.campo ? a.campo : b.campo;
        if (f) {
            auto celula = [&](const Val& x) {
                // A cell of the same type and scale is already in the form of f and needs no
                // conversion.
                if (x.campo && x.campo->DataType() == f->DataType() && x.campo->Scale() == f->Scale())
                    return x.v;
                if (x.literal && x.literal->celulaDe == f)
                    return x.literal->celula;
                // Anything else goes back to a plain value and is stored anew as f would store it,
                // on every row.
                const QVariant bruto = x.campo ? ds.ValorDaCelula(*x.campo, x.v) : x.v;
                return f->Armazenar(bruto);
            };
            const QVariant x = celula(a);
            const QVariant y = celula(b);
            if (!x.isValid() || !y.isValid()) {
                // The 0 returned with nulo set does not mean equal; callers must check nulo before
                // using the result.
                nulo = true;
                return 0;
            }
            return nhdata::CompararCelulas(x, y, f->DataType(), ci);
        }
        if (!a.v.isValid() || !b.v.isValid()) {
            nulo = true;
            return 0;
        }
        // Whatever is not text counts as a number. With text on either side both are compared as
        // text: 9 < 10 is true, but '9' < 10 is false because "9" sorts after "10".
        const bool numA = a.v.typeId() != QMetaType::QString;
        const bool numB = b.v.typeId() != QMetaType::QString;
        if (numA && numB) {
            const Decimal x = Decimal::FromVariant(a.v), y = Decimal::FromVariant(b.v);
            return x < y ? -1 : (x == y ? 0 : 1);
        }
        return QString::compare(a.v.toString(), b.v.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }

    bool Logico(const No& n) const
    {
        switch (n.tipo) {
        case No::E:
            return Logico(*n.filhos[0]) && Logico(*n.filhos[1]);
        case No::Ou:
            return Logico(*n.filhos[0]) || Logico(*n.filhos[1]);
        // Logic here has two values, with no unknown as in SQL: for a null F, F = 'X' is false, so
        // not F = 'X' is true.
        case No::Nao:
            return !Logico(*n.filhos[0]);
        case No::EhNulo:
        case No::NaoEhNulo: {
            const Val x = Valor(*n.filhos[0]);
            // An empty text counts as null too, so is null accepts both.
            const bool nulo = !x.v.isValid() || (x.v.typeId() == QMetaType::QString && x.v.toString().isEmpty());
            return n.tipo == No::EhNulo ? nulo : !nulo;
        }
        case No::Cmp: {
            bool nulo = false;
            const int c = Comparar(Valor(*n.filhos[0]), Valor(*n.filhos[1]), ci, nulo);
            // A null side fails every operator, <> included: F <> 'X' rejects a row where F is
            // null.
            if (nulo)
                return false;
            if (n.op == "=")
                return c == 0;
            if (n.op == "<>")
                return c != 0;
            if (n.op == "<")
                return c < 0;
            if (n.op == ">")
                return c > 0;
            if (n.op == "<=")
                return c <= 0;
            return c >= 0;
        }
        case No::Like: {
            const Val a = Valor(*n.filhos[0]);
            const Val b = Valor(*n.filhos[1]);
            if (!a.v.isValid() || !b.v.isValid())
                return false;
            // Fields are matched by the text of their value, not by the stored cell, so like also
            // works on fields that are not text.
            const QString s = a.campo ? ds.ValorDaCelula(*a.campo, a.v).toString() : a.v.toString();
            const QString p = b.campo ? ds.ValorDaCelula(*b.campo, b.v).toString() : b.v.toString();
            return Like(s, 0, p, 0, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        case No::Entre: {
            const Val a = Valor(*n.filhos[0]);
            bool nulo1 = false, nulo2 = false;
            const int c1 = Comparar(a, Valor(*n.filhos[1]), ci, nulo1);
            const int c2 = Comparar(a, Valor(*n.filhos[2]), ci, nulo2);
            // Both bounds are included: between 1 and 5 accepts 1 and 5, while between 5 and 1
            // accepts nothing.
            return !nulo1 && !nulo2 && c1 >= 0 && c2 <= 0;
        }
        case No::Em: {
            const Val a = Valor(*n.filhos[0]);
            for (size_t i = 1; i < n.filhos.size(); ++i) {
                bool nulo = false;
                // nulo must be checked as well, since a null in the list or in the field also
                // yields 0 and would pass for a match.
                if (Comparar(a, Valor(*n.filhos[i]), ci, nulo) == 0 && !nulo)
                    return true;
            }
            return false;
        }
        case No::Campo: {
            const Val x = Valor(n);
            // A field standing alone is a condition on its boolean value, and null counts as
            // false.
            return x.v.isValid() && ds.ValorDaCelula(*x.campo, x.v).toBool();
        }
        case No::Literal:
            return n.valor.toBool();
        default:
            // Reached by Upper and Lower, whose text cannot stand as a condition.
            throw Exception(QStringLiteral("Expressão de filtro inválida: valor onde se espera condição"));
        }
    }
};

} // namespace

bool TnFiltroDataSet::Aceita(quint32 id) const
{
    // The list needs only stored cells of the row, so the evaluation marks in the dataset are left
    // alone.
    if (m_soIgualdades)
        return AceitaIgualdades(m_ds.m_dados->regs[id].v);
    struct Volta
    {
        const TnClientDataSet& ds;
        qint64 id;
        const std::vector<QVariant>* linha;
        // Puts the previous marks back on every exit, an exception included, so an evaluation
        // nested in another returns the dataset to the outer row.
        ~Volta()
        {
            ds.m_idAval = id;
            ds.m_linhaAval = linha;
        }
    } volta{m_ds, m_ds.m_idAval, m_ds.m_linhaAval};
    m_ds.m_idAval = id;
    // Cleared because the row is named by id here and not by a separate vector of cells.
    m_ds.m_linhaAval = nullptr;
    return AceitaLinha(m_ds.m_dados->regs[id].v);
}

bool TnFiltroDataSet::AceitaLinha(const std::vector<QVariant>& linha) const
{
    if (m_soIgualdades)
        return AceitaIgualdades(linha);
    // Leaves m_idAval and m_linhaAval as the caller set them; only Aceita changes them.
    return Avaliador{m_ds, linha, m_ci}.Logico(*m_raiz);
}
