// Result frame of the recalculation of balances by history: the companies still waiting, those
// of a million pending entries or more in red, under a notice on running them apart.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

class TnFisFraMsgInfo;

class TVornFMRecalcularSaldoCtbHistorico : public TnFrmPowerParamCxGrid
{
public:
    static constexpr qint64 kLimiteDestaque = 999999;
    static const QString& TextoInfo();

    void Configurar() override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;
    TnFisFraMsgInfo* Info() const { return m_info; }

private:
    void ConfigurarPanel();
    TnFisFraMsgInfo* m_info = nullptr;
};
