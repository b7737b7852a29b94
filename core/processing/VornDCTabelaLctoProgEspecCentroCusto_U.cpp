// Consultation of the cost-centre percentages of company programmed entries.
#include "core/processing/VornDCTabelaLctoProgEspecCentroCusto_U.h"

#include "core/processing/VornDMTabelaLctoProgEspecCentroCusto_U.h"

// Configures the shared consultation base with the cost-centre description, the name of the
// matching register class and the menu category, and adds no behaviour of its own.
TVornDCTabelaLctoProgEspecCentroCusto::TVornDCTabelaLctoProgEspecCentroCusto()
    : TVornDCTabelaLctoProg(TVornDMTabelaLctoProgEspecCentroCusto::DescricaoCentroCusto(),
                            QStringLiteral("TVornDMTabelaLctoProgEspecCentroCusto"),
                            QStringLiteral("01 Cadastros\\02 Plano de Contas Específico\\00 Consultas"))
{
}
