// Duplication of a standard chart of accounts into a new standard plan with the next free code:
// its configuration, accounts and chosen sub-registers, each statement left out, shared with the
// source or copied anew, all by insert-selects in one transaction.
#pragma once

#include "core/plan/nGrupoDemonstContabil_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QStringList>

class TVornDPDuplicarPlanoPadrao : public TnDMPowerParam
{
public:
    TVornDPDuplicarPlanoPadrao();

    void Executar() override;

    // Plain copy of the rows of `tabela` whose first column is :pCodigo, under :pCodigoNovo.
    static QString PrepararSQL(const QString& tabela);
    // The same with the statement rules of the plan tables (a new statement's code bound as
    // :pCodigoNovo + its short name).
    static QString PrepararSQL(const QString& tabela, TnGrupoDemonstContabil& grupo);

private:
    bool EstaSelecionado(const QString& digito) const;
    void DuplicarDemonstrativo(TnDemonstContabil& demonst, int codigoPadrao);
    void DuplicarDemonstrativos(TnGrupoDemonstContabil& grupo, int codigoPadrao);
    void InformarNovosCodigos(TnGrupoDemonstContabil& grupo);

    QStringList FSelecao;
};
