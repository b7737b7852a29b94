// Dialog interface, scripted answers and the installed implementation.
#include "host/framework/NDialogos_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"

// Answers dialogs from queues filled beforehand and holds the one installed implementation that
// the free functions forward to. Questions and row choices take from one answer queue in call
// order; text input and file choice take from a separate text queue. When a queue is empty, the
// policy decides between counting a failure and throwing, or falling back to a default; a notice
// with at most one caption is exempt. A script therefore queues its answers first, runs the code,
// then reads the transcript, the messages and the failure count.
QStringList CaptionsPadrao(TnTipoDlg tipo)
{
    switch (tipo) {
    case TnTipoDlg::Confirmacao:
    case TnTipoDlg::Pergunta:
        return {QStringLiteral("Sim"), QStringLiteral("Não")};
    default:
        return {QStringLiteral("OK")};
    }
}

int IDialogos::EscolherLinha(const TnEscolhaLinha& e) { return e.dados && !e.dados->IsEmpty() ? 0 : -1; }

TnDialogosRoteirizados::TnDialogosRoteirizados(Politica politica) : m_politica(politica) {}

void TnDialogosRoteirizados::Responder(int indice) { m_respostas.push_back({indice, QString()}); }

// Index -1 marks an answer to be matched by text, so a negative index given to the other overload
// is treated as a text answer too.
void TnDialogosRoteirizados::Responder(const QString& captionOuTexto) { m_respostas.push_back({-1, captionOuTexto}); }

void TnDialogosRoteirizados::ResponderTexto(const QString& texto) { m_textos.push_back(texto); }

int TnDialogosRoteirizados::MessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captionsDadas, int padrao)
{
    const QStringList captions = captionsDadas.isEmpty() ? CaptionsPadrao(tipo) : captionsDadas;
    // Under Politica::Padrao with no answer queued, this value is returned without a range check.
    int escolha = padrao;
    // Tested before the policy, so an unanswered notice does not throw under Politica::Falhar.
    // With answers queued, a notice takes the front one like any question, so a script has to
    // count it.
    if (captions.size() <= 1 && m_respostas.empty()) {
        // a plain notice needs no answer
        escolha = 0;
    } else if (!m_respostas.empty()) {
        // Taken off the queue before it is checked: an invalid answer is used up even though the
        // call throws.
        Resposta r = m_respostas.front();
        m_respostas.pop_front();
        if (r.indice >= 0) {
            escolha = r.indice;
        } else {
            escolha = -1;
            // Captions match without regard to case: "sim" against "Sim"/"Não" gives 0. The loop
            // runs to the end, so the last of two equal captions wins.
            for (int i = 0; i < captions.size(); ++i)
                if (captions[i].compare(r.texto, Qt::CaseInsensitive) == 0)
                    escolha = i;
        }
        // Also catches a text that matched no caption, still -1 here. Throwing before the
        // transcript entry keeps refused answers out of it.
        if (escolha < 0 || escolha >= captions.size()) {
            ++m_falhas;
            throw Exception(QStringLiteral("Resposta roteirizada inválida para a pergunta \"%1\" (opções: %2).")
                                .arg(texto, captions.join(QStringLiteral(", "))));
        }
    } else if (m_politica == Politica::Falhar) {
        ++m_falhas;
        throw Exception(QStringLiteral("Pergunta inesperada: \"%1\" (opções: %2).")
                            .arg(texto, captions.join(QStringLiteral(", "))));
    }
    m_transcricao.push_back({texto, captions, escolha});
    return escolha;
}

bool TnDialogosRoteirizados::InputQuery(const QString& titulo, const QString& prompt, QString& valor)
{
    if (!m_textos.empty()) {
        valor = m_textos.front();
        m_textos.pop_front();
        m_transcricao.push_back({prompt, {}, 0});
        return true;
    }
    // Without a text, the batch policy acts as a cancel: `valor` keeps what the caller put in it
    // and the transcript gets no entry.
    if (m_politica == Politica::Falhar) {
        ++m_falhas;
        throw Exception(QStringLiteral("Entrada inesperada: \"%1\".").arg(prompt.isEmpty() ? titulo : prompt));
    }
    return false;
}

void TnDialogosRoteirizados::ShowMessage(const QString& texto) { m_mensagens << texto; }

void TnDialogosRoteirizados::ShowDialogMemo(const QString& titulo, const QString& texto)
{
    m_mensagens << (titulo.isEmpty() ? texto : titulo + QStringLiteral(": ") + texto);
}

