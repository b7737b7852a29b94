// Two-level ledger assembly: lines grouped under an outer group and an inner group (cost centre
// then account, account then cost centre, account then activity...), each group opened by its
// header and its balance before the period and closed by its final balance, with a running
// balance per level that every line moves by its side and the group's nature.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NLinhaCarregada_U.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// Selection helpers of the ledgers built on this assembly.
namespace Vornrazaodoisniveis {
// A synthetic selection that covers no analytic code (account, cost centre): matches nothing.
inline constexpr const char* kNenhum = "<nenhum>";
// " and <coluna> …" for a selection (bound values; "" when empty), or " and 1 = 0" for kNenhum.
QString Inclusao(const QString& coluna, const QString& selecao, QVariantMap& params);
// A date parameter's value, null when not given.
QVariant Data(const QDate& d);
} // namespace Vornrazaodoisniveis

// A row of a ledger's result being built (appended with AdicionarLinhaCarregada).
using LinhaRazao = TnLinhaCarregada;

struct TnEstilo;

// Row kinds of a two-level ledger's result (its Ordem field); the lines have none.
enum TnOrdemRazao { oCabecalhoExterno = 1, oCabecalhoInterno = 2, oSaldoAnterior = 3, oSeparador = 4, oSaldoAtual = 5 };

// One group of one level.
struct TnGrupoRazao
{
    QString chave;        // compared as text
    QString rotulo;       // "code - classification   description"
    int natureza = 1;     // 1 debit, -1 credit
    Decimal saldo;        // running balance (starts at the balance before the period)
    QDate ultimaData;     // date of the group's last line
};

class TVornRazaoDoisNiveis
{
public:
    // What the assembly writes at group boundaries; the ledger turns each into its row.
    class ISaida
    {
    public:
        virtual ~ISaida() = default;
        // nivel 1 outer, 2 inner.
        virtual void Cabecalho(int nivel, const TnGrupoRazao& g) = 0;
        virtual void SaldoAnterior(int nivel, const TnGrupoRazao& g) = 0;
        virtual void SaldoAtual(int nivel, const TnGrupoRazao& g) = 0;
        virtual void Separador() = 0;
        // Right after the inner group's final balance (the period's closings of the group).
        virtual void DepoisSaldoInterno() {}
    };
    // Makes a new group of `nivel` for the current line: label, nature and balance before.
    using TnNovoGrupo = std::function<TnGrupoRazao(int nivel)>;

    explicit TVornRazaoDoisNiveis(ISaida& saida) : m_saida(saida) {}

    // Before each line: closes and opens the groups its keys change.
    void Linha(const QString& chaveExterna, const QString& chaveInterna, const QDate& data, const TnNovoGrupo& novo);
    // Both running balances moved by a line of side `natureza` (1 debit, -1 credit): a line on
    // the side of a group's nature adds, the other side subtracts.
    void Movimentar(int natureza, const Decimal& valor);
    // After the last line: the open groups closed, with no separator.
    void Finalizar();

    bool Aberto() const { return m_aberto; }
    const TnGrupoRazao& Externo() const { return m_externo; }
    const TnGrupoRazao& Interno() const { return m_interno; }

    // An amount in a nature's mask: "#,##0.00D;#,##0.00C" for 1, "#,##0.00C;#,##0.00D" for -1
    // (zero takes the nature's own side).
    static QString Formatar(const Decimal& valor, int natureza);
    // The grid style of a cell on a row of kind `ordem`: outer headers bold on money green,
    // inner headers bold, balances bold in the balance column.
    static void EstiloCelula(int ordem, bool colunaSaldo, TnEstilo& estilo);

private:
    void FecharInterno();
    void FecharExterno();
    void AbrirExterno(const TnNovoGrupo& novo);
    void AbrirInterno(const TnNovoGrupo& novo);

    ISaida& m_saida;
    bool m_aberto = false;
    TnGrupoRazao m_externo, m_interno;
};
