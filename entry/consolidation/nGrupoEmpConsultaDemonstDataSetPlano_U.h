// Group statements query: the query dataset of a company, one value column per period, top
// statement lines bold on light green through their style field.
#pragma once

#include "entry/consolidation/VornGrupoEmpConsultaDemonstInterfaces_U.h"

class TnGrupoEmpConsultaDemonstDataSetPlano : public grupodemonst::IDataSetPlano
{
public:
    explicit TnGrupoEmpConsultaDemonstDataSetPlano(const std::vector<TPeriodoSaldo>& periodos) : FPeriodoSaldoList(periodos) {}
    static std::shared_ptr<grupodemonst::IDataSetPlano> New(const std::vector<TPeriodoSaldo>& periodos);
    std::shared_ptr<TnClientDataSet> CriarDataSet(int codigoEmpresa) override;

    // "SaldoPeriodo" + the period's index.
    static QString ColunaPeriodo(int indexPeriodo) { return QStringLiteral("SaldoPeriodo") + QString::number(indexPeriodo); }

private:
    std::vector<TPeriodoSaldo> FPeriodoSaldoList;
    std::shared_ptr<TnClientDataSet> cdsDemonstracao;
};
