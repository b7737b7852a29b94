// Consultation of the lines of the standard programmed entries.
#include "core/processing/VornDCTabelaLctoProgPadraoDet_U.h"

#include "core/processing/VornTabelaLctoProgDet_U.h"

TVornDCTabelaLctoProgPadraoDet::TVornDCTabelaLctoProgPadraoDet()
    : TVornDCTabelaLctoProg(TVornTabelaLctoProgDet::DescricaoLinha(false), QStringLiteral("TVornDMTabelaLctoProgPadraoDet"),
                            QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão\\00 Consultas"))
{
}
