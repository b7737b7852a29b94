// Web translator page.
#include "chart/NDPGoogleTradutor_U.h"

#include "host/framework/Nutilsessao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NMensagem_U.h"

#include <QUrl>

namespace {
const QString kOrigem = QStringLiteral("pIdiomaOrigem");
const QString kDestino = QStringLiteral("pIdiomaDestino");
const QString kOriginal = QStringLiteral("pTermoOriginal");
const QString kTraduzido = QStringLiteral("pTermoTraduzido");
const QStringList kClassesTraducao = {QStringLiteral("tlid-translation translation"), QStringLiteral("lRu31")};
} // namespace

const QString TnDPGoogleTradutor::kPaginaInicial = QStringLiteral("data:text/html,SSS");
const QString TnDPGoogleTradutor::kPrefixoTradutor = QStringLiteral("/?hl=pt-BR#");
const QString TnDPGoogleTradutor::kFalhaLeitura = QStringLiteral("ERRO|Não foi possível traduzir!");

TnDPGoogleTradutor::TnDPGoogleTradutor()
{
    npqPowerParam.Add({
        TnDefParam(kOrigem, QStringLiteral("Idioma Origem"), TnTipoParam::Combo, QStringLiteral("pt"))
            .Dicionario(QStringLiteral("DICIDIOMAGOOGLE")).Requerido().Hint(QStringLiteral("Selecione o idioma de origem")),
        TnDefParam(kDestino, QStringLiteral("Idioma Destino"), TnTipoParam::Combo, QStringLiteral("en"))
            .Dicionario(QStringLiteral("DICIDIOMAGOOGLE")).Requerido().Hint(QStringLiteral("Selecione o idioma de destino")),
        TnDefParam(kOriginal, QStringLiteral(" "), TnTipoParam::Memo)
            .Requerido().Hint(QStringLiteral("Informe o texto original, ou seja, o texto a ser traduzido")),
        TnDefParam(kTraduzido, QStringLiteral(" "), TnTipoParam::Memo)
            .Hint(QStringLiteral("Texto traduzido, retorno do texto original traduzido")),
    });
    CaptionProcesso = QStringLiteral("Tradutor");
}

void TnDPGoogleTradutor::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnDMPowerParamWebChrome::GerarPrincAction(lista, onExecute);
    TnMenuClasse m;
    m.categoria = QStringLiteral("05 Utilitários");
    m.caption = QStringLiteral("Tradutor");
    m.controlaDireito = false;
    if (TnAction* a = GerarActionMenu(lista, m, onExecute))
        a->CriarMenu = false;
}

void TnDPGoogleTradutor::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamWebChrome::AntesConfigurar(form);
    SetMsgExibir(true);
}

void TnDPGoogleTradutor::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamWebChrome::DepoisConfigurar(form);
    if (!form)
        return;
    // the memo writes the parameter as it is edited: what it shows when the form closes is what
    // the caller reads, with no copy at closing
    npqPowerParam.Param(kTraduzido).SetValue(QString());
    if (auto* pagina = form->Find<Nutilform::TnTabSheet>(QStringLiteral("tsPagina")))
        pagina->SetVisible(false);
}

void TnDPGoogleTradutor::ValidarDado()
{
    TnDMPowerParamWebChrome::ValidarDado();
    m_origem = Nutil::StrToTnGoogleIdioma(npqPowerParam.Param(kOrigem).GetAsString().trimmed());
    m_destino = Nutil::StrToTnGoogleIdioma(npqPowerParam.Param(kDestino).GetAsString().trimmed());
    m_texto = npqPowerParam.Param(kOriginal).GetAsString();
    npqPowerParam.Param(kTraduzido).SetValue(QString());
}

void TnDPGoogleTradutor::Executar()
{
    TnDMPowerParamWebChrome::Executar();
    m_endereco.clear();
    m_lendo = false;
    AbrirBowser(kPaginaInicial, !Nutil::EhCloud());
}

QString TnDPGoogleTradutor::PrefixoPagina() { return EnderecoTradutor() + kPrefixoTradutor; }

QString TnDPGoogleTradutor::EnderecoTraducao(Nutil::TnGoogleIdioma origem, Nutil::TnGoogleIdioma destino,
                                             const QString& texto)
{
    return PrefixoPagina() + Nutil::TnGoogleIdiomaToStr(origem) + QLatin1Char('/') + Nutil::TnGoogleIdiomaToStr(destino)
           + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

void TnDPGoogleTradutor::NavigateComplete(const QString& url)
{
    TnDMPowerParamWebChrome::NavigateComplete(url);
    if (url == kPaginaInicial) {
        // the translator page is loaded once per request
        if (m_endereco.isEmpty()) {
            m_endereco = EnderecoTraducao(m_origem, m_destino, m_texto);
            AbrirBowser(m_endereco, true);
        }
    } else if (url.contains(PrefixoPagina(), Qt::CaseInsensitive)) {
        LerTraducao();
    }
}

void TnDPGoogleTradutor::DocumentComplete(const QString& url)
{
    TnDMPowerParamWebChrome::DocumentComplete(url);
    if (!url.contains(PrefixoPagina(), Qt::CaseInsensitive) && url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) != 0
        && url != kPaginaInicial)
        LerTraducao();
}

void TnDPGoogleTradutor::LerTraducao()
{
    // reading stops at the result or after the fifth attempt, one second apart
    if (m_lendo)
        return;
    m_lendo = true;
    AguardarTexto(kClassesTraducao, 5, 1000, kFalhaLeitura);
}

QString TnDPGoogleTradutor::FiltrarTraducao(const QString& texto) { return Nutil::FiltrarTraducao(texto); }

void TnDPGoogleTradutor::Notificar(const QStringList& textos)
{
    TnDMPowerParamWebChrome::Notificar(textos);
    const QString primeiro = textos.value(0);
    if (primeiro != QLatin1String("ERRO")) {
        const QString traducao = FiltrarTraducao(primeiro);
        if (traducao.isEmpty())
            return;
        npqPowerParam.Param(kTraduzido).SetValue(traducao);
        StopLoad();
        ListaMensagem().Limpar();
        Msg(ntmSucesso, QStringLiteral("Tradução finalizada com sucesso!"));
        return;
    }
    StopLoad();
    ListaMensagem().Limpar();
    Msg(ntmErro, QStringLiteral("Não foi possível finalizar a tradução! Tente novamente mais tarde."));
}
