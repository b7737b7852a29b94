// Register of a company's chart configuration (CFGPLANOESPEC, one row per company): the
// nine account groups with their mask, balance nature and group type, the statement plans
// the company uses and the customer/supplier group with its account classifications.
// When a statement code changes, the accounts' statement columns follow it after the apply,
// and the income-statement links of the previous plan are kept to be restored later.
// Class: TVornDMCfgPlanoEspec.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

#include <QHash>
#include <QList>

enum class TTipoDemonstracao : int;

class TVornDMCfgPlanoEspec : public TnDMClientDataSet
{
public:
    TVornDMCfgPlanoEspec();

    // Standard plan of the row's company (CFGEMPRESACTB.CODIGOPADRAO), read on every call.
    bool UsaPlanoPadrao();
    int CodigoPadrao();
    // Mask of the group named by the classification's first character; "" when none.
    QString PegarMascaraGrupo(const QString& texto) const;
    // Editor text of CLASSIFCLIENTE / CLASSIFFORNEC after a key release, laid on its group's mask.
    QString ClassifDoKeyUp(int tecla, const QString& texto) const;

    // Headless callers that change statement codes confirm the clearing of the accounts'
    // links here (without it the save is refused), and choose whether saved DRE links return.
    void SetConfirmarLimparDemonst(bool v) { m_confirmarLimpar = v; }
    void SetRestaurarDRE(bool v) { m_restaurarDRE = v; }

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ConfigurarTabela(TnDM* sender) override;
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ValidarDado() override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetAfterScroll(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                           TUpdateKind tipo) override;

protected:
    void AfterConstruction() override;

private:
    void CarregarUsaPlanoPadrao();
    void AvisarPlanoPadrao();
    void ValidarMascaras();
    void ValidarTiposGrupo();
    void ValidarDemonstDistintas();
    void ConfirmarLimparDemonst();
    bool TemLctoContaCliFor(int empresa);
    void GravarPlanoEspecPlanoDRE(int empresa);
    void AtualizarContasDemonst(int empresa, TTipoDemonstracao t, const QVariant& novo);

    bool m_usaPlanoPadrao = false;
    int m_codigoPadrao = 0;
    bool m_confirmarLimpar = false;
    bool m_restaurarDRE = false;
    // statement codes changed by the posted row, per company, for the apply
    QHash<int, QList<QPair<TTipoDemonstracao, QVariant>>> m_alteradas;
    QHash<int, bool> m_restaurar;
};
