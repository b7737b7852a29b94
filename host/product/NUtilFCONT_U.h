// Transition-control (FCONT) option of a company (OPCAOFCONT): the option in force at a date.
#pragma once

#include <QDate>

class TnUtilFCONT
{
public:
    void SetCodigoEmpresa(int codigoEmpresa) { m_empresa = codigoEmpresa; }
    // Option date of the option whose period holds `data` (null date when none). An option's
    // period is DATAINICIAL..DATAFINAL, or the calendar year of DATAOPCAO when those are empty.
    QDate ProcurarOpcao(const QDate& data);
    void LimparChave() { m_lido = false; }

private:
    int m_empresa = 0;
    bool m_lido = false;
    int m_chaveEmpresa = 0;
    QDate m_chaveData;
    QDate m_opcao;
};

// The session's single instance.
TnUtilFCONT& UtilFCONT();
