// Update of the companies from their standard plan ("Atualizar Empresas"): each chosen company
// takes its standard plan's configuration, accounts and what hangs on them, and on request its
// registers and configurations, in one transaction per company; a company that fails is rolled
// back and reported, and the run goes on with the next one.
#pragma once

#include "core/plan/VornAtualizarCadastrosEmpresaPlano_U.h"
#include "core/plan/VornAtualizarContasEmpresaPlano_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <memory>
#include <vector>

class TVornGerarPlanoEspecPlanoAnterior;

class TVornDPAtualizarEmpresaPlano : public TnDMPowerParam
{
public:
    TVornDPAtualizarEmpresaPlano();
    ~TVornDPAtualizarEmpresaPlano() override;

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Executar() override;
    // The progress frame's cancel button: asks, then takes effect after the current company.
    void btnCancelarClick();

    // After Executar: how many companies failed and were rolled back (headless callers stop on it).
    int EmpresasComErro() const { return FEmpresasComErro; }

    struct TEmpresaLista
    {
        int CODIGOEMPRESA = 0;
        QString NOMEEMPRESA;
        int CODIGOPADRAO = 0;
    };

private:
    void ValidarParametros();
    void CarregarEmpresas();
    // One company in its own transaction; false when it failed.
    bool AtualizarEmpresa(TEmpresaPlano& emp);
    void AtualizarCfgPlano(TEmpresaPlano& emp);
    void AlterarClassifEmpresa(TnClientDataSet& cfg);
    void InformarContasDesabilitadas();
    void AtualizarTelasEmpresaAtiva();

    bool FCancelar = false;
    std::vector<TEmpresaLista> curListaEmpresa;
    TnDMPowerParam* FDMAltClassifPE = nullptr;
    QStringList FLstContaExcluida;
    TnNoMensagem FEmpItem = nmRaiz;

    // working state of a run
    std::unique_ptr<TVornGerarPlanoEspecPlanoAnterior> m_gerador;
    std::unique_ptr<TVornAtualizarContasEmpresaPlano> m_contas;
    std::unique_ptr<TVornAtualizarCadastrosEmpresaPlano> m_cadastros;
    QList<int> m_opcoes;
    bool m_descrCompleta = false;
    Nutildb::TnResultadoSQL m_cfgPadrao, m_cfgEspec;
    int m_padraoLido = -1;
    int FEmpresasComErro = 0;
};
