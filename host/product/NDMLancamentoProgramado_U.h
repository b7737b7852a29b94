// TnDMLancamentoProgramado: the entries made from one programmed-entry template of a company in the
// month of a date (LCTOCTB.CODIGOLCTOPROG), for the entry screen's page of programmed entries.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"

#include <QDate>
#include <memory>

class TnDMLancamentoProgramado : public TnDM
{
public:
    TnDMLancamentoProgramado();
    ~TnDMLancamentoProgramado() override;

    void SetCodigoEmpresa(int v) { m_empresa = v; }
    void SetCodigoLctoProg(int v) { m_codigo = v; }
    void SetData(const QDate& v) { m_data = v; }
    // CHAVELCTOCTB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, COMPLHIST by date and key;
    // empty while the company, template or date is missing.
    void Refresh();
    void Abrir(int empresa, int codigo, const QDate& data);
    TnClientDataSet& cdsLctoProg() { return *m_cds; }

private:
    int m_empresa = 0, m_codigo = 0;
    QDate m_data;
    std::unique_ptr<TnClientDataSetMem> m_cds;
};
