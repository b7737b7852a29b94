// Checks of a date range typed on a process against the active company's accounting
// configuration (company selected, dates readable, start not after end, CFGEMPRESACTB row,
// users' posting window, fiscal year), shared by the movement period and the entry filter;
// and the company a register's row belongs to.
#pragma once

#include <QDate>
#include <QString>

class TnDMClientDataSet;
class TnpqPowerParam;

// The range that passed the checks and the company's configuration dates.
struct TVornPeriodoCtb
{
    int CodigoEmpresa = 0;
    QDate DataInicial;
    QDate DataFinal;
    QDate DataInicialExerc;
    QDate DataFinalExerc;
    QDate DataInicialLctoUsu;
    QDate DataFinalLctoUsu;
};

// What a process asks of the checks.
struct TVornRegrasPeriodoCtb
{
    QString ParamInicial;               // alias of the start date (refusals without their own parameter go here)
    QString ParamFinal;
    bool DataVaziaInvalida = false;     // an empty date is refused as unreadable (else it stays null)
    bool ExigirPeriodoUsuario = false;  // users without "DireitoLctoCtb" need the company's posting window
};

namespace VornPeriodoCtb {
// The checks in order; the first failure raises EnParam. Nothing is written.
TVornPeriodoCtb Verificar(const TnpqPowerParam& params, const TVornRegrasPeriodoCtb& regras);
// The global value g<nome> and the parameter default p<nome>_Pad.
void GravarGlobalEPadrao(const QString& nome, const QString& valor);
// The company of the register's current row (CODIGOEMPRESA), or the selection's while the row
// has none.
int EmpresaDaLinha(const TnDMClientDataSet& cadastro);
} // namespace VornPeriodoCtb
