// Formula evaluator of the statement plans: recursive descent over the formula text.
#include "NDMRegraBaseCalculo_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

#include <vector>

EnFormula::EnFormula(int posicao, const QString& texto)
    : Exception(QStringLiteral("Posição %1: %2").arg(posicao).arg(texto)), m_posicao(posicao)
{
}

namespace {
const char* const kColunas[] = {"SALDOANTERIOR", "MOVIMENTO", "DEBITO", "CREDITO", "SALDOATUAL"};
}

class AvaliadorFormula
{
public:
    AvaliadorFormula(const TnDMRegraBaseCalculo& regra, const QString& texto) : m_regra(regra), m_t(texto) {}

    Decimal Avaliar()
    {
        Pular();
        if (m_i >= m_t.size())
            throw EnFormula(1, QStringLiteral("fórmula vazia."));
        Decimal v = Expressao();
        Pular();
        if (m_i < m_t.size()) {
            if (m_t[m_i] == u')')
                throw EnFormula(Pos(), QStringLiteral("\"(\" sem par para este \")\"."));
            throw EnFormula(Pos(), QStringLiteral("caractere inesperado \"%1\".").arg(m_t[m_i]));
        }
        return v;
    }

private:
    int Pos() const { return int(m_i) + 1; }
    void Pular()
    {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
    }
    bool Ver(QChar c)
    {
        Pular();
        return m_i < m_t.size() && m_t[m_i] == c;
    }
    template <typename F>
    Decimal Operacao(int pos, F f)
    {
        try {
            return f();
        } catch (const EnFormula&) {
            throw;
        } catch (const Exception& e) {
            throw EnFormula(pos, e.Message());
        }
    }

    Decimal Expressao()
    {
        Decimal v = Termo();
        while (Ver(u'+') || Ver(u'-')) {
            const QChar op = m_t[m_i];
            const int pos = Pos();
            ++m_i;
            const Decimal d = Termo();
            v = Operacao(pos, [&] { return op == u'+' ? v + d : v - d; });
        }
        return v;
    }

    Decimal Termo()
    {
        Decimal v = Fator();
        while (Ver(u'*') || Ver(u'/')) {
            const QChar op = m_t[m_i];
            const int pos = Pos();
            ++m_i;
            const Decimal d = Fator();
            if (op == u'/' && d.IsZero())
                throw EnFormula(pos, QStringLiteral("divisão por zero."));
            v = Operacao(pos, [&] { return op == u'*' ? v * d : Decimal::Div(v, d); });
        }
        return v;
    }

    Decimal Fator()
    {
        if (Ver(u'-')) {
            ++m_i;
            return -Fator();
        }
        if (Ver(u'+')) {
            ++m_i;
            return Fator();
        }
        return Primario();
    }

    Decimal Primario()
    {
        Pular();
        if (m_i >= m_t.size())
            throw EnFormula(Pos(), QStringLiteral("operando esperado."));
        const QChar c = m_t[m_i];
        if (c.isDigit())
            return Numero();
        if (c == u'(') {
            ++m_i;
            const Decimal v = Expressao();
            Fechar(u')');
            return v;
        }
        if (c == u'[')
            return Referencia();
        if (c.isLetter() || c == u'_')
            return Funcao();
        if (QStringLiteral("+-*/);,").contains(c))
            throw EnFormula(Pos(), QStringLiteral("operando esperado."));
        throw EnFormula(Pos(), QStringLiteral("caractere inesperado \"%1\".").arg(c));
    }

    void Fechar(QChar c)
    {
        if (!Ver(c))
            throw EnFormula(Pos(), QStringLiteral("\"%1\" esperado.").arg(c));
        ++m_i;
    }

    Decimal Numero()
    {
        const qsizetype ini = m_i;
        while (m_i < m_t.size() && m_t[m_i].isDigit())
            ++m_i;
        if (m_i + 1 < m_t.size() && (m_t[m_i] == u',' || m_t[m_i] == u'.') && m_t[m_i + 1].isDigit()) {
            ++m_i;
            while (m_i < m_t.size() && m_t[m_i].isDigit())
                ++m_i;
        }
        QString texto = m_t.mid(ini, m_i - ini);
        texto.replace(u',', u'.');
        const auto v = Decimal::Parse(texto);
        if (!v)
            throw EnFormula(int(ini) + 1, QStringLiteral("número inválido \"%1\".").arg(texto));
        return *v;
    }

