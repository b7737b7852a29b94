// Dialog interface, scripted answers and the installed implementation.
#include "host/framework/NDialogos_U.h"

#include "host/core/Excecoes.h"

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

TnDialogosRoteirizados::TnDialogosRoteirizados(Politica politica) : m_politica(politica) {}

void TnDialogosRoteirizados::Responder(int indice) { m_respostas.push_back({indice, QString()}); }

void TnDialogosRoteirizados::Responder(const QString& captionOuTexto) { m_respostas.push_back({-1, captionOuTexto}); }

void TnDialogosRoteirizados::ResponderTexto(const QString& texto) { m_textos.push_back(texto); }

int TnDialogosRoteirizados::MessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captionsDadas, int padrao)
{
    const QStringList captions = captionsDadas.isEmpty() ? CaptionsPadrao(tipo) : captionsDadas;
    int escolha = padrao;
    if (captions.size() <= 1 && m_respostas.empty()) {
        // a plain notice needs no answer
        escolha = 0;
    } else if (!m_respostas.empty()) {
        Resposta r = m_respostas.front();
        m_respostas.pop_front();
        if (r.indice >= 0) {
            escolha = r.indice;
        } else {
            escolha = -1;
            for (int i = 0; i < captions.size(); ++i)
                if (captions[i].compare(r.texto, Qt::CaseInsensitive) == 0)
                    escolha = i;
        }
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

QString TnDialogosRoteirizados::SelecionarArquivo(const QString&, const QString&, const QString& titulo, bool)
{
    QString v;
    return InputQuery(titulo, titulo, v) ? v : QString();
}

QString TnDialogosRoteirizados::EscolherArquivo(const TnEscolhaArquivo& e)
{
    m_escolhas.push_back(e);
    return SelecionarArquivo(e.filtro, e.padrao, e.titulo, e.salvar);
}

namespace {
std::shared_ptr<IDialogos>& Instalado()
{
    static std::shared_ptr<IDialogos> d = std::make_shared<TnDialogosRoteirizados>();
    return d;
}
} // namespace

IDialogos& Dialogos() { return *Instalado(); }

std::shared_ptr<IDialogos> SetDialogos(std::shared_ptr<IDialogos> dialogos)
{
    auto anterior = Instalado();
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
