// Consultation of the managerial budget.
#include "core/queries/VornDCOrcamentoGer_U.h"

#include "core/queries/VornDMOrcamentoGer_U.h"

// Sets up the budget lookup base for managerial budgets. Fields and key come from the register's
// description, cost centre included, while the two orderings offered are by account and by type.
TVornDCOrcamentoGer::TVornDCOrcamentoGer()
    : TVornDCCadastroOrcamento(TVornDMOrcamentoGer::DescricaoOrcamentoGer(), QStringLiteral("TVornDMOrcamentoGer"),
                               QStringLiteral("Orçamento Gerencial"), 3,
                               {{QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB")},
                                {QStringLiteral("Tipo de Orçamento"), QStringLiteral("CODIGOTIPOORCAM")}})
{
}
