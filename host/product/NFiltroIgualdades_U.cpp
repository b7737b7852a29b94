// Strict reader of a lookup's filter text: equalities joined by "and", read into bound values.
#include "host/product/NFiltroIgualdades_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"

namespace Nutilproduto {

namespace {

class LeitorFiltro
{
public:
    LeitorFiltro(const QString& texto, const QString& mensagem) : m_t(texto), m_msg(mensagem) {}

    QList<TnIgualdade> Ler(const QStringList& numericos, const QStringList& textos)
    {
        QList<TnIgualdade> pares;
        PularBrancos();
        if (Fim())
            return pares;
        for (;;) {
            TnIgualdade par;
            par.campo = Nome();
            PularBrancos();
            Esperar(QLatin1Char('='));
            PularBrancos();
            bool citado = false;
            const QString valor = Valor(citado);
            par.valor = Converter(par.campo, valor, citado, numericos, textos);
            for (const TnIgualdade& p : pares)
                if (p.campo == par.campo)
                    Falhar();
            pares << par;
            const bool branco = PularBrancos();
            if (Fim())
                return pares;
            // "and" between pairs, case aside, with blanks around it (a quoted value may touch it)
            if (!(branco || citado) || !PalavraAnd())
                Falhar();
            if (!PularBrancos())
                Falhar();
        }
    }

private:
    [[noreturn]] void Falhar() const { throw Exception(Format(m_msg, {m_t})); }
    bool Fim() const { return m_i >= m_t.size(); }
    QChar Atual() const { return m_t.at(m_i); }
    bool PularBrancos()
    {
        const int inicio = m_i;
        while (!Fim() && Atual().isSpace())
            ++m_i;
        return m_i > inicio;
    }
    void Esperar(QChar c)
    {
        if (Fim() || Atual() != c)
            Falhar();
        ++m_i;
    }
    static bool Letra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
    static bool Digito(QChar c) { return c >= u'0' && c <= u'9'; }
    QString Identificador()
    {
        const int inicio = m_i;
        if (Fim() || !Letra(Atual()))
            Falhar();
        while (!Fim() && (Letra(Atual()) || Digito(Atual())))
            ++m_i;
        return m_t.mid(inicio, m_i - inicio);
    }
    // NAME or QUALIFIER.NAME; the name in upper case
    QString Nome()
    {
        QString nome = Identificador();
        if (!Fim() && Atual() == u'.') {
            ++m_i;
            nome = Identificador();
        }
        return nome.toUpper();
    }
    QString Valor(bool& citado)
    {
        if (Fim())
            Falhar();
        if (Atual() == u'\'') {
            citado = true;
            ++m_i;
            QString v;
            for (;;) {
                if (Fim())
                    Falhar();
                const QChar c = Atual();
                ++m_i;
                if (c != u'\'') {
                    v += c;
                    continue;
                }
                if (!Fim() && Atual() == u'\'') {
                    v += c;
                    ++m_i;
                    continue;
                }
                return v;
            }
        }
        const int inicio = m_i;
        if (Atual() == u'-')
            ++m_i;
        while (!Fim() && Digito(Atual()))
            ++m_i;
        const QString v = m_t.mid(inicio, m_i - inicio);
        if (v.isEmpty() || v == QLatin1String("-") || (!Fim() && !Atual().isSpace()))
            Falhar();
        return v;
    }
    bool PalavraAnd()
    {
        if (m_t.mid(m_i, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            return false;
        m_i += 3;
        return true;
    }
    QVariant Converter(const QString& campo, const QString& valor, bool citado, const QStringList& numericos,
                       const QStringList& textos) const
    {
        if (numericos.contains(campo, Qt::CaseInsensitive)) {
            bool ok = false;
            const qint64 n = valor.trimmed().toLongLong(&ok);
            if (!ok)
                Falhar();
            return n;
        }
        if (textos.contains(campo, Qt::CaseInsensitive))
            return valor;
        Falhar();
    }

    const QString m_t;
    const QString m_msg;
    int m_i = 0;
};

} // namespace

QString MsgFiltroInvalido()
{
    return QStringLiteral("Filtro inválido para a consulta: \"%s\". Use CAMPO = valor unidos por and.");
}

QList<TnIgualdade> LerFiltroIgualdades(const QString& filtro, const QStringList& camposNumericos,
                                       const QStringList& camposTexto, const QString& mensagemErro)
{
    return LeitorFiltro(filtro, mensagemErro.isEmpty() ? MsgFiltroInvalido() : mensagemErro)
        .Ler(camposNumericos, camposTexto);
}

} // namespace Nutilproduto
