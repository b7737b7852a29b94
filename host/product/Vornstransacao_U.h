// Company transaction counter after transaction numbers were cleared or moved: the counter
// is never lowered (a number drawn and not yet saved stays its holder's), only raised to the
// highest number in use; the gaps left are closed by the renumbering.
#pragma once

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/data/NClientDataSet_U.h"

#include <QVariantList>

namespace Vornsfuncoes_u {

// Next PegarProximaTransacao of the company gives a number above every number in use and
// every number handed out before.
inline void ReduzirTransacao(TnDMConexao& con, qint64 empresa)
{
    const auto c = con.ExecuteQuery(QStringLiteral("select max(TRANSCTB) from LCTOCTB where CODIGOEMPRESA = :e"),
                                    {{QStringLiteral("e"), empresa}});
    const qint64 maior = c->Next() && !c->Value(0).isNull() ? c->Value(0).toLongLong() : 0;
    Nutilsequence::ElevarSequence(con, QStringLiteral("DYN_GENTRANSCTB_%1").arg(empresa), maior);
}

inline void ReduzirTransacao(qint64 empresa)
{
    ReduzirTransacao(ConexaoHost(), empresa);
}

// Positions an entry dataset on the first row of a transaction; with `filtro` (fetch on demand)
// the rows are fetched first when the transaction is stored but not loaded. A row being typed
// is dropped only when the transaction is found; false when it does not exist.
inline bool LocalizarTransacaoDM(int empresa, TnClientDataSet& ds, const QString& filtro, qint64 transacao)
{
    const QString campos = QStringLiteral("CODIGOEMPRESA;TRANSCTB");
    const QVariant valores(QVariantList{empresa, transacao});
    auto largar = [&ds] {
        if (ds.State() == dsEdit || ds.State() == dsInsert)
            ds.Cancel();
    };
    if (!ds.Lookup(campos, valores, QStringLiteral("TRANSCTB")).isNull()) {
        largar();
        return ds.Locate(campos, valores);
    }
    if (filtro.isEmpty())
        return false;
    const auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select count(*) from LCTOCTB where CODIGOEMPRESA = :e and TRANSCTB = :t"),
                                              {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), transacao}});
    if (!c->Next() || c->Value(0).toLongLong() == 0)
        return false;
    largar();
    ds.FetchRegistros(filtro);
    return ds.Locate(campos, valores);
}

} // namespace Vornsfuncoes_u
