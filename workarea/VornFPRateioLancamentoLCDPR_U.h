// Result form of the apportionment of journal entries in the rural cash book: each entry
// (its posting columns shut) with its apportionment rows by CHAVELCTOCTB; the process also
// unfolds the focused entry and suspends the painting around its work.
#pragma once

#include "workarea/VornFMRateioLCDPR_U.h"

class TVornFPRateioLancamentoLCDPR : public TVornFMRateioLCDPR
{
public:
    // The focused entry's apportionment unfolded.
    void ActExpandirRecord();
    // Painting of both grids suspended or resumed.
    void ActAtualizacao(bool iniciar);

protected:
    QString NomeDetalhe() const override { return QStringLiteral("CdsRateio"); }
    QString CampoVinculo() const override { return QStringLiteral("CHAVELCTOCTB"); }
    TColunasGrade ColunasPrincipal() const override;
    TColunasGrade ColunasDetalhe() const override;
    void AdicionarAcoes() override;
};
