// Dialogs of the host behind an installable interface: questions (nMessageDlg returns the
// index of the chosen caption), input, messages, file choice, the choice of a row in a grid
// over an in-memory dataset. The desktop program installs
// its widget realisation; the headless one takes scripted answers (tests fail on an
// unexpected question, batch runs take the default).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

enum class TnTipoDlg { Confirmacao, Informacao, Aviso, Erro, Pergunta };

// What a file chooser opens with: its title, the filter ("Texto|*.txt|Todos|*.*" or
// "Filter=...;DefaulExt=txt"), the default extension or pattern ("txt", "*.fpa;*.ctb": the
// filter entry of that pattern is the one first offered) and the starting name.
struct TnEscolhaArquivo
{
    QString titulo;
    QString filtro;
    QString padrao;
    QString nomeInicial;
    bool salvar = false;
};

class TnClientDataSet;

// The choice of one row of a dataset in a read-only grid of whole rows: the dataset's visible
// fields are the columns (title `DisplayLabel`, width `DisplayWidth` in characters).
struct TnEscolhaLinha
{
    QString titulo;
    TnClientDataSet* dados = nullptr;
    int largura = 0;   // pixels; 0: the dialog's own size
    int altura = 0;
    QString captionConfirmar = QStringLiteral("Selecionar");
    // Without the other button, however the dialog closes the selected row is the answer.
    bool exibirCancelar = true;
};

class IDialogos
{
public:
    virtual ~IDialogos() = default;
    // Index of the chosen caption (0 = the first).
    virtual int MessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captions, int padrao) = 0;
    // False when cancelled; `valor` holds the typed text.
    virtual bool InputQuery(const QString& titulo, const QString& prompt, QString& valor) = 0;
    virtual void ShowMessage(const QString& texto) = 0;
    virtual void ShowDialogMemo(const QString& titulo, const QString& texto) = 0;
    // Chosen path, empty when cancelled.
    virtual QString SelecionarArquivo(const QString& filtro, const QString& extensao, const QString& titulo,
                                      bool salvar) = 0;
    // The same with a starting name; by default the starting name is not offered.
    virtual QString EscolherArquivo(const TnEscolhaArquivo& e)
    {
        return SelecionarArquivo(e.filtro, e.padrao, e.titulo, e.salvar);
    }
    // Row of the dataset (0-based, in its order) selected when the dialog closed; -1 when
    // cancelled or without rows. By default the first row, the one selected on opening.
    virtual int EscolherLinha(const TnEscolhaLinha& e);
};

// Scripted answers: each question takes the next answer (an index, or a caption text); a
// row choice takes it too (a row index, or a text one of the row's visible fields shows).
class TnDialogosRoteirizados : public IDialogos
{
public:
    enum class Politica {
        Falhar,    // a question without answer throws (tests)
        Padrao,    // a question without answer takes its default (batch runs)
    };
    explicit TnDialogosRoteirizados(Politica politica = Politica::Padrao);

    void Responder(int indice);
    void Responder(const QString& captionOuTexto);
    // Answers for InputQuery / SelecionarArquivo.
    void ResponderTexto(const QString& texto);
    int RespostasPendentes() const { return int(m_respostas.size()); }
    void SetPolitica(Politica p) { m_politica = p; }

    struct Registro { QString texto; QStringList captions; int resposta; };
    const std::vector<Registro>& Transcricao() const { return m_transcricao; }
    const QStringList& Mensagens() const { return m_mensagens; }
    // Questions that found no answer under Politica::Falhar.
    int Falhas() const { return m_falhas; }

    int MessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captions, int padrao) override;
    bool InputQuery(const QString& titulo, const QString& prompt, QString& valor) override;
    void ShowMessage(const QString& texto) override;
    void ShowDialogMemo(const QString& titulo, const QString& texto) override;
    QString SelecionarArquivo(const QString& filtro, const QString& extensao, const QString& titulo, bool salvar) override;
    // Without an answer: the first row (batch runs) or a failure (tests).
    int EscolherLinha(const TnEscolhaLinha& e) override;
    // Notes the chooser asked for, then answers as SelecionarArquivo.
    QString EscolherArquivo(const TnEscolhaArquivo& e) override;
    const std::vector<TnEscolhaArquivo>& Escolhas() const { return m_escolhas; }

private:
    struct Resposta { int indice = -1; QString texto; };
    Politica m_politica;
    std::deque<Resposta> m_respostas;
    std::deque<QString> m_textos;
    std::vector<Registro> m_transcricao;
    QStringList m_mensagens;
    std::vector<TnEscolhaArquivo> m_escolhas;
    int m_falhas = 0;
};

// The installed dialogs (a scripted batch implementation until one is installed).
IDialogos& Dialogos();
// Installs an implementation; answers the previous one.
std::shared_ptr<IDialogos> SetDialogos(std::shared_ptr<IDialogos> dialogos);

// Default captions of a kind: confirmation/question "Sim"/"Não", others "OK".
QStringList CaptionsPadrao(TnTipoDlg tipo);
int nMessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captions = {}, int padrao = 0);
void nShowMessage(const QString& texto);
bool nInputQuery(const QString& titulo, const QString& prompt, QString& valor);
namespace Nutilform {
void ShowDialogMemo(const QString& titulo, const QString& texto);
}
QString SelecionarArquivo(const QString& filtro, const QString& extensao, const QString& titulo, bool salvar);
QString EscolherArquivo(const TnEscolhaArquivo& escolha);
int nEscolherLinha(const TnEscolhaLinha& escolha);
