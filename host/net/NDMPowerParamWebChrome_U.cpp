// Browser process base of the translator pages.
#include "host/net/NDMPowerParamWebChrome_U.h"

#include "host/core/NGoogleIdioma_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/net/Nutilhtml_U.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

namespace {
// Loads pages and waits for text in them without blocking the caller: the work is queued on the
// event loop and run inside Protegido. The counter m_geracao ties queued work to its load.
// StopLoad raises it, and queued functions that hold an older number return without acting.
// LoadURL fetches the document and then fires the page events, while AguardarTexto polls the
// document with a timer, or asks the user when the provider is manual. The panel name below links
// MontarForm, which creates the panel, with AtualizarPagina, which fills it.
const QString kPainelPagina = QStringLiteral("pnlPagina");
}

TnDMPowerParamWebChrome::TnDMPowerParamWebChrome() = default;

TnDMPowerParamWebChrome::~TnDMPowerParamWebChrome() = default;

// Parent of the wait timer and context of the queued calls. Those capture this, and Qt drops them
// when the context is destroyed with the object.
QObject* TnDMPowerParamWebChrome::Contexto()
{
    if (!m_contexto)
        m_contexto = std::make_unique<QObject>();
    return m_contexto.get();
}

// Page events run from the event loop: their errors cannot reach a caller, so they go to
// the process's messages and the log.
void TnDMPowerParamWebChrome::Protegido(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what());
        Nutil::LogAviso(QStringLiteral("Página %1: %2").arg(m_url, texto));
        Msg(ntmErro, texto);
    }
}

// A zero timer fires only after control returns to the event loop, so the caller finishes before
// fn starts.
void TnDMPowerParamWebChrome::Postar(std::function<void()> fn)
{
    QTimer::singleShot(0, Contexto(), [this, fn = std::move(fn)] { Protegido(fn); });
}

TnProvedorPagina& TnDMPowerParamWebChrome::Provedor()
{
    // Created on first use, so a provider given through SetProvedor beforehand is used instead of
    // the default; setting null brings the default back at the next call.
    if (!m_provedor)
        m_provedor = CriarProvedorPagina();
    return *m_provedor;
}

void TnDMPowerParamWebChrome::SetProvedor(std::unique_ptr<TnProvedorPagina> provedor) { m_provedor = std::move(provedor); }

QString TnDMPowerParamWebChrome::EnderecoTradutor()
{
    // Trailing slashes are cut, so a path can be appended with its own slash. A setting that is
    // blank or only slashes falls back to the default.
    QString e = Nutilarquivo::CriarINIPrograma()->value(QStringLiteral("Tradutor/Endereco")).toString().trimmed();
    while (e.endsWith(QLatin1Char('/')))
        e.chop(1);
    return e.isEmpty() ? QStringLiteral("https://translate.google.com") : e;
}

void TnDMPowerParamWebChrome::AbrirBowser(const QString& url, bool abrir)
{
    m_urlAberta = url;
    if (abrir) {
        LoadURL(url);
    } else {
        m_url = url;
        Reload();
    }
    // The load has only been queued at this point, so messages from its own page events come after
    // this clearing and are kept.
    if (MsgExibir())
        ListaMensagem().Limpar();
    m_controleVisual = 1;
}

