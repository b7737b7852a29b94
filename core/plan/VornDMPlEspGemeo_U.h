// Base of the heads kept per company (indices, audit rules, revenues). In a company that
// follows a standard plan, rows inside the plan's standard range are the plan's copies
// (ORIGEMDADO 1) and the company's own rows (2) lie outside it; deleting a copy deactivates it
// (0) instead, so the plan stops updating it. A company that follows no plan has only its own rows.
#pragma once

#include "core/plan/VornIntervaloPadrao_U.h"
#include "core/plan/VornMembroGemeo_U.h"
#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlEspGemeo : public TnDMClientDataSet
{
public:
    explicit TVornDMPlEspGemeo(const TVornMembroGemeo& membro);
    // Table, key and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoCabeca(const TVornMembroGemeo& membro);
    const TVornMembroGemeo& Membro() const { return m_membro; }

    // The plan the current row's company follows and its band, read again when the company changes.
    void PegarDadosCfgPlano();
    bool UsaPlanoPadrao();
    int CodigoPadrao();
    double IntervaloPadMin();
    double IntervaloPadMax();
    // The company follows a plan that has a standard row with the current row's code.
    bool PadraoExistente();

    void LimparChaveConfig() override { m_intervalo.Limpar(); }
    // Replaces the host's automatic values: only the fields' own defaults are kept from it.
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo) override;

private:
    void ProporCodigo();
    int Origem() const;
    const TVornMembroGemeo& m_membro;
    TVornIntervaloPadrao m_intervalo;
};
