// Balances to be converted day by day into another currency: previous debits and credits per
// account, branch and day after the opening date, and the opening balances of IMPLSALDOCTB.
#pragma once

#include "VornRepositorioSaldoCtb_U.h"

class TVornRepositorioSaldoCtbMoeda : public TVornRepositorioSaldoCtb
{
public:
    TnComandoSql GetSqlSaldoCtbAnteriorOri(const TnParansSaldoCtb& p, bool comFiltroOrigem) override;
    TnComandoSql GetSqlSaldoCtbAnterior(const TnParansSaldoCtb& p) override;
    void ReduzirLctoCtbAnteriorOri(TnClientDataSet& cursor, const TnParansSaldoCtb& p) override;

    // Opening balances (CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO).
    Nutildb::TnResultadoSQL CriarMovImpSaldoCtb(const TnParansSaldoCtb& p);
    static TnComandoSql GetSqlImpSaldoCtb(const TnParansSaldoCtb& p);
};
