// "Cancelar Zeramento dos Saldos Contábeis": undoes the closing of result accounts of a base
// date, company by company and balance type by balance type, by deleting its entries (origin
// "ZZ") or, for the functional currency, its ZERAMENTOCTBMOEDA rows; one transaction for the run.
#pragma once

#include "host/data/NSQLDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QStringList>
#include <vector>

class TVornDPCancelaZeramentoCtb : public TnDMPowerParam
{
public:
    TVornDPCancelaZeramentoCtb();
    ~TVornDPCancelaZeramentoCtb() override;

    void ValidarDado() override;
    void Executar() override;
    // The progress frame's cancel button: asks whether the remaining companies are left alone.
    void btnCancelarClick();

    // The last run failed on the database and nothing it deleted was kept.
    bool Desfeito() const { return m_desfeito; }

private:
    struct TMapEmpresa
    {
        int CODIGOEMPRESA = 0;
        QString NOMEEMPRESA;
    };

    void PrepararComandos();
    // One balance type of the current company; false when a check refused it.
    bool CancelarTipoSaldo(int codigoEmpresa);
    void ErroEmpresa(const QString& texto);
    // "Societário" for the corporate type, "Fiscal" otherwise.
    QString TextoTipoSaldo() const;

    TnSQLDataSet nSQLDataSet;
    TnSQLDataSet nSQLDataSetLcto;
    int FQtdRegCancelados = 0;
    bool FCancelar = false;
    QString FCodigoEmpresa;
    QString FCodigoEstab;
    QDate FDataBase;
    bool FMoedaFuncional = false;
    QString FTipoSaldoCtb;
    QStringList FLstTipoSaldoCtb;
    TnFraProgresso* FProgresso = nullptr;
    std::vector<TMapEmpresa> curEmpresa;
    TnNoMensagem FEmpItem = nmRaiz;
    bool m_desfeito = false;
};
