// Base of the heads kept once per standard plan (indices, audit rules, revenues): each code lies
// inside the plan's standard range (CONTAINICIAL..CONTAFINAL of CFGPLANOPADRAO); deleting a
// standard row removes, in every company that follows the plan, the copies taken from it
// (origin 0, 1 or none) with their lines, and keeps the companies' own rows (origin 2).
#pragma once

#include "core/plan/VornIntervaloPadrao_U.h"
#include "core/plan/VornMembroGemeo_U.h"
#include "host/framework/NDMClientDataSet_U.h"

class TVornDMPlPadGemeo : public TnDMClientDataSet
{
public:
    explicit TVornDMPlPadGemeo(const TVornMembroGemeo& membro);
    // Table, key and fields, shared with the consultation companion.
    static TnDescricaoCadastro DescricaoCabeca(const TVornMembroGemeo& membro);
    const TVornMembroGemeo& Membro() const { return m_membro; }

    // The band of the current row's plan, read again when the plan changes.
    void PegarDadosCfgPlano();
    double IntervaloPadMin();
    double IntervaloPadMax();

    void LimparChaveConfig() override { m_intervalo.Limpar(); }
    void ValidarDado() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta, TUpdateKind tipo) override;

private:
    void ExcluirNasEmpresas(const QVariant& plano, const QVariant& codigo);
    const TVornMembroGemeo& m_membro;
    TVornIntervaloPadrao m_intervalo;
};
