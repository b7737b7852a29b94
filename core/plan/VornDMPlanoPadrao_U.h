// Register of the standard charts of accounts (PLANOPADRAO): each account of a model plan, with
// its number inside the plan's range, its classification laid on the group's mask, synthetic or
// analytic, and the attributes the companies that follow the plan receive. A deleted account
// leaves the plans of those companies, refused while one of them still uses it.
#pragma once

#include "host/classificacao/NClassification_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/framework/NDMClientDataSet_U.h"

#include <QVariantList>
#include <utility>
#include <vector>

class TVornDMPlanoPadrao : public TnDMClientDataSet
{
public:
    TVornDMPlanoPadrao();

    TnClassification nClassification;

    // ---- configuration of the row's standard plan (read again when the row's plan changes)
    QVariantList MascGrupos();   // nine texts, empty without configuration
    QVariantList NatuGrupos();
    QVariantList TipoGrupos();
    qint64 IntervaloMin();
    qint64 IntervaloMax();
    // Mask of group 1 to 9; "" outside or without configuration.
    QString GetMask(int grupo);
    // Group type of the classification (1 asset, 2 liability, 3 result), -1 when none.
    int PegarTipoGrupo(const QString& classificacao);
    // Editor text of the classification after a key release, laid on its group's mask.
    QString ClassifContaDoKeyUp(int tecla, const QString& texto);
    // {"Configuracoes": [{"CodigoPadrao", "MascGrupos" [9], "NatuGrupos" [9]}, ...]} of every plan.
    QString PegarJsonConfigExtra();

    // Nature of a new row from its classification (leaving the classification).
    void DefinirNaturezaPelaClassificacao();
    // Nickname suggestion (entering the nickname, leaving the description).
    // "Nova Conta no Grupo" / "Grupo n" (1 to 9): a new row with the group's next number.
    void SugerirContaGrupo(int grupo);
    // The five detail pages in order (class, page caption; the calculated accounts stand on the
    // main page: ""), or the captions of the cloud front end.
    static std::vector<std::pair<QString, QString>> DetalhesPlano(bool nuvem);
    // The active company's standard plan (0 when it follows none).
    int CodigoPadraoEmpresaAtiva() const { return m_codigoContaPadrao; }

    // ---- host operations
    int PegarTipoObjeto() override { return 1; }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Refresh() override;
    void LimparChaveConfig() override;
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ConfigurarAutoRequerido() override;
    void ValidarDado() override;
    void DMAutoIncrementarCheck(TField* campo) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void nClientDataSetBeforePost(TnClientDataSet* ds) override;
    void nClientDataSetAfterPost(TnClientDataSet* ds) override;
    void nClientDataSetAfterCancel(TnClientDataSet* ds) override;
    void nClientDataSetAfterScroll(TnClientDataSet* ds) override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                           TUpdateKind tipo) override;

protected:
    void AfterConstruction() override;

private:
    int PlanoDaLinha() const;
    const TCfgPlanoEspec& Cfg();
    void FiltrarClassificacao();
    void AplicarAutoValores();
    void AplicarContaDemonst();
    void PosicionarPlanoEmpresa();
    // The status bar's panel: user and time of the current account's last change.
    void AtualizarStatusCadastro();
    // ---- validation on saving, in the order of the checks
    void ValidarIntervalo();
    void ValidarContaDemonst();
    void ValidarImobilizado();
    void ValidarTipoConta();
    // ---- checks before a delete
    void ValidarSubordinadasEmpresas(const QString& classif);
    void ValidarClassifCliFor(const QString& classif);
    void ValidarContaEmUsoEmpresas(qint64 conta);
    // Companies whose CFGEMPRESACTB.CODIGOPADRAO is the row's plan.
    QList<int> EmpresasDoPlano(int plano);

    TCfgPlanoEspec m_cfg;
    QString m_chaveCfg;
    TnUtilDemonstContabil m_demCtb;
    int m_codigoEmpresa = 0;
    int m_codigoContaPadrao = 0;
    bool m_numerar = true;
};
