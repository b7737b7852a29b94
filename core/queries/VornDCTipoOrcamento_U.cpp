// Consultation of budget types.
#include "core/queries/VornDCTipoOrcamento_U.h"

#include "core/queries/VornDMTipoOrcamento_U.h"

// Sets up the budget lookup base for budget types. It reuses the register's description, takes the
// first menu position of the three consultations, and orders by description or by code.
TVornDCTipoOrcamento::TVornDCTipoOrcamento()
    : TVornDCCadastroOrcamento(TVornDMTipoOrcamento::DescricaoTipoOrcamento(), QStringLiteral("TVornDMTipoOrcamento"),
                               QStringLiteral("Tipo de Orçamento"), 1,
                               {{QStringLiteral("Descrição"), QStringLiteral("DESCRTIPOORCAM")},
                                {QStringLiteral("Tipo Orçamento"), QStringLiteral("CODIGOTIPOORCAM")}})
{
}
