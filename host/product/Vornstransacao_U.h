// Company transaction counter after transaction numbers were cleared: the counter is set
// back to the highest number still in use, so the next number drawn never collides.
#pragma once

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsequence_U.h"

namespace Vornsfuncoes_u {

// Next PegarProximaTransacao of the company gives max(TRANSCTB) + 1 (1 when none is left).
inline void ReduzirTransacao(TnDMConexao& con, qint64 empresa)
{
    const auto c = con.ExecuteQuery(QStringLiteral("select max(TRANSCTB) from LCTOCTB where CODIGOEMPRESA = :e"),
                                    {{QStringLiteral("e"), empresa}});
    const qint64 maior = c->Next() && !c->Value(0).isNull() ? c->Value(0).toLongLong() : 0;
    Nutilsequence::AtualizarSequence(con, QStringLiteral("DYN_GENTRANSCTB_%1").arg(empresa), maior);
}

inline void ReduzirTransacao(qint64 empresa)
{
    ReduzirTransacao(ConexaoHost(), empresa);
}

} // namespace Vornsfuncoes_u
