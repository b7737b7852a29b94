// Duplication and deletion of the accounting budget.
#include "core/queries/VornDPDuplicarOrcamentoCtb_U.h"

#include "host/product/Woconsts_U.h"

// Adds no logic of its own: it hands the base class the budget's table, date and value columns and
// its wording.
TVornDPDuplicarOrcamentoCtb::TVornDPDuplicarOrcamentoCtb()
    : TVornDPDuplicarOrcamento({QStringLiteral("ORCAMENTOCTB"), QStringLiteral("DATAORCAM"), QStringLiteral("VALORORCAM"), false,
                                QStringLiteral("Contábil"), Woconsts::VornSOrcamContabilNaoDuplicado()})
{
}
