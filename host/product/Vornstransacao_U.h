// Company transaction counter after transaction numbers were cleared or moved: the counter
// is never lowered (a number drawn and not yet saved stays its holder's), only raised to the
// highest number in use; the gaps left are closed by the renumbering.
#pragma once

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"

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

} // namespace Vornsfuncoes_u
