// Standard range of a register's row.
#include "core/plan/VornIntervaloPadrao_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"

namespace {
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double Numero(const QVariant& v) { return Vazio(v) ? 0 : v.toDouble(); }
} // namespace

// Compares the row's key, as text, with the last one and answers true when nothing has to be read.
// For a new key it stores the text and zeroes plan and band, so an early return or a missing row
// in the callers leaves both bounds at 0. m_lida tells a first null key from one already handled,
// since both give an empty text.
bool TVornIntervaloPadrao::Lida(const QVariant& chave)
{
    const QString texto = chave.isNull() ? QString() : chave.toString();
    if (m_lida && texto == m_chave)
        return true;
    m_lida = true;
    m_chave = texto;
    m_codigoPadrao = 0;
    m_min = m_max = 0;
    return false;
}

void TVornIntervaloPadrao::LerFaixa(int plano)
{
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CONTAINICIAL, CONTAFINAL from CFGPLANOPADRAO where CODIGOPADRAO = :p"),
        {{QStringLiteral("p"), plano}});
    if (c->Next()) {
        m_min = Numero(c->Value(0));
        m_max = Numero(c->Value(1));
    }
}

void TVornIntervaloPadrao::CarregarPadrao(const QVariant& plano)
{
    // Lida has to run before the empty test: going from plan 3 to a row without a plan, it is what
    // clears plan 3's band.
    if (Lida(plano) || Vazio(plano))
        return;
    LerFaixa(plano.toInt());
}

void TVornIntervaloPadrao::CarregarEmpresa(const QVariant& empresa, bool exigirConfiguracao)
{
    if (Lida(empresa) || Vazio(empresa))
        return;
    const QString sql = exigirConfiguracao
        ? QStringLiteral("select C.CODIGOPADRAO from CFGEMPRESACTB C join CFGPLANOPADRAO P on P.CODIGOPADRAO = "
                         "C.CODIGOPADRAO where C.CODIGOEMPRESA = :e")
        : QStringLiteral("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = :e");
    auto c = ConexaoHost().ExecuteQuery(sql, {{QStringLiteral("e"), empresa.toInt()}});
    if (!c->Next() || Vazio(c->Value(0)))
        return;
    m_codigoPadrao = c->Value(0).toInt();
    // Code 0 counts as no plan, as in UsaPlanoPadrao, so no band is read for it.
    if (m_codigoPadrao != 0)
        LerFaixa(m_codigoPadrao);
}
