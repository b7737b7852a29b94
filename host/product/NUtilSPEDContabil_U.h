// Digital-bookkeeping (SPED) option of a company at a date (OPCAOSPEDCTB), cached per key.
#pragma once

#include <QDate>

class TnUtilSPEDContabil
{
public:
    void SetCodigoEmpresa(int codigoEmpresa) { m_empresa = codigoEmpresa; }
    // Reference date: the company files the bookkeeping when its latest option is not after it.
    void SetDataFinal(const QDate& data) { m_dataFinal = data; }
    bool GetEhOpSPEDCtb();
    // The latest option date not after the reference date (null when none).
    QDate GetDataOpcao();
    void LimparChaveOld();

private:
    void Ler();
    int m_empresa = 0;
    QDate m_dataFinal;
    bool m_lido = false;
    int m_chaveEmpresa = 0;
    QDate m_chaveData;
    QDate m_dataOpcao;
};

// The session's single instance.
TnUtilSPEDContabil& ControleSPEDContabil();
