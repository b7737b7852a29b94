// Register of a company's own chart of accounts (PLANOESPEC): accounts with a numeric code,
// a classification laid on its group's mask, synthetic (title) or analytic type, balance
// nature, alias and the attributes for statements, currency, fixed assets and IFRS. New
// accounts are numbered around the standard-plan and customer/supplier intervals, and can be
// started in a group or for a customer or supplier found by CNPJ/CPF.
// Class: TVornDMPlanoEspec.
#pragma once

#include "host/classificacao/NClassification_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/framework/NDMClientDataSet_U.h"

#include <QDate>
#include <QVariantList>
#include <array>
#include <utility>
#include <vector>

class TVornDMPlanoEspec : public TnDMClientDataSet
{
public:
    TVornDMPlanoEspec();

    // Largest account code.
    static constexpr qint64 ContaMaxima = 99999999999999LL;

    TnClassification nClassification;

    // ---- configuration of the row's company (reloaded when the row's company changes)
    bool UsaPlanoPadrao();
    int CodigoPadrao();
    QVariantList MascGrupos();          // nine texts, empty without configuration
    QVariantList NatuGrupos();
    QVariantList TipoGrupos();
    qint64 IntervaloMin();
    qint64 IntervaloMax();
    qint64 IntervaloMinCli();
    qint64 IntervaloMaxCli();
    qint64 IntervaloMinFor();
    qint64 IntervaloMaxFor();
    QString ClassifCli();
    QString ClassifFor();
    // Statement codes of the company's standard plan (one PLANOPADRAO row), 0 when none.
    int CodigoPadraoDemonst(TTipoDemonstracao t);
    int CodigoPadraoDRE() { return CodigoPadraoDemonst(TTipoDemonstracao::DRE); }
    // CFGEMPRESAGEM.USAGRUPESSOAPADRAO of the row's company is 1.
    bool UsaGrupoForCli();
    QDate DataOpcaoSPED() const { return m_dataOpcaoSPED; }
    const TCfgPlanoEspec& CfgPlanoEspec();
    TnUtilDemonstContabil& DemCtb() { return m_demCtb; }

    // Mask of group 1 to 9; "" outside or without configuration.
    QString GetMask(int grupo);
    // 255 when the first character is not a digit, 2 a valid CNPJ, 1 a valid CPF, else 255.
    static int ValidarInscricaoFederal(const QString& inscricao, bool forcarTamanho);
    // Editor text of the classification after a key release, laid on its group's mask
    // (the form's key-up handler of CLASSIFCONTA).
    QString ClassifContaDoKeyUp(int tecla, const QString& texto);
    // Group type of the classification (1 asset, 2 liability, 3 result), -1 when none.
    int PegarTipoGrupo(const QString& classificacao);
    // JSON object of the active company's "MascGrupos", "NatuGrupos" and "TipoGrupos".
    QString PegarJsonConfigExtra();

    // The next code of a new account under the numbering rules, from the host's proposal.
    qint64 NumerarConta(qint64 proposto);
    // Nature of a new row from its classification (leaving the classification).
    void DefinirNaturezaPelaClassificacao();
    // Alias suggestion (entering the alias, leaving the description).

    // ---- special inserts ("Inserir especiais")
    // "Nova Conta no Grupo n" (1 to 9).
    void SugerirContaGrupo(int grupo);
    // "Nova Conta Cliente" ("CTACLI") / "Nova Conta Fornecedor" ("CTAFOR"); asks for the CNPJ/CPF.
    void InserirContaPessoa(const QString& tipo);
    void InserirContaPessoa(const QString& tipo, const QString& documento);
    QString CPFCNPJPessoa() const { return m_cpfCnpjPessoa; }
    // Opens the person register to register m_cpfCnpjPessoa (a sibling module's class).
    void AbrirCadastroPessoa();

    // ---- host operations
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // "Inserir especiais" button with its menu (groups, customer, supplier) and the hidden
    // actions that open the standard chart and the person registers.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // Opens the standard chart register to register the current account (a subsystem-5 class);
    // when the account then exists there, the row is cancelled and the save aborted.
    void AbrirCadastroPlanoPadrao();
    // PLANOPADRAO has the account in the company's standard plan.
    bool ContaExistePlanoPadrao();
    // The account is still in use in the company (entries, managerial rows, archived entries,
    // opening balances).
    static bool ContaComLancamentos(int empresa, qint64 conta);
    // Field that a refused save or a "Corrigir" answer points the user to ("" when none).
    QString CampoFoco() const { return m_campoFoco; }
    // The eleven details of the form in order, with their page captions (the calculated accounts
    // stand on the main page: "") or the captions the web front end shows; a detail whose class
    // is not registered is left out of the form.
    static std::vector<std::pair<QString, QString>> DetalhesPlano(bool nuvem);
    void Refresh() override;
    void LimparChaveConfig() override;
    void ConfigurarCampo(TField* campo) override;
    void ConfigurarAutoValor(TnDM* sender) override;
    void ConfigurarAutoRequerido() override;
    void ValidarDado() override;
    void DMAutoIncrementarCheck(TField* campo) override;
    void nClientDataSetBeforeOpen(TnClientDataSet* ds) override;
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
    void CarregarCfgPlanoEspec();
    void CarregarCodigosPadrao();
    int EmpresaDaLinha() const;
    QDate PegarDataOpcaoSPED();
    void AplicarAutoValores();
    void AplicarContaDemonst();
    void IniciarNovaConta(int empresa, qint64 conta);
    qint64 LimiteAreaLivre();
    void FiltrarClassificacao();
    // The form's status panel: user and time of the current account's last change.
    void AtualizarStatusCadastro();
    // ---- validation on saving
    void ValidarIntervaloPessoa(bool cliente);
    void ValidarIntervaloPadrao();
    void ValidarContaDemonst();
    void ValidarImobilizado();
    void ValidarTipoConta();
    // "Gravar" goes on, "Corrigir" points to the field and aborts the save.
    void AvisarGravarCorrigir(const QString& texto, const QString& campo);
    [[noreturn]] void AbortarEm(const QString& campo);
    // Previous classification of an applied change (in the apply's transaction).
    void GravarPlanoAnterior(TnClientDataSet* delta);
    // A deleted standard account is recorded for the company (in the apply's transaction).
    void GravarContaExcluida(TnClientDataSet* delta);

    TCfgPlanoEspec m_cfg;
    QString m_chaveCfg;
    QString m_chavePlanoPadrao;
    std::array<int, 7> m_codigosPadrao{};
    QString m_chaveGrupoForCli;
    bool m_usaGrupoForCli = false;
    TnUtilDemonstContabil m_demCtb;
    QDate m_dataOpcaoSPED;
    QString m_cpfCnpjPessoa;
    bool m_numerar = true;
    QString m_campoFoco;
};
