// Browser process base of the translator pages: opens addresses through a page provider,
// reports navigation and document completion once per load through the event loop, and
// waits for the text of page elements (AguardarTexto) in place of a page script; the page's
// answer arrives in Notificar, cut at "|".
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/net/NProvedorPagina_U.h"

#include <QStringList>
#include <functional>
#include <memory>

class QObject;
class QTimer;

class TnDMPowerParamWebChrome : public TnDMPowerParam
{
public:
    TnDMPowerParamWebChrome();
    ~TnDMPowerParamWebChrome() override;

    // Remembers the address; with `abrir` loads it, otherwise makes it current and reloads.
    virtual void AbrirBowser(const QString& url, bool abrir);
    void LoadURL(const QString& url);
    void Reload();
    // Drops the pending reports and ends the waiting for page text.
    void StopLoad();
    QString URLAtual() const { return m_url; }
    QString URLAberta() const { return m_urlAberta; }
    // The document of the current page (its source for fetched pages).
    QString DocumentoAtual() const { return m_documento; }
    int ControleVisual() const { return m_controleVisual; }

    // Page events, each once per load, never inside the call that caused them.
    virtual void NavigateComplete(const QString& url) {}
    virtual void DocumentComplete(const QString& url) {}
    virtual void DepoisAbrirPagina() {}
    // The page's answer, cut at "|".
    virtual void Notificar(const QStringList& textos) {}

    // Each interval (the first one after one interval), the text of the first element of
    // the first class list found, else of the next, goes to Notificar; after `tentativas`
    // checks without one, `falha`. With the manual provider the user is asked instead.
    void AguardarTexto(const QStringList& listasClasses, int tentativas, int intervaloMs, const QString& falha);
    bool Aguardando() const;

    // The translator site from the settings ([Tradutor] Endereco).
    static QString EnderecoTradutor();
    // What the manual provider shows: the languages and text of a "#origem/destino/texto" address.
    virtual QString TextoPedidoManual() const;

    TnProvedorPagina& Provedor();
    void SetProvedor(std::unique_ptr<TnProvedorPagina> provedor);

protected:
    void MontarForm(Nutilform::TnForm* form) override;
    // What the manual provider shows for a decoded "origem/destino/texto" fragment.
    QString TextoPedidoDoFragmento(const QString& fragmento) const;

private:
    QObject* Contexto();
    void Postar(std::function<void()> fn);
    void Protegido(const std::function<void()>& fn);
    QString Buscar(const QString& url);
    void AtualizarPagina();
    void Verificar(int geracao, const QStringList& listas, int tentativa, int tentativas, int intervaloMs,
                   const QString& falha);

    std::unique_ptr<TnProvedorPagina> m_provedor;
    std::unique_ptr<QObject> m_contexto;
    QTimer* m_espera = nullptr;
    QString m_url;
    QString m_urlAberta;
    QString m_documento;
    int m_geracao = 0;
    int m_controleVisual = 0;
};
