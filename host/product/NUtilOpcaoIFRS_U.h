// The IFRS option of a company (OPCAOIFRS) and its adoption models by period (OPCAOIFRSMODELO).
#pragma once

#include <QDate>

class TnUtilOpcaoIFRS
{
public:
    void SetCodigoEmpresa(int codigoEmpresa);
    int GetCodigoEmpresa() const { return m_empresa; }
    // The company has an IFRS option.
    bool GetEhOptanteIFRS();
    // The company had opted by `data` (its option date is not after it).
    bool GetEhOptanteIFRS(const QDate& data);
    QDate GetDATAOPCAO();
    bool GetCTRLAATIVIDADE();
    QDate GetDATAINIATIVIDADE();
    // MODELOADOCAO of the model period holding `data`; 0 when none.
    int ModeloAdocao(const QDate& data);
    void LimparChave();

private:
    void Ler();
    int m_empresa = 0;
    int m_chave = -1;
    bool m_optante = false;
    QDate m_dataOpcao;
    bool m_ctrlAtividade = false;
    QDate m_dataIniAtividade;
};

namespace Nutilopcaoifrs_u {
// The session's single instance.
TnUtilOpcaoIFRS& ControleOpcaoIFRS();
} // namespace Nutilopcaoifrs_u
using Nutilopcaoifrs_u::ControleOpcaoIFRS;
