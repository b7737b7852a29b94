// Balances in national currency: previous balances from the monthly table for whole months and
// the daily table for the days of the first month, period movement from the daily table, and,
// for balances by standard description, the monthly table by description plus the entries.
#pragma once

#include "VornRepositorioSaldoCtbBase_U.h"

class TVornRepositorioSaldoCtb : public TVornRepositorioSaldoCtbBase
{
public:
    TnComandoSql GetSqlSaldoCtbAnteriorOri(const TnParansSaldoCtb& p, bool comFiltroOrigem) override;
    TnComandoSql GetSqlSaldoCtbAnterior(const TnParansSaldoCtb& p) override;
    TnComandoSql GetSqlLctoCtbAtualOri(const TnParansSaldoCtb& p, bool comFiltroOrigem) override;
    TnComandoSql GetSqlSaldoCtbAtual(const TnParansSaldoCtb& p) override;
    TnComandoSql GetSqlReduzirOrigemSaldoAnterior(const TnParansSaldoCtb& p) override;

    // Entries of DataInicial's month before DataInicial, per account [and branch].
    static TnComandoSql GetSqlLctoCtbAnterior(const TnParansSaldoCtb& p);

protected:
    // Debit side union all credit side of LCTOCTB's VALORLCTOCTB, per account [and branch];
    // `onde` gives the where clause of a side from its account column.
    static QString LadosLancamento(const TnParansSaldoCtb& p, const std::function<QString(const QString& coluna)>& onde);
    static QString SqlLctoCtbAnterior(const TnParansSaldoCtb& p, QVariantMap& params);
};
