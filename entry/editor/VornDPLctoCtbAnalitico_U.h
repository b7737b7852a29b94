// TVornDPLctoCtbAnalitico: the analytic entry editor. The user types, corrects, deletes and
// browses one accounting transaction (the LCTOCTB rows of one TRANSCTB) at a time; the header
// (branch, date, entry type, origin, batch) goes on every row, and the transaction is stored only
// when its debits equal its credits. The rows live in the journal-entry register it owns.
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "posting/ITransactionView_U.h"

#include <QHash>
#include <QString>
#include <memory>

class TVornDMLctoCtb;
class TnDMClientDataSet;
class TnClientDataSet;

enum TEstadoProcesso { teBrowse, teEdit, teNovo };

class TVornDPLctoCtbAnalitico : public TnDMPowerParam, public ITransactionView
{
public:
    TVornDPLctoCtbAnalitico();
    ~TVornDPLctoCtbAnalitico() override;

    static void DescreverClasse(Nutilform::TnClassInfo& info);
    static Nutilform::TnClassInfo InfoClasse();

    // ---- host operations
    void Refresh() override;
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString GetFormClass() override { return QStringLiteral("TnFrmLctoCtbAnalitico"); }
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void FormRemovido(Nutilform::TnForm* form) override;
    // The screen (TnFrmLctoCtbAnalitico, created by name) once the form is built; nullptr
    // when its library is not loaded.
    TnDM* Tela() const { return FTela.get(); }

    // ---- ITransactionView: the transaction in a modal, maximised window
    void ShowTransaction(qint32 transacao) override;

    // Loads the rows of the transaction named by pTransCtb (a text that is no whole number: none).
    void CarregarTransacao();
    // Leaving a header parameter.
    void npqPowerParamParamChange(TnpqPowerParam* sender, TnParam* param);

    // ---- actions
    void ActionNovoExecute();
    void ActionExcluirExecute();
    void ActionSalvarExecute();
    void ActionCancelarExecute();
    void ActionRefreshExecute();
    void ActionPesquisaExecute();
    void ActionNextTransactionExecute();
    void ActionPriorTransactionExecute();
    void ActionFirstTransactionExecute();
    void ActionLastTransactionExecute();
    void ActionDeleteRegLctoExecute();

    TEstadoProcesso Estado() const { return FEstado; }
    void SetEstado(TEstadoProcesso estado);
    bool PossuiDiferenca() const { return FPossuiDiferenca; }
    // The entry register the editor owns (nullptr before its form is built) and its rows.
    TVornDMLctoCtb* DMLctoCtb() const { return FDMLctoCtb.get(); }
    TnClientDataSet* Lancamentos() const;
    // The transaction consultation that drives the navigation (shared instance).
    TnDMClientDataSet* DMConsulta() const { return FDMConsulta; }

private:
    TnParam& P(const char* alias) { return npqPowerParam.Param(QLatin1String(alias)); }
    void TotalizarTransacao();
    // Writes the header into the current row; `gravando` (before a post) refuses a missing branch.
    void PreencherCamposTransacao(bool gravando);
    void AplicarEmTodosLancamentos(const char* campo);
    // Both applies in one database transaction: on any failure nothing stands and every row
    // is pending again. Answers the error count.
    int AplicarAlteracoes();
    void AtualizarAcoes();
    void InstalarEventos();
    void DepoisInserir(TnClientDataSet* ds);
    void DepoisEditar(TnClientDataSet* ds);
    void AntesGravar(TnClientDataSet* ds);
    void DepoisGravar(TnClientDataSet* ds);
    void DepoisExcluir(TnClientDataSet* ds);
    void CalcularHistorico(TnClientDataSet* ds);
    QString PegarDescricaoHistorico(const QVariant& codigo);
    // An account's description in the company's chart (empty when none), read once per editor.
    QString DescricaoConta(int empresa, qint64 conta);
    void CriarAvisoSaldoHistorico();
    void AtualizarAvisoSaldoHistorico();
    void CriarBarraFerramentas(Nutilform::TnForm* form);
    void MontarTela(Nutilform::TnForm* form);
    // Moves the consultation to `passo` (-1 prior, 1 next) or an end (0 first, 2 last) and loads it.
    void Navegar(int passo);
    void SetAcaoHabilitada(const char* nome, bool v);

    std::unique_ptr<TVornDMLctoCtb> FDMLctoCtb;
    std::unique_ptr<TnDM> FTela;
    QHash<QString, QString> FDescricoesContas;
    TnDMClientDataSet* FDMConsulta = nullptr;
    TEstadoProcesso FEstado = teBrowse;
    bool FPossuiDiferenca = false;
    bool FEhExclusao = false;
    qint64 FTransacaoAtual = 0;
    TDataSetNotifyEvent OriginalAfterInsert, OriginalAfterEdit, OriginalAfterPost, OriginalBeforePost, OriginalAfterDelete;
    TnActionList nActionList;
};
