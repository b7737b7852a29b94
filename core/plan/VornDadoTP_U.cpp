// One account-bound table of the plan swap and its distinct accounts per column.
#include "core/plan/VornDadoTP_U.h"

#include <algorithm>

// Holds one table's description plus, for each account column, a cache slot that stays null until
// SetSumario fills it and that LimparSumario empties again. Slots pair with Campos by index, so
// the two must keep the same size.
TnDadoTP::TnDadoTP(const QString& ATabela, const QString& ACampos, const QString& ACamposChavePrimaria,
                   const QString& ACampoEstab, const QString& ACampoAutoInc, TOnGetWhere AOnGetWhere,
                   TOnKeyVialation AOnKeyVialation)
    : Tabela(ATabela),
      CampoEstab(ACampoEstab),
      CampoAutoInc(ACampoAutoInc),
      CamposChavePrimaria(ACamposChavePrimaria),
      OnGetWhere(std::move(AOnGetWhere)),
      OnKeyVialation(std::move(AOnKeyVialation))
{
    for (const QString& c : ACampos.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        Campos << c.trimmed();
    m_sumario.resize(size_t(Campos.size()));
}

TnDadoTP::~TnDadoTP() { LimparSumario(); }

void TnDadoTP::SetSumario(int i, TnSumarioConta valores)
{
    // Sorting comes first because unique drops only adjacent repeats, and SumarioContem's binary
    // search needs ascending order: 7, 3, 7 is stored as 3, 7.
    std::sort(valores.begin(), valores.end());
    valores.erase(std::unique(valores.begin(), valores.end()), valores.end());
    m_sumario.at(size_t(i)) = std::make_unique<TnSumarioConta>(std::move(valores));
}

void TnDadoTP::LimparSumario()
{
    for (auto& s : m_sumario)
        s.reset();
}

bool TnDadoTP::SumarioContem(int i, qint64 conta) const
{
    const TnSumarioConta* s = Sumario(i);
    return s && std::binary_search(s->begin(), s->end(), conta);
}
