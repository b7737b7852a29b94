// Web translator of the plan language grids.
#include "core/plan/VornDPConfigurarIdiomaTradutor_U.h"

#include "host/framework/Nutilsessao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NMensagem_U.h"

#include <QUrl>

namespace {
// Translates a text by driving a web page and handing the result to a callback. ValidarDado must
// run first, since it stores the target language and the text that the navigation uses later.
// Executar opens a fixed start page; its completion opens the translator's address, and the
// completion of that page starts the wait for the translated text. Notificar receives the text or
// a failure, and m_processou lets one answer through per request.
const QString kDestino = QStringLiteral("pIdiomaDestino");
const QString kOriginal = QStringLiteral("pTermoOriginal");
const QString kPrefixo = QStringLiteral("/?hl=pt-BR#");
const QString kPrefixoIdioma = QStringLiteral("/?sl=");
const QStringList kClassesTraducao = {QStringLiteral("tlid-translation translation"), QStringLiteral("lRu31")};
const QString kCRLF = QStringLiteral("\r\n");
} // namespace

// NavigateComplete recognises the start page by comparing the whole address with this text, so
// both uses must share the constant.
const QString TVornDPConfigurarIdiomaTradutor::kPaginaInicial = QStringLiteral("data:text/html,SSS");
// The part before "|" is what Notificar tests: the notice arrives cut at that sign, with "ERRO" as
// its first piece.
const QString TVornDPConfigurarIdiomaTradutor::kFalhaPagina = QStringLiteral("ERRO|Não foi possível traduzir!");
const QString TVornDPConfigurarIdiomaTradutor::kMensagemFalha =
    QStringLiteral("Não foi possível finalizar a tradução! Tente novamente mais tarde.");

TVornDPConfigurarIdiomaTradutor::TVornDPConfigurarIdiomaTradutor()
{
    npqPowerParam.Add({
        TnDefParam(kDestino, QStringLiteral("Idioma Destino"), TnTipoParam::Combo, QStringLiteral("en"))
            .Dicionario(QStringLiteral("DICIDIOMAGOOGLE")).Requerido().Hint(QStringLiteral("Selecione o idioma de destino")),
        TnDefParam(kOriginal, QStringLiteral(" "), TnTipoParam::Memo)
            .Requerido().Hint(QStringLiteral("Informe o texto original, ou seja, o texto a ser traduzido")),
    });
    CaptionProcesso = QStringLiteral("Tradutor");
}

void TVornDPConfigurarIdiomaTradutor::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnDMPowerParamWebChrome::GerarPrincAction(lista, onExecute);
    TnMenuClasse m;
    m.categoria = QStringLiteral("05 Utilitários");
    m.caption = QStringLiteral("Tradutor");
    m.controlaDireito = false;
    // The action may not be created, hence the test; when it is, it is kept out of the menu.
    if (TnAction* a = GerarActionMenu(lista, m, onExecute))
        a->CriarMenu = false;
}

void TVornDPConfigurarIdiomaTradutor::ValidarDado()
{
    TnDMPowerParamWebChrome::ValidarDado();
    m_destino = Nutil::StrToTnGoogleIdioma(npqPowerParam.Param(kDestino).GetAsString().trimmed());
    m_termo = npqPowerParam.Param(kOriginal).GetAsString();
}

void TVornDPConfigurarIdiomaTradutor::Executar()
{
    TnDMPowerParamWebChrome::Executar();
    // Clears the previous answer, so Traducao() is empty until this request succeeds.
    m_traducao.clear();
    m_processou = false;
    AbrirBowser(kPaginaInicial, !Nutil::EhCloud());
}

QString TVornDPConfigurarIdiomaTradutor::EnderecoTraducao(Nutil::TnGoogleIdioma destino, const QString& texto)
{
    // form encoding: blanks as "+", everything else outside the unreserved set percent-encoded
    const QByteArray codificado = QUrl::toPercentEncoding(texto, QByteArrayLiteral(" ")).replace(' ', '+');
    return EnderecoTradutor() + kPrefixo + Nutil::TnGoogleIdiomaToStr(Nutil::TnGoogleIdioma::giPortugues)
           + QLatin1Char('/') + Nutil::TnGoogleIdiomaToStr(destino) + QLatin1Char('/') + QString::fromLatin1(codificado);
}

bool TVornDPConfigurarIdiomaTradutor::EhPaginaTradutor(const QString& url)
{
    const QString base = EnderecoTradutor();
    return url.contains(base + kPrefixo, Qt::CaseInsensitive) || url.contains(base + kPrefixoIdioma, Qt::CaseInsensitive);
}

QString TVornDPConfigurarIdiomaTradutor::TextoPedidoManual() const
{
    // Takes everything after the first "#". The "+" signs become blanks before the percent
    // decoding; in the other order a "%2B" from the text would end up as a blank too.
    QString fragmento = URLAtual().section(QLatin1Char('#'), 1);
    fragmento.replace(QLatin1Char('+'), QLatin1Char(' '));
    return TextoPedidoDoFragmento(QUrl::fromPercentEncoding(fragmento.toUtf8()));
}

void TVornDPConfigurarIdiomaTradutor::NavigateComplete(const QString& url)
{
    TnDMPowerParamWebChrome::NavigateComplete(url);
    if (url == kPaginaInicial) {
        m_processou = false;
        // The start page has finished loading, so the real request goes out with the values stored
        // by ValidarDado.
        AbrirBowser(EnderecoTraducao(m_destino, m_termo), true);
    } else if (EhPaginaTradutor(url) && !m_processou) {
        // Not started again once an answer was handled, even if the translator's page reports
        // another completed load.
        AguardarTexto(kClassesTraducao, 5, 1000, kFalhaPagina);
    }
}

QString TVornDPConfigurarIdiomaTradutor::FiltrarLinhas(const QString& texto)
{
    // Empty lines are kept by the split, so a blank line in the middle still holds its place and
    // later lines keep their position.
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        l = Nutil::FiltrarTraducao(l);
    return linhas.join(kCRLF);
}

void TVornDPConfigurarIdiomaTradutor::Notificar(const QStringList& textos)
{
    TnDMPowerParamWebChrome::Notificar(textos);
    if (m_processou)
        return;
    // Set before any callback runs, so a further notice arriving meanwhile is ignored.
    m_processou = true;
    // the page's text is cut at "|": put it together again
    const QString traducao = textos.value(0) == QLatin1String("ERRO") ? QString() : FiltrarLinhas(textos.join(QLatin1Char('|')));
    if (traducao.isEmpty()) {
        // a failure notice, or nothing left once filtered: the request ends here
        StopLoad();
        // Earlier messages are dropped, leaving the general failure text to be shown.
        ListaMensagem().Limpar();
        Msg(ntmErro, kMensagemFalha);
        if (OnError)
            OnError();
        return;
    }
    m_traducao = traducao;
    // The callback decides whether loading goes on; with no callback set, nothing is stopped.
    if (OnProcessarTraducao && !OnProcessarTraducao(traducao))
        StopLoad();
}
