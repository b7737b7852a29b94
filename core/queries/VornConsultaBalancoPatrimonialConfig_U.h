// Balance sheet (Balanço Patrimonial): the parameter record handed to every stage of the
// statement's pipeline, read per company from the process parameters, and the two layouts
// (one list, or assets and liabilities side by side).
#pragma once

#include <QDate>
#include <QString>

class TnpqPowerParam;

namespace queries::patrimonial {

enum TnTipoConsultaPatrimonial { tpConDebCred = 0, tpConMovDebCred = 1, tpConMov = 2 };

// 0 one list ("Padrão"), 1 assets on the left and liabilities on the right ("Duas Colunas").
enum TModeloBalanco { mbPadrao = 0, mbDuasColunas = 1 };

struct TnParametroConf
{
    QString CodigoEmpresa;                 // the company being processed
    QString CodigoEstab;                   // branch filter (inclusion syntax) as typed
    bool ImpSaldoZero = false;             // list accounts without balance and movement
    int Modelo = mbPadrao;                 // TModeloBalanco
    bool ImprimirContaSemSaldo = false;    // not used by the balance sheet
    bool DetalharClienteFornecedor = false;// keep the persons' accounts
    int RelacionarEstab = 0;               // not used: no rows per branch
    bool DemonstrarUsuario = false;        // user name in the header
    bool GerarCentroCusto = false;         // not used
    TnTipoConsultaPatrimonial TipoConsultaPatrimonial = tpConDebCred;
    QString GerarMoedaFuncionalEmReais;
    QString TipoSaldoCtb;                  // empty: the engine's default (corporate)
    QDate DataInicial;
    QDate DataBase;                        // balances on this date
    QString FiltroLctoAtivo;
    QString CodigoIdioma;
    QString CodigoMoeda;
    bool IncluirSaldoAnterior = false;     // second column with the balances on DataBaseAnterior
    bool ImprimirSomenteSintetica = false; // synthetic accounts only
    QDate DataBaseAnterior;
    bool EntraBalanco = false;             // only accounts marked to enter the balance sheet
};

// The record of one company from the process's parameters.
TnParametroConf LerParametroConf(const TnpqPowerParam& params, const QString& codigoEmpresa);

// "Saldo em dd/mm/yyyy".
QString CaptionSaldoEm(const QDate& data);

} // namespace queries::patrimonial
