// FCONT option in force at a date.
#include "host/product/NUtilFCONT_U.h"

#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

TnUtilFCONT& UtilFCONT()
{
    static TnUtilFCONT instancia;
    return instancia;
}

QDate TnUtilFCONT::ProcurarOpcao(const QDate& data)
{
    if (m_lido && m_chaveEmpresa == m_empresa && m_chaveData == data)
        return m_opcao;
    m_opcao = QDate();
    if (data.isValid()) {
        const QList<QVariantList> linhas = PegarLinhas(
            QStringLiteral("select DATAOPCAO, DATAINICIAL, DATAFINAL from OPCAOFCONT "
                           "where CODIGOEMPRESA = ? and DATAOPCAO <= ? order by DATAOPCAO desc"),
            {m_empresa, data});
        for (const QVariantList& l : linhas) {
            const QDate opcao = ParaData(l.at(0));
            QDate ini = ParaData(l.at(1));
            QDate fim = ParaData(l.at(2));
            if (!ini.isValid())
                ini = QDate(opcao.year(), 1, 1);
            if (!fim.isValid())
                fim = QDate(opcao.year(), 12, 31);
            if (ini <= data && data <= fim) {
                m_opcao = opcao;
                break;
            }
        }
    }
    m_lido = true;
    m_chaveEmpresa = m_empresa;
    m_chaveData = data;
    return m_opcao;
}
