// Process form: the parameter form built from npqPowerParam (a control per parameter
// kind), ValidarDado (an EnParam shows at its parameter and focuses it), Executar with the
// progress frame and the message tree and list, then the result form named by
// GetFormClass (created by name; the default is the grid of the published dataset).
#pragma once

#include "host/ui/NFrmVisual_U.h"

#include <QPointer>
#include <memory>
#include <vector>

class QFormLayout;
class QLabel;
class QTabWidget;
class TnDM;
class TnDMPowerParam;
class TnParam;
class TnFraProgressoQt;
class TnFraArvoreMensagem;
class TnFraListaMensagemQt;
class TnPainelGrades;

class TnFrmPowerParam : public TnFrmVisual
{
public:
    explicit TnFrmPowerParam(TnDMPowerParam* dm, QWidget* parent = nullptr);
    ~TnFrmPowerParam() override;

    TnDMPowerParam* Processo() const { return m_proc; }
    QWidget* Controle(const QString& alias) const;
    QLabel* RotuloErro(const QString& alias) const;
    QString ErroDoParametro(const QString& alias) const;
    TnFraProgressoQt* FrameProgresso() const { return m_progresso; }
    TnFraArvoreMensagem* ArvoreMensagem() const { return m_arvore; }
    TnFraListaMensagemQt* ListaMensagem() const { return m_lista; }
    // The result form shown after the last run (nullptr when none).
    QWidget* FormResultado() const { return m_resultado; }
    // The form model's grids, under the parameters.
    TnPainelGrades* Grades() const { return m_grades; }
    // The grid-manager result form whose main dataset this window's own editable grid shows:
    // made after the first run and kept, without a window (nullptr when none).
    TnDM* FormDaGrade() const { return m_formDaGrade.get(); }

    // Types a value into a parameter's control as the user would.
    bool DigitarParametro(const QString& alias, const QString& valor);
    // Writes the controls into the parameters, validates and runs; true when it ran.
    bool Executar();
    bool Executando() const { return m_executando; }
    // Escape or close during a run asks the run to stop instead.
    void reject() override;

protected:
    void TratarErro(const std::exception& e) override;
    QWidget* WidgetDoFoco(Nutilform::TnAlvoFoco alvo, const QString& nome) const override;
    void AntesAcao() override;
    // Labels follow their captions and styles (a totals bar bound to parameters).
    void ModeloMudou(Nutilform::TnControleForm* controle) override;
    void closeEvent(QCloseEvent* e) override;
    // The model's close query (a tabbed process asks about pending changes).
    bool PodeFecharModelo();

private:
    struct ControleParam
    {
        TnParam* param = nullptr;
        QWidget* widget = nullptr;
        QLabel* rotulo = nullptr;
        QLabel* erro = nullptr;
        QLabel* descricao = nullptr;   // linked edit: what the code names
    };
    void Montar();
    ControleParam CriarControle(TnParam* p, QWidget* pai);
    void GravarControle(ControleParam& c);
    // The value a control holds now (before it is written into its parameter).
    QString ValorControle(const ControleParam& c) const;
    // The result form is one that a run reconfigures (a grid manager's): it stays.
    bool ResultadoSegueExecucoes() const;
    // A grid-manager form whose only visible level is the main view over a dataset that an
    // editable grid of this window shows: that grid is the user's, the form gets no window.
    bool GradeDaJanela(TnDM* form) const;
    void CarregarControle(ControleParam& c);
    void AplicarEstados();
    void MostrarErroParam(const QString& alias, const QString& mensagem);
    void LimparErros();
    void MostrarResultado();
    ControleParam* ControleDe(const QString& alias);
    const ControleParam* ControleDe(const QString& alias) const;

    TnDMPowerParam* m_proc;
    std::vector<ControleParam> m_controles;
    QFormLayout* m_formParametros = nullptr;
    TnFraProgressoQt* m_progresso = nullptr;
    QTabWidget* m_mensagens = nullptr;
    TnFraArvoreMensagem* m_arvore = nullptr;
    TnFraListaMensagemQt* m_lista = nullptr;
    QPointer<QWidget> m_resultado;
    std::unique_ptr<TnDM> m_formDaGrade;
    TnPainelGrades* m_grades = nullptr;
    std::function<void(TnParam*)> m_alteradoAnterior;
    bool m_carregando = false;
    bool m_executando = false;
    bool m_fechando = false;   // closing asked the model already: reject does not ask again
    QWidget* m_paginasProcesso = nullptr;   // the model's pages in place of the parameters (freed before the process)
    int m_leitor = 0;
};
