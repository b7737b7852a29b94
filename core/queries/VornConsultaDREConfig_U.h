// Income statement (Demonstração do Resultado do Exercício): the parameter record handed to
// every stage of its pipeline, read per company from the process parameters.
#pragma once

#include <QDate>
#include <QString>

class TnpqPowerParam;

namespace queries::dre {

struct TnParametroConf
{
    QString CodigoEmpresa;                  // the company being processed
    QString CodigoEstab;                    // branch selection (inclusion syntax) as typed; empty = all
    QDate DataInicial;
    QDate DataFinal;
    bool IncluirPeriodoAnterior = false;    // a comparative period beside the period
    QDate DataInicialPeriodoAnterior;       // read only with IncluirPeriodoAnterior
    QDate DataFinalPeriodoAnterior;
    QString TipoSaldo;                      // "0" corporate, "1" fiscal
    bool GerarSomenteContasSinteticas = false;  // statement lines only, no account rows
    bool GerarNiveisContas = false;         // level columns in the bands
    bool DemonstrarUsuario = false;         // user name in the header
    QString CodigoIdioma;
    QString CodigoMoeda;
};

// The record of one company from the process's parameters; a flag is set only when its text
// reads as the integer 1.
TnParametroConf LerParametroConf(const TnpqPowerParam& params, const QString& codigoEmpresa);

} // namespace queries::dre
