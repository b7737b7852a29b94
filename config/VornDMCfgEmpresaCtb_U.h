// Register of the company's accounting configuration (CFGEMPRESACTB, one row per company):
// fiscal year, standard chart, batches, cost centres, balancing and the switches of the
// entry screen. Entries, closings and reports of the company read this row.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMCfgEmpresaCtb : public TnDMClientDataSet
{
public:
    TVornDMCfgEmpresaCtb();
    // Table, key, order, fields and rules of CFGEMPRESACTB, shared with the hub.
    static TnDescricaoCadastro DescricaoCfg();

    // Flags of the current row's company, cached per company code.
    bool TemLctoCtb();
    bool TemPlanoEspec();

    QString PegarVerificaSelecao() override { return QStringLiteral("CODIGOEMPRESA"); }
    int PegarTipoObjeto() override { return ntoCadastro; }
    QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA"); }
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarTabela(TnDM* sender) override;
    void ValidarDado() override;

    void nClientDataSetBeforeInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nDataSetProviderAfterApplyUpdates(TnDataSetProvider* sender) override;

protected:
    void AfterConstruction() override;
    // Inside the company-management program (personalisation holds module 0).
    static bool ProgramaGestaoEmpresarial();
    // Replaces the enabled rule of a field by a constant.
    void FixarRegraHabilitado(const QString& campo, bool habilitado);

private:
    void LerFlags();
    int m_empresaFlags = -1;
    bool m_temLctoCtb = false;
    bool m_temPlanoEspec = false;
};