QString TnDMPowerParamWebChrome::Buscar(const QString& url)
{
    // Inline data and the blank page are answered here, without creating or calling the provider.
    if (url.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return Nutilhtml::ConteudoData(url);
    if (url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
        return QString();
    return Provedor().Buscar(url);
}

void TnDMPowerParamWebChrome::LoadURL(const QString& url)
{
    // Must come before the number is captured. From 4, this load raises it to 5 and keeps 5; a
    // second LoadURL makes it 6, and the first one then returns before fetching.
    StopLoad();
    m_url = url;
    const int geracao = m_geracao;
    Postar([this, url, geracao] {
        if (geracao != m_geracao)
            return;
        // If the fetch throws, Protegido reports it, the previous document stays and no page event
        // fires.
        m_documento = Buscar(url);
        AtualizarPagina();
        // Checked again after each step, because an event handler may itself load or stop, and the
        // remaining events would then belong to an abandoned page.
        if (geracao != m_geracao)
            return;
        NavigateComplete(url);
        if (geracao != m_geracao)
            return;
        DocumentComplete(url);
        if (geracao != m_geracao)
            return;
        DepoisAbrirPagina();
    });
}

void TnDMPowerParamWebChrome::Reload() { LoadURL(m_url); }

void TnDMPowerParamWebChrome::StopLoad()
{
    ++m_geracao;
    if (m_espera) {
        m_espera->stop();
        // deleteLater, since Verificar calls this from within the timer's own timeout.
        m_espera->deleteLater();
        m_espera = nullptr;
    }
}

bool TnDMPowerParamWebChrome::Aguardando() const { return m_espera != nullptr; }

QString TnDMPowerParamWebChrome::TextoPedidoManual() const
{
    return TextoPedidoDoFragmento(QUrl::fromPercentEncoding(m_url.section(QLatin1Char('#'), 1).toUtf8()));
}

// The text is everything after the second slash, so "en/pt/a/b" asks for "a/b" from en to pt.
// Without both languages the prompt only names the page address. A code that the language lookup
// rejects is shown as it is.
QString TnDMPowerParamWebChrome::TextoPedidoDoFragmento(const QString& fragmento) const
{
    const QString origem = fragmento.section(QLatin1Char('/'), 0, 0);
    const QString destino = fragmento.section(QLatin1Char('/'), 1, 1);
    const QString texto = fragmento.section(QLatin1Char('/'), 2);
    auto nome = [](const QString& codigo) {
        try {
            return Nutil::NomeIdiomaGoogle(Nutil::StrToTnGoogleIdioma(codigo)) + QStringLiteral(" (") + codigo + QLatin1Char(')');
        } catch (const Exception&) {
            return codigo;
        }
    };
    if (origem.isEmpty() || destino.isEmpty())
        return QStringLiteral("Informe o texto da página %1:").arg(m_url);
    // The three values go in with one arg call, so a "%1" inside the user's text is not replaced.
    return QStringLiteral("Traduza de %1 para %2:\n\n%3").arg(nome(origem), nome(destino), texto);
}

void TnDMPowerParamWebChrome::AguardarTexto(const QStringList& listasClasses, int tentativas, int intervaloMs,
                                            const QString& falha)
{
    const int geracao = m_geracao;
    if (Provedor().Manual()) {
        Postar([this, geracao, falha] {
            if (geracao != m_geracao)
                return;
            QString valor;
            const bool ok = nInputQuery(QStringLiteral("Tradutor"), TextoPedidoManual(), valor);
            // A load or stop made while the question was open voids the answer. Otherwise,
            // cancelling or leaving it empty delivers falha.
            if (geracao != m_geracao)
                return;
            Notificar((ok && !valor.isEmpty() ? valor : falha).split(QLatin1Char('|')));
        });
        return;
    }
    if (m_espera)
        m_espera->deleteLater();
    m_espera = new QTimer(Contexto());
    m_espera->setSingleShot(true);
    // Shared, so the count lasts from one timeout to the next.
    auto tentativa = std::make_shared<int>(0);
    QObject::connect(m_espera, &QTimer::timeout, Contexto(), [=, this] {
        Protegido([&] { Verificar(geracao, listasClasses, ++*tentativa, tentativas, intervaloMs, falha); });
    });
    m_espera->start(intervaloMs);
}

void TnDMPowerParamWebChrome::Verificar(int geracao, const QStringList& listas, int tentativa, int tentativas,
                                        int intervaloMs, const QString& falha)
{
    if (geracao != m_geracao)
        return;
    // The first check uses the document already loaded; later ones fetch it again. With 3 attempts
    // that means at most two new fetches.
    if (tentativa > 1) {
        m_documento = Buscar(m_url); // the page as it is now
        AtualizarPagina();
        if (geracao != m_geracao)
            return;
    }
    for (const QString& classes : listas)
        if (const auto texto = Nutilhtml::TextoDaClasse(m_documento, classes)) {
            // Stopping comes first, so a load or wait started inside Notificar is not cancelled by
            // it.
            StopLoad();
            Notificar(texto->split(QLatin1Char('|')));
            return;
        }
    if (tentativa >= tentativas) {
        StopLoad();
        Notificar(falha.split(QLatin1Char('|')));
        return;
    }
    // The timer is single-shot and restarted only after a check ends, so a slow fetch delays the
    // next check instead of overlapping it.
    if (m_espera)
        m_espera->start(intervaloMs);
}

void TnDMPowerParamWebChrome::MontarForm(Nutilform::TnForm* form)
{
    TnDMPowerParam::MontarForm(form);
    form->CriarTabSheet(QStringLiteral("Parâmetros"), QStringLiteral("tsParametros"));
    auto* pagina = form->CriarTabSheet(QStringLiteral("Página"), QStringLiteral("tsPagina"));
    form->CriarPainel(kPainelPagina, pagina);
    // Shows a page that was loaded before the form existed.
    AtualizarPagina();
}

void TnDMPowerParamWebChrome::AtualizarPagina()
{
    // Without a form the document is still kept, and loading and waiting go on.
    if (!Form())
        return;
    if (auto* painel = Form()->Find<Nutilform::TnPainel>(kPainelPagina)) {
        painel->SetLayout(QStringLiteral("endereco"), m_url);
        painel->SetLayout(QStringLiteral("texto"), Nutilhtml::TextoSemTags(m_documento));
    }
}
