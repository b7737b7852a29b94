// TnDMPowerParam: the process base. Parameters by alias (npqPowerParam), the published
// result dataset nClientDataSet, message list and tree, progress with cancellation,
// saved parameters in the module ini section named after the class, ValidarDado
// (required parameters), Executar, the result form's class and the parallel runner.
#pragma once

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NDatasource_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/NpqPowerParam_U.h"

#include <QVariant>
#include <memory>

class TnDMPowerParam : public TnDM
{
public:
    TnDMPowerParam();
    ~TnDMPowerParam() override;

    TnpqPowerParam npqPowerParam;
    // The published result (empty until a run fills it).
    std::unique_ptr<TnClientDataSetMem> nClientDataSet;
    TnDatasource nDatasource;

    int PegarTipoObjeto() override { return ntoProcesso; }
    // Menu entry from the declared menu fields (category, caption, index, Pacote).
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;

    // Base: every required parameter filled and typed values readable, else EnParam.
    virtual void ValidarDado();
    // The host's validation step of a run a user asked for (parameter form, vorn-cli):
    // ValidarDado, then ValidarParametrosInformados; remembered until a parameter changes.
    void Validar();
    // Base: a company parameter names companies that exist (a single code, or a selection of
    // codes), and no final date of a period lies before its initial date; else EnParam on that
    // parameter. Processes add what a user's run must give. Runs that other code starts by name
    // (Executar without Validar) keep to ValidarDado.
    virtual void ValidarParametrosInformados();
    bool Validado() const { return m_validado; }
    // Base: runs ValidarDado first unless the values were validated since they last
    // changed, then clears the messages and the cancellation flag. Processes call it first.
    virtual void Executar();
    // Called once after every run that reached Executar (a failed one too), when the run's
    // transaction is closed; on the desktop and headless alike.
    virtual void DepoisExecutareFecharTransacao() {}
    TnClientDataSet* DataSetForm() const override { return nClientDataSet.get(); }
    // Class of the result form (empty = none).
    virtual QString GetFormClass() { return QString(); }
    // Saved values: reset to the defaults and remove the ini section.
    virtual void LimparParamsINI();
    void SalvarParamsINI();
    void RestaurarParamsINI();
    // Runs "from outside" (translator batches): ValidarDado then Executar.
    virtual void ExecutarExterno();
    // Parallel runner: here the run happens inline and the result is handed back.
    virtual void ExecutarParalelo();
    virtual void OnProcessarResultadoParalelo(const QVariant& resultado) {}
    // Result handed to OnProcessarResultadoParalelo (processes set it in Executar).
    QVariant ResultadoParalelo;
    bool FinalizouParalelo = false;
    // The caller reads the result page by page (the headless runner): a process whose result can
    // outgrow memory leaves it paged, as under its grid.
    bool ResultadoPorPaginas = false;
    QString ErroExecucaoParalela;

    // Messages
    void SetMsgExibir(bool v) { m_msgExibir = v; }
    bool MsgExibir() const { return m_msgExibir; }
    void SetMsgTreeExibir(bool v) { m_msgTreeExibir = v; }
    bool MsgTreeExibir() const { return m_msgTreeExibir; }
    void Msg(int tipo, const QString& texto, const QString& local = QString(), int linha = 0);
    TnNoMensagem MsgTree(int tipo, const QString& texto, TnNoMensagem pai = nmRaiz);
    ITreeMessager* GetMsgTreeLista() { return &m_tree; }
    TnTreeMessager& Tree() { return m_tree; }
    TnFraListaMensagem& ListaMensagem() { return m_lista; }
    // Whether the run recorded an error (kind 0) in the list or the tree.
    bool TeveErro() const { return m_tree.TemTipo(ntmErro) || m_lista.TemTipo(ntmErro); }

    // Progress: a frame owned by the process (CriarProgresso) or one handed in (SetProgresso).
    TnFraProgresso* CriarProgresso(TnDM* owner = nullptr);
    void SetProgresso(TnFraProgresso* p);
    TnFraProgresso* Progresso() const { return m_progresso; }
    void SetProgressoTotal(qint64 maximo, const QString& texto = QString());
    void IncProgressoTotal(const QString& texto = QString(), qint64 incremento = 1);
    // Cancellation flag (cancel button, report progress answer).
    bool Cancelado() const { return m_cancelado; }
    void SetCancelado(bool v) { m_cancelado = v; }
    // Yield point: lets the interface breathe; answers Cancelado().
    bool ProcessMessages();
    // Elapsed-time pair: TempoInicio starts the clock, TempoFinal answers "hh:mm:ss".
    void TempoInicio();
    QString TempoFinal() const;
    // Loads the parameter values into the form (the renderer observes the component).
    void DisplayParamsLoad();

    QString EstadoForm() const override { return QStringLiteral("dsBrowse"); }
    QStringList NomesSelecaoUsados() const override;

protected:
    void AfterConstruction() override;
    void MontarForm(Nutilform::TnForm* form) override;
    QString CaptionForm() const override;

    // Menu entry declared as data by the process, and the caption of its form.
    TnMenuClasse Menu;
    QString CaptionProcesso;

private:
    TnTreeMessager m_tree;
    TnFraListaMensagem m_lista;
    bool m_msgExibir = false;
    bool m_msgTreeExibir = false;
    std::unique_ptr<TnFraProgresso> m_progressoProprio;
    TnFraProgresso* m_progresso = nullptr;
    bool m_cancelado = false;
    bool m_validado = false;
    qint64 m_inicio = 0;
};

// The host's run of a process: ValidarDado, Executar, DepoisExecutareFecharTransacao (also
// when Executar failed), then the values saved in the ini.
void ExecutarProcesso(TnDMPowerParam& processo, bool salvarParametros = true);
