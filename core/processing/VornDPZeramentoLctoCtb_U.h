// The year-end closing process "Zeramento dos Saldos Contábeis": base date, companies,
// branches, complement and balance type; after the user confirms, one database transaction
// around the national-currency closing, committed with what the companies that closed wrote.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <memory>

class TVornZeramentoLctoCtbBase;

class TVornDPZeramentoLctoCtb : public TnDMPowerParam
{
public:
    TVornDPZeramentoLctoCtb();
    ~TVornDPZeramentoLctoCtb() override;

    void ValidarDado() override;
    void Executar() override;

private:
    QString FEmpresas;
    QString FCodigoEstab;
    QDate FDataBase;
    QString FComplHistCtb;
    int FTipoSaldoCtb = 0;
    bool FMoedaFuncional = false;
    std::unique_ptr<TVornZeramentoLctoCtbBase> FZeramento;
};
