// IFRS option of a company, cached per company.
#include "host/product/NUtilOpcaoIFRS_U.h"

#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

namespace Nutilopcaoifrs_u {
TnUtilOpcaoIFRS& ControleOpcaoIFRS()
{
    static TnUtilOpcaoIFRS instancia;
    return instancia;
}
} // namespace Nutilopcaoifrs_u

void TnUtilOpcaoIFRS::SetCodigoEmpresa(int codigoEmpresa) { m_empresa = codigoEmpresa; }

void TnUtilOpcaoIFRS::Ler()
{
    if (m_chave == m_empresa)
        return;
    const QVariantList l = PegarLinha(
        QStringLiteral("select DATAOPCAO, CTRLAATIVIDADE, DATAINIATIVIDADE from OPCAOIFRS where CODIGOEMPRESA = ?"),
        {m_empresa});
    m_optante = !l.isEmpty();
    m_dataOpcao = m_optante ? ParaData(l.at(0)) : QDate();
    m_ctrlAtividade = m_optante && l.at(1).toString().trimmed() == QLatin1String("1");
    m_dataIniAtividade = m_optante ? ParaData(l.at(2)) : QDate();
    m_chave = m_empresa;
}

bool TnUtilOpcaoIFRS::GetEhOptanteIFRS()
{
    Ler();
    return m_optante;
}

bool TnUtilOpcaoIFRS::GetEhOptanteIFRS(const QDate& data)
{
    Ler();
    return m_optante && data.isValid() && m_dataOpcao.isValid() && m_dataOpcao <= data;
}

QDate TnUtilOpcaoIFRS::GetDATAOPCAO()
{
    Ler();
    return m_dataOpcao;
}

bool TnUtilOpcaoIFRS::GetCTRLAATIVIDADE()
{
    Ler();
    return m_ctrlAtividade;
}

QDate TnUtilOpcaoIFRS::GetDATAINIATIVIDADE()
{
    Ler();
    return m_dataIniAtividade;
}

int TnUtilOpcaoIFRS::ModeloAdocao(const QDate& data)
{
    if (!data.isValid())
        return 0;
    return int(ParaInt64(PegarValor(
        QStringLiteral("select MODELOADOCAO from OPCAOIFRSMODELO where CODIGOEMPRESA = ? "
                       "and DATAINICIAL <= ? and DATAFINAL >= ? order by DATAINICIAL desc"),
        {m_empresa, data, data})));
}

void TnUtilOpcaoIFRS::LimparChave() { m_chave = -1; }
