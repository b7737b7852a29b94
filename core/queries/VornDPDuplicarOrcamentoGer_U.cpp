// Duplication and deletion of the managerial budget.
#include "core/queries/VornDPDuplicarOrcamentoGer_U.h"

#include "host/product/Woconsts_U.h"

// Sets up the shared budget duplication for ORCAMENTOGER; the flag true brings the cost centre
// into keys, filters, messages and copies.
TVornDPDuplicarOrcamentoGer::TVornDPDuplicarOrcamentoGer()
    : TVornDPDuplicarOrcamento({QStringLiteral("ORCAMENTOGER"), QStringLiteral("DATAORCAMGER"), QStringLiteral("VALORORCAMGER"), true,
                                QStringLiteral("Gerencial"), Woconsts::VornSOrcamGerencialNaoDuplicado()})
{
}
