// Web translator of the plan language grids: translates a block of account descriptions (one
// per line) from Portuguese into one target language and hands the translated lines, in the
// same order, to whoever asked (the whole-plan translation); one answer per request.
#pragma once

#include "host/core/NGoogleIdioma_U.h"
#include "host/net/NDMPowerParamWebChrome_U.h"

#include <functional>

// Receives a translation; answers whether the translator goes on loading.
using TOnProcessarTraducao = std::function<bool(const QString& traducao)>;

class TVornDPConfigurarIdiomaTradutor : public TnDMPowerParamWebChrome
{
public:
    TVornDPConfigurarIdiomaTradutor();

    static const QString kPaginaInicial;   // "data:text/html,SSS"
    static const QString kFalhaPagina;     // what the page notifies when no translation appears
    static const QString kMensagemFalha;   // "Não foi possível finalizar a tradução! ..."

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ValidarDado() override;
    void Executar() override;
    void NavigateComplete(const QString& url) override;
    void Notificar(const QStringList& textos) override;
    // The manual provider shows the text form-decoded ("+" as a blank).
    QString TextoPedidoManual() const override;

    // Translator page: "<site>/?hl=pt-BR#pt/<destino>/<text form-encoded>".
    static QString EnderecoTraducao(Nutil::TnGoogleIdioma destino, const QString& texto);
    // Whether a loaded address is the translator's page.
    static bool EhPaginaTradutor(const QString& url);
    // Each line (cut at line feeds) filtered, the lines joined by CR LF.
    static QString FiltrarLinhas(const QString& texto);

    TOnProcessarTraducao OnProcessarTraducao;
    std::function<void()> OnError;
    QString Traducao() const { return m_traducao; }

private:
    Nutil::TnGoogleIdioma m_destino = Nutil::TnGoogleIdioma::giIngles;
    QString m_termo;
    QString m_traducao;
    bool m_processou = false;   // the current page's answer was handled: later notices are ignored
};
