// Consultation of the accounting budget.
#include "core/queries/VornDCOrcamentoCtb_U.h"

#include "core/queries/VornDMOrcamentoCtb_U.h"

// Sets up the budget lookup base for accounting budgets. It starts from the register's own
// description, so a change to those fields or that key shows up here too, and offers orderings by
// account and by type.
TVornDCOrcamentoCtb::TVornDCOrcamentoCtb()
    : TVornDCCadastroOrcamento(TVornDMOrcamentoCtb::DescricaoOrcamentoCtb(), QStringLiteral("TVornDMOrcamentoCtb"),
                               QStringLiteral("Orçamento Contábil"), 2,
                               {{QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB")},
                                {QStringLiteral("Tipo Orçamento"), QStringLiteral("CODIGOTIPOORCAM")}})
{
}
