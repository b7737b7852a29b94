// Filter expressions of a dataset: "A = 1 and (B <> 'x' or C is null)", with like,
// in, between, not, parentheses, quoted texts (doubled quotes), numbers and dates;
// "C = NULL" and "C <> NULL" test for an empty cell like "is null" and "is not null".
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TnClientDataSet;
class TField;

class TnFiltroDataSet
{
public:
    // Compiles the expression for the fields of `ds`; throws Exception on a syntax error
    // or an unknown field.
    TnFiltroDataSet(const TnClientDataSet& ds, const QString& expressao, bool caseInsensitive);
    ~TnFiltroDataSet();
    // Whether the row of id `id` satisfies the expression.
    bool Aceita(quint32 id) const;
    // Same on an explicit row of stored cells.
    bool AceitaLinha(const std::vector<QVariant>& linha) const;
    // Only equalities of stored fields with literals: AceitaLinha reads nothing but the row.
    bool SoIgualdades() const { return m_soIgualdades; }
    // Takes `expressao` when it differs from the compiled one only in its literals (the same
    // fields, operators and places); false leaves this filter as it was.
    bool Reaproveitar(const QString& expressao, bool caseInsensitive);

    struct No;
    struct Tokens;

private:
    // "A = 1 and B = 'x'" on stored fields: the row's cells are compared straight
    struct Igualdade
    {
        int coluna;
        int tipo;
        QVariant celula;
        const TField* campo;
        No* literal;
    };
    bool AceitaIgualdades(const std::vector<QVariant>& linha) const;
    void Compilar();
    // The equalities' cells for new literal values; false when one does not convert.
    bool AtualizarIgualdades();

    const TnClientDataSet& m_ds;
    std::unique_ptr<No> m_raiz;
    std::unique_ptr<Tokens> m_tokens;
    bool m_ci;
    bool m_soIgualdades = false;
    std::vector<Igualdade> m_igualdades;
};
