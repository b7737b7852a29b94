// Consultation of the lines of a company's programmed entries.
#include "core/processing/VornDCTabelaLctoProgEspecDet_U.h"

#include "core/processing/VornTabelaLctoProgDet_U.h"

TVornDCTabelaLctoProgEspecDet::TVornDCTabelaLctoProgEspecDet()
    : TVornDCTabelaLctoProg(TVornTabelaLctoProgDet::DescricaoLinha(true), QStringLiteral("TVornDMTabelaLctoProgEspecDet"),
                            QStringLiteral("01 Cadastros\\02 Plano de Contas Específico\\00 Consultas"))
{
}
