// Functional-currency option of a company's establishment (OPCAOMOEDAFUNCIONAL): whether the
// establishment keeps its books in a functional currency at a date, and which currency.
#pragma once

#include <QDate>
#include <QString>

class TnUtilOpcaoMoedaFuncional
{
public:
    // True when an option of the company and establishment holds the date
    // (DATAINICIAL <= date, DATAFINAL empty or >= date).
    bool GetUtilizaMoedaFunc(int codigoEmpresa, int codigoEstab, const QDate& data);
    // Currency of that option (0 when none).
    int GetCodigoMoeda(int codigoEmpresa, int codigoEstab, const QDate& data);
    // True when some establishment of the company within `filtroEstab` (inclusion syntax, empty
    // = all) has an option for `codigoMoeda` overlapping [inicio, fim].
    bool TemFilialComOpcaoValida(int codigoEmpresa, int codigoMoeda, const QString& filtroEstab, const QDate& inicio,
                                 const QDate& fim);
    // Options are read from the table on every question: nothing is cached to forget.
    void LimparChave() {}
};

namespace Nutilopcaomoedafuncional_u {
TnUtilOpcaoMoedaFuncional& ControleOpcaoMoedaFuncional();
} // namespace Nutilopcaomoedafuncional_u
using Nutilopcaomoedafuncional_u::ControleOpcaoMoedaFuncional;
