// Web translator page: translates a short text between two of the translator's 64 languages
// and hands the translation (as the user may still correct it) back to the register that
// opened it by class name. The page comes through the host's page provider: the manual one
// asks the user, the address-based one reads the translator page.
#pragma once

#include "host/core/NGoogleIdioma_U.h"
#include "host/net/NDMPowerParamWebChrome_U.h"

class TnDPGoogleTradutor : public TnDMPowerParamWebChrome
{
public:
    TnDPGoogleTradutor();

    static const QString kPaginaInicial;     // "data:text/html,SSS"
    static const QString kPrefixoTradutor;   // "/?hl=pt-BR#"
    static const QString kFalhaLeitura;      // what the reading notifies after its attempts

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ValidarDado() override;
    void Executar() override;

    void NavigateComplete(const QString& url) override;
    void DocumentComplete(const QString& url) override;
    void Notificar(const QStringList& textos) override;

    // The translator's base address followed by the fixed prefix.
    static QString PrefixoPagina();
    // The request's address: prefix, source code, "/", target code, "/", the text percent-encoded.
    static QString EnderecoTraducao(Nutil::TnGoogleIdioma origem, Nutil::TnGoogleIdioma destino, const QString& texto);
    // A translation as kept (Nutil::FiltrarTraducao).
    static QString FiltrarTraducao(const QString& texto);

    Nutil::TnGoogleIdioma IdiomaOrigem() const { return m_origem; }
    Nutil::TnGoogleIdioma IdiomaDestino() const { return m_destino; }
    QString EnderecoPedido() const { return m_endereco; }

private:
    void LerTraducao();
    Nutil::TnGoogleIdioma m_origem = Nutil::TnGoogleIdioma::giPortugues;
    Nutil::TnGoogleIdioma m_destino = Nutil::TnGoogleIdioma::giIngles;
    QString m_texto;
    QString m_endereco;
    bool m_lendo = false;   // the reading of the request's page has started
};
