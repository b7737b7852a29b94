// Result frame of the managerial budget query: budget, realised, balance and share realised per
// account and cost centre and month; where a month's realised value exceeds its budget, that
// month's balance and share cells are highlighted (synthetic rows in a style of their own).
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

#include <QDate>
#include <QList>

class TVornFPConsultaOrcamentoGerencial : public TnFrmPowerParamCxGrid
{
public:
    void ConfigurarGerente() override;
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField* campo, TnEstilo& estilo) override;

    // The query's periods, as it published them under "FLstPeriodo" (not owned; taken again
    // before each paint, since every run publishes its own).
    const QList<QDate>* FLstPeriodo = nullptr;

protected:
    bool PrincipalComBandas() const override { return true; }

private:
    void LerPeriodos();
};