    Decimal Referencia()
    {
        const int pos = Pos();
        ++m_i;
        Pular();
        const qsizetype ini = m_i;
        while (m_i < m_t.size() && (m_t[m_i].isDigit() || m_t[m_i] == u'.'))
            ++m_i;
        const QString conta = m_t.mid(ini, m_i - ini);
        if (conta.isEmpty() || conta.startsWith(u'.') || conta.endsWith(u'.') || conta.contains(QStringLiteral("..")))
            throw EnFormula(int(ini) + 1, QStringLiteral("conta inválida na referência."));
        int tipo = 5;
        if (Ver(u':')) {
            ++m_i;
            Pular();
            const int posTipo = Pos();
            if (m_i >= m_t.size() || !m_t[m_i].isDigit() || m_t[m_i] < u'1' || m_t[m_i] > u'5'
                || (m_i + 1 < m_t.size() && m_t[m_i + 1].isDigit()))
                throw EnFormula(posTipo, QStringLiteral("tipo de saldo inválido na referência (1 a 5)."));
            tipo = m_t[m_i].digitValue();
            ++m_i;
        }
        Fechar(u']');
        return Operacao(pos, [&] { return m_regra.SaldoReferencia(conta, tipo); });
    }

    Decimal Funcao()
    {
        const int pos = Pos();
        const qsizetype ini = m_i;
        while (m_i < m_t.size() && (m_t[m_i].isLetterOrNumber() || m_t[m_i] == u'_'))
            ++m_i;
        const QString nome = m_t.mid(ini, m_i - ini).toUpper();
        const bool conhecida = m_regra.m_dreDoar
            && (nome == u"ABS" || nome == u"ARRED" || nome == u"MAX" || nome == u"MIN");
        if (!conhecida)
            throw EnFormula(pos, QStringLiteral("nome desconhecido \"%1\".").arg(m_t.mid(ini, m_i - ini)));
        if (!Ver(u'('))
            throw EnFormula(Pos(), QStringLiteral("\"(\" esperado após %1.").arg(nome));
        ++m_i;
        std::vector<Decimal> args;
        if (!Ver(u')')) {
            args.push_back(Expressao());
            while (Ver(u';')) {
                ++m_i;
                args.push_back(Expressao());
            }
        }
        Fechar(u')');
        return Aplicar(pos, nome, args);
    }

    Decimal Aplicar(int pos, const QString& nome, const std::vector<Decimal>& a)
    {
        auto exigir = [&](size_t n) {
            if (a.size() != n)
                throw EnFormula(pos, QStringLiteral("a função %1 espera %2 argumento(s).").arg(nome).arg(n));
        };
        if (nome == u"ABS") {
            exigir(1);
            return a[0].Abs();
        }
        if (nome == u"ARRED") {
            exigir(2);
            const Decimal casas = a[1];
            if (casas != casas.Trunc(0) || casas < Decimal(0) || casas > Decimal(Decimal::Escala))
                throw EnFormula(pos, QStringLiteral("a função ARRED espera de 0 a 8 casas."));
            return a[0].Round(int(casas.ToInt64()));
        }
        if (a.empty())
            throw EnFormula(pos, QStringLiteral("a função %1 espera ao menos um argumento.").arg(nome));
        Decimal r = a[0];
        for (const Decimal& v : a)
            if (nome == u"MAX" ? v > r : v < r)
                r = v;
        return r;
    }

    const TnDMRegraBaseCalculo& m_regra;
    const QString& m_t;
    qsizetype m_i = 0;
};

Decimal TnDMRegraBaseCalculo::ExecutarFormulaDreDoar(const QString& formula) const
{
    AvaliadorFormula avaliador(*this, formula);
    return avaliador.Avaliar();
}

Decimal TnDMRegraBaseCalculo::SaldoReferencia(const QString& conta, int tipo) const
{
    if (!m_cdsPlano || !m_cdsPlano->Active())
        return Decimal();
    const bool porClassif = conta.contains(u'.');
    const QVariant chave = porClassif ? QVariant(conta) : QVariant(conta.toDouble());
    // the balance engine names the account CONTACTB, the consolidated plan balances CODIGOCONTA
    const QString colunaConta = m_cdsPlano->FindField(QStringLiteral("CONTACTB")) ? QStringLiteral("CONTACTB")
                                                                                 : QStringLiteral("CODIGOCONTA");
    const QVariant v = m_cdsPlano->Lookup(porClassif ? QStringLiteral("CLASSIFCONTA") : colunaConta, chave,
                                          QLatin1String(kColunas[tipo - 1]));
    return Decimal::FromVariant(v);
}
