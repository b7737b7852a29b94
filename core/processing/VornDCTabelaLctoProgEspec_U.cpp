// Consultation of a company's programmed entries.
#include "core/processing/VornDCTabelaLctoProgEspec_U.h"

#include "core/processing/VornTabelaLctoProg_U.h"

// Hands the base constructor the header description obtained with true, the register's class name
// and the menu category; all remaining behaviour is inherited.
TVornDCTabelaLctoProgEspec::TVornDCTabelaLctoProgEspec()
    : TVornDCTabelaLctoProg(TVornTabelaLctoProg::DescricaoCabecalho(true), QStringLiteral("TVornDMTabelaLctoProgEspec"),
                            QStringLiteral("01 Cadastros\\02 Plano de Contas Específico\\00 Consultas"))
{
}
