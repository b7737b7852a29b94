// Loopback HTTP(S) server of the tests: routes by method and path answer a status, headers
// and a body (late or cut short when asked) and every request is recorded, multipart parts
// included. The https mode serves the kit's self-signed certificate, valid for a century.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace VornTestKit {

struct RequisicaoRecebida
{
    struct Parte { QString nome; QString arquivo; QString tipo; QByteArray dados; };
    QString metodo;
    QString caminho;                  // without the query
    QString query;                    // as received (still encoded)
    QMap<QString, QString> headers;   // names in lower case
    QByteArray corpo;
    QList<Parte> partes;              // multipart/form-data
    QString Header(const QString& nome) const { return headers.value(nome.toLower()); }
    // A query value, decoded.
    QString Query(const QString& nome) const;
};

struct RespostaFalsa
{
    RespostaFalsa(int status_ = 200, QByteArray corpo_ = {}, QList<QPair<QByteArray, QByteArray>> headers_ = {},
                  int atrasoMs_ = 0, qint64 cortarEm_ = -1)
        : status(status_), corpo(std::move(corpo_)), headers(std::move(headers_)), atrasoMs(atrasoMs_), cortarEm(cortarEm_) {}
    int status = 200;
    QByteArray corpo;
    QList<QPair<QByteArray, QByteArray>> headers;
    int atrasoMs = 0;                 // answer only after this delay
    qint64 cortarEm = -1;             // send only these bytes of the body, then close
};

class ServidorHTTPFalso
{
public:
    explicit ServidorHTTPFalso(bool https = false);
    ~ServidorHTTPFalso();

    quint16 Porta() const;
    // "http://127.0.0.1:<port>" (https in the https mode).
    QString Base() const;
    void Rota(const QString& metodo, const QString& caminho, const RespostaFalsa& resposta);
    void Rota(const QString& metodo, const QString& caminho,
              std::function<RespostaFalsa(const RequisicaoRecebida&)> resposta);
    const std::vector<RequisicaoRecebida>& Recebidas() const;
    int Contar(const QString& metodo, const QString& caminho) const;
    void LimparRecebidas();

    // The PEM certificate of the https mode (name it in the settings to trust it).
    static QString CaminhoCertificado();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A port of 127.0.0.1 where nothing listens (bound, then released).
quint16 PortaFechada();

} // namespace VornTestKit
