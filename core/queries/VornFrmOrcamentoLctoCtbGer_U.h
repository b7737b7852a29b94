// Entry dialog of the budget grid: one value for a range of months of the current account
// (kind 1) or cost-centre row (kind 2), both months within the budget year.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <memory>

class TVornFrmOrcamentoLctoCtbGer : public TnDMPowerParam
{
public:
    TVornFrmOrcamentoLctoCtbGer();
    // A dialog ready to show (the budget grid's own, not opened by name).
    static std::unique_ptr<TVornFrmOrcamentoLctoCtbGer> Criar();

    int FTipoLancamento = 1;   // 1 accounting, 2 managerial
    QDate FDataBase;           // a date of the budget year

    // "Orçamento Contábil" or "Orçamento Gerencial".
    QString Titulo() const;
    // The typed months (first day; invalid when unreadable) and value (0 when unreadable).
    QDate DataIni() const;
    QDate DataFim() const;
    Decimal ValorLcto() const;
    // Both months inside the budget year and the last not before the first, else EnParam.
    void Verificar();

    void DepoisConfigurar(Nutilform::TnForm* form) override;
};
