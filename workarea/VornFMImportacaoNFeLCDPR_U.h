// Result form of the electronic-invoice import of the rural cash book: each invoice item (its
// document columns shut) with its apportionment rows by SEQ; both grids repaint when the
// mouse enters them.
#pragma once

#include "workarea/VornFMRateioLCDPR_U.h"

class TVornFMImportacaoNFeLCDPR : public TVornFMRateioLCDPR
{
public:
    void ConfigurarGerente() override;

protected:
    QString NomeDetalhe() const override { return QStringLiteral("datasetdet"); }
    QString CampoVinculo() const override { return QStringLiteral("SEQ"); }
    TColunasGrade ColunasPrincipal() const override;
    TColunasGrade ColunasDetalhe() const override;
};
