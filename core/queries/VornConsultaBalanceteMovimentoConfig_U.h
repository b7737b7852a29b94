// Parameter record of the trial balance: what one company's run needs, filled from the
// process parameters and passed by value to every stage of the pipeline.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Which value columns the trial balance shows.
enum class TnTipoConsultaBalancete { tpConDebCred = 0, tpConMovDebCred = 1, tpConMov = 2 };

struct TnParametroConf
{
    QString CodigoEmpresa;                // the company being processed, decimal text
    QString CodigoEstab;                  // branch filter in inclusion syntax, as typed
    QString ImpSaldoZero;                 // text of pImpSaldoZero
    bool ImprimirContaSemSaldo = false;   // pImpSaldoZero is 1
    bool DetalharClienteFornecedor = false;
    int RelacionarEstab = 0;              // 0 to 3
    bool DemonstrarUsuario = false;
    bool QuebrarMovPeriodo = false;       // one run and one column group per month
    bool GerarCentroCusto = false;        // managerial engine, rows per cost centre
    TnTipoConsultaBalancete TipoConsultaBalancete = TnTipoConsultaBalancete::tpConMov;
    QString GerarMoedaFuncionalEmReais;
    QString TipoSaldoCtb;                 // "0" corporate, "1" fiscal
    QDate DataInicial;
    QDate DataFinal;
    QString FiltroLctoAtivo;              // origins left out, trimmed
    QString CodigoIdioma;
    QString CodigoMoeda;

    // Months of the period as "mmyyyy", from the month of DataInicial to that of DataFinal.
    QStringList Meses() const;
};

namespace VornConsultaBalancete {
// A parameter text read as an integer, `padrao` when it is not a number.
int Inteiro(const QString& texto, int padrao = 0);
// The month of a date as "mmyyyy".
QString Mes(const QDate& data);
} // namespace VornConsultaBalancete
