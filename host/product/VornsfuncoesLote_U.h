// Batch helpers of the accounting host unit: whether a batch already holds journal entries.
#pragma once

#include "host/product/Nutilproduto_U.h"

namespace Vornsfuncoes_u {
// True when some entry of the company points to the batch.
inline bool VerificaTemLoteCTB(int codigoEmpresa, int codigoLoteCtb)
{
    return Nutilproduto::PegarTemRegistro(
        QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ? and CODIGOLOTECTB = ?"),
        {codigoEmpresa, codigoLoteCtb});
}
} // namespace Vornsfuncoes_u
