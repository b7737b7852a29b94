// Consultation of the standard programmed entries.
#include "core/processing/VornDCTabelaLctoProgPadrao_U.h"

#include "core/processing/VornTabelaLctoProg_U.h"

// Asks for the header description with false, where the company variant passes true, and names the
// standard register and its category.
TVornDCTabelaLctoProgPadrao::TVornDCTabelaLctoProgPadrao()
    : TVornDCTabelaLctoProg(TVornTabelaLctoProg::DescricaoCabecalho(false), QStringLiteral("TVornDMTabelaLctoProgPadrao"),
                            QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas"))
{
}