// File choice is a text input whose title doubles as prompt; the filter, the extension and the
// save flag do not affect the answer.
QString TnDialogosRoteirizados::SelecionarArquivo(const QString&, const QString&, const QString& titulo, bool)
{
    QString v;
    return InputQuery(titulo, titulo, v) ? v : QString();
}

namespace {
// The row whose visible field shows `texto` (-1: none).
int LinhaComTexto(TnClientDataSet& ds, const QString& texto)
{
    // The search moves the dataset's cursor, so the current record is kept and restored
    // afterwards. RecNo counts from 1 and answers from 0: a match on record 3 gives 2.
    const int atual = ds.RecNo();
    int achada = -1;
    for (ds.First(); !ds.Eof() && achada < 0; ds.Next())
        for (int f = 0; f < ds.FieldCount(); ++f)
            if (ds.Fields(f)->Visible && ds.Fields(f)->AsString().trimmed() == texto.trimmed())
                achada = ds.RecNo() - 1;
    if (atual > 0)
        ds.SetRecNo(atual);
    return achada;
}
} // namespace

int TnDialogosRoteirizados::EscolherLinha(const TnEscolhaLinha& e)
{
    const int linhas = e.dados ? e.dados->RecordCount() : 0;
    int escolha = linhas > 0 ? 0 : -1;
    if (!m_respostas.empty()) {
        Resposta r = m_respostas.front();
        m_respostas.pop_front();
        // A text answer without a dataset becomes -1 and fails the range check below.
        escolha = r.indice >= 0 ? r.indice : (e.dados ? LinhaComTexto(*e.dados, r.texto) : -1);
        // With 3 rows, 0 to 2 pass. Without rows no queued answer can pass, so only an unanswered
        // call under the batch policy returns -1.
        if (escolha < 0 || escolha >= linhas) {
            ++m_falhas;
            throw Exception(QStringLiteral("Resposta roteirizada inválida para a escolha \"%1\" (%2 linhas).")
                                .arg(e.titulo)
                                .arg(linhas));
        }
    } else if (m_politica == Politica::Falhar) {
        ++m_falhas;
        throw Exception(QStringLiteral("Escolha inesperada: \"%1\".").arg(e.titulo));
    }
    m_transcricao.push_back({e.titulo, {e.captionConfirmar}, escolha});
    return escolha;
}

QString TnDialogosRoteirizados::EscolherArquivo(const TnEscolhaArquivo& e)
{
    // Recorded before answering, so the request stays in the list even if the missing answer
    // throws.
    m_escolhas.push_back(e);
    return SelecionarArquivo(e.filtro, e.padrao, e.titulo, e.salvar);
}

namespace {
// Built on first use, and returned by reference so that SetDialogos can replace the pointer
// itself.
std::shared_ptr<IDialogos>& Instalado()
{
    static std::shared_ptr<IDialogos> d = std::make_shared<TnDialogosRoteirizados>();
    return d;
}
} // namespace

IDialogos& Dialogos() { return *Instalado(); }

std::shared_ptr<IDialogos> SetDialogos(std::shared_ptr<IDialogos> dialogos)
{
    // A copy, not a reference: it keeps the previous implementation alive through the assignment
    // and lets the caller install it again later.
    auto anterior = Instalado();
    // A null argument installs a fresh scripted implementation, so Dialogos() has an object to
    // dereference.
    Instalado() = dialogos ? std::move(dialogos) : std::make_shared<TnDialogosRoteirizados>();
    return anterior;
}

int nMessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captions, int padrao)
{
    return Dialogos().MessageDlg(texto, tipo, captions, padrao);
}

void nShowMessage(const QString& texto) { Dialogos().ShowMessage(texto); }

bool nInputQuery(const QString& titulo, const QString& prompt, QString& valor)
{
    return Dialogos().InputQuery(titulo, prompt, valor);
}

namespace Nutilform {
void ShowDialogMemo(const QString& titulo, const QString& texto) { Dialogos().ShowDialogMemo(titulo, texto); }
}

QString SelecionarArquivo(const QString& filtro, const QString& extensao, const QString& titulo, bool salvar)
{
    return Dialogos().SelecionarArquivo(filtro, extensao, titulo, salvar);
}

QString EscolherArquivo(const TnEscolhaArquivo& escolha) { return Dialogos().EscolherArquivo(escolha); }

int nEscolherLinha(const TnEscolhaLinha& escolha) { return Dialogos().EscolherLinha(escolha); }
