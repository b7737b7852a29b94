// Result frame of the statement of changes in equity: the banded grid of the statement, each
// equity column shown only when its configured print condition holds for its closing amount.
#pragma once

#include "host/framework/NFrmPowerParamCxGrid_U.h"

struct TValor;

class TVornFMConsultaDMPL : public TnFrmPowerParamCxGrid
{
public:
    void ConfigurarGerente() override;
    // Runs after every query run: the columns' visibility from "cdsPlano" and "dictotal".
    void ActOcultarBandasSemColunasVisiveis();
    // Print condition `imprimir` ("1" always ... "8" some amount moved) for a column's closing
    // amount (nullptr: the column had no amount).
    static bool MostrarColuna(const QString& imprimir, const TValor* valor);

protected:
    bool PrincipalComBandas() const override { return true; }
};
