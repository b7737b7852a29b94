// Digital-bookkeeping option by company and date.
#include "host/product/NUtilSPEDContabil_U.h"

#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

// Finds a company's latest option date up to a reference date and remembers the answer for the
// last pair asked. The setters query nothing; the getters go through Ler, so company and date must
// be set first.
TnUtilSPEDContabil& ControleSPEDContabil()
{
    static TnUtilSPEDContabil instancia;
    return instancia;
}

void TnUtilSPEDContabil::Ler()
{
    if (m_lido && m_chaveEmpresa == m_empresa && m_chaveData == m_dataFinal)
        return;
    m_dataOpcao = QDate();
    // An invalid reference date skips the query, and the null answer is remembered like a real
    // one.
    if (m_dataFinal.isValid())
        m_dataOpcao = ParaData(PegarValor(
            QStringLiteral("select max(DATAOPCAO) from OPCAOSPEDCTB where CODIGOEMPRESA = ? and DATAOPCAO <= ?"),
            {m_empresa, m_dataFinal}));
    m_lido = true;
    m_chaveEmpresa = m_empresa;
    m_chaveData = m_dataFinal;
}

bool TnUtilSPEDContabil::GetEhOpSPEDCtb()
{
    Ler();
    return m_dataOpcao.isValid();
}

QDate TnUtilSPEDContabil::GetDataOpcao()
{
    Ler();
    return m_dataOpcao;
}

// Makes the next getter query again even for the same company and date.
void TnUtilSPEDContabil::LimparChaveOld() { m_lido = false; }
