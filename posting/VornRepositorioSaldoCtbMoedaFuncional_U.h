// Balances in a branch's functional currency: stored currency balances (SALDOCTBMOEDA,
// SALDOCTBMOEDAMENSAL), the entries' currency values (VALORLCTOMOEDA) and the closing values
// in that currency (ZERAMENTOCTBMOEDA, origin "ZZ").
#pragma once

#include "VornRepositorioSaldoCtbBase_U.h"

class TVornRepositorioSaldoCtbMoedaFuncional : public TVornRepositorioSaldoCtbBase
{
public:
    enum TipoPeriodo { Anterior = 0, Periodo = 1 };

    TnComandoSql GetSqlSaldoCtbAnteriorOri(const TnParansSaldoCtb& p, bool comFiltroOrigem) override;
    TnComandoSql GetSqlSaldoCtbAnterior(const TnParansSaldoCtb& p) override;
    TnComandoSql GetSqlLctoCtbAtualOri(const TnParansSaldoCtb& p, bool comFiltroOrigem) override;
    TnComandoSql GetSqlSaldoCtbAtual(const TnParansSaldoCtb& p) override;
    TnComandoSql GetSqlReduzirOrigemSaldoAnterior(const TnParansSaldoCtb& p) override;

    // Entries' currency values before the period (Anterior) or per day of it (Periodo); empty
    // when the origin filter holds no origin other than "ZZ".
    static TnComandoSql GetSqlLctoCtb(const TnParansSaldoCtb& p, bool comFiltroOrigem, TipoPeriodo tipo);
    // Closing values; empty when the origin filter does not hold "ZZ".
    static TnComandoSql GetSqlZeramentoMoedaFuncional(const TnParansSaldoCtb& p, bool comFiltroOrigem, TipoPeriodo tipo);
    static QString GetFiltroExternalData(const TnParansSaldoCtb& p, QVariantMap& params);
    static QString GetFiltroOrigem(const TnParansSaldoCtb& p);
    static bool TemFiltroOrigemZZ(const TnParansSaldoCtb& p);
    static bool TemFiltroOrigemDiferenteZZ(const TnParansSaldoCtb& p);

private:
    // Debit and credit sides of the entries' currency values (lancamentos) or of the closing values.
    static QString Lados(const TnParansSaldoCtb& p, bool lancamentos, bool comFiltroOrigem, TipoPeriodo tipo, QVariantMap& params);
    static TnComandoSql Unir(const TnParansSaldoCtb& p, bool comFiltroOrigem, TipoPeriodo tipo);
};
