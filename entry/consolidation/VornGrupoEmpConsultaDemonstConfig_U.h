// Group statements query: the periods laid side by side (the current one first) and the
// configuration of a run.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

class TnFraProgresso;

struct TPeriodoSaldo
{
    int IndexPeriodo = 0;           // 0 current period, 1 previous period
    QDate DataInicial;
    QDate DataFinal;
    bool operator==(const TPeriodoSaldo&) const = default;
};

struct TConsultaDemonstConfig
{
    int TipoDemonstracao = 1;       // 1 DRE, 2 DFCD, 3 DFCI
    int TipoSaldoCtb = 0;           // 0 corporate, 1 fiscal
    int GrupoEmpresarial = 0;
    QString CodigoEmpresa;          // inclusion syntax; empty = every company of the group
    bool DetalharPorEmpresa = false;
    std::vector<TPeriodoSaldo> PeriodoSaldoList;   // one value column each, in this order
    QString FiltroOrigem;
    int CodigoIdioma = 0;
    int CodigoMoeda = 0;
    TnFraProgresso* Progresso = nullptr;
};
