// Loopback HTTP(S) server of the tests.
#include "host/testkit/ServidorHTTPFalso.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#ifndef VORN_TESTKIT_DIR
#error "VORN_TESTKIT_DIR must name host/testkit"
#endif

namespace VornTestKit {

namespace {

// A status not listed gets the neutral text "Status"; HTTP clients go by the number, so tests may
// answer with other codes too.
QByteArray Motivo(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Reads a quoted attribute of a header line: from form-data; name="doc"; filename="a.pdf" the key
// name gives doc and filename gives a.pdf. A missing attribute gives a null string.
QString Atributo(const QByteArray& linha, const char* nome)
{
    const QByteArray chave = QByteArray(nome) + "=\"";
    const int p = linha.indexOf(chave);
    if (p < 0)
        return QString();
    const int ini = p + chave.size();
    return QString::fromUtf8(linha.mid(ini, linha.indexOf('"', ini) - ini));
}

// Splits a multipart body into its parts. Another content type, or one without a boundary, gives
// an empty list, so the caller can pass any request.
QList<RequisicaoRecebida::Parte> Partes(const QString& tipo, const QByteArray& corpo)
{
    QList<RequisicaoRecebida::Parte> r;
    const int p = tipo.indexOf(QLatin1String("boundary="));
    if (!tipo.startsWith(QLatin1String("multipart/form-data")) || p < 0)
        return r;
    // Skips the 9 characters of "boundary=", stops at the next parameter and drops the quotes:
    // boundary="X"; a=b gives X.
    QString fronteira = tipo.mid(p + 9).section(QLatin1Char(';'), 0, 0).trimmed();
    fronteira.remove(QLatin1Char('"'));
    const QByteArray sep = "--" + fronteira.toLatin1();
    qsizetype pos = corpo.indexOf(sep);
    while (pos >= 0) {
        qsizetype ini = pos + sep.size();
        // The delimiter followed by two more dashes closes the body, and what comes after it is
        // ignored.
        if (corpo.mid(ini, 2) == "--")
            break;
        ini += 2; // CRLF
        const qsizetype fim = corpo.indexOf(sep, ini);
        if (fim < 0)
            break;
        // The last 2 bytes before a delimiter are its own CRLF, not data. With boundary X and the
        // body --X, CRLF, H, CRLF CRLF, abc, CRLF, --X--, the values are ini 5 and fim 15, so the
        // block is the 8 bytes from H to abc.
        const QByteArray bloco = corpo.mid(ini, fim - ini - 2);
        const qsizetype corte = bloco.indexOf("\r\n\r\n");
        RequisicaoRecebida::Parte parte;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes.
        for (const QByteArray& h : bloco.left(corte).split('\n')) {
            const QByteArray linha = h.trimmed();
            if (linha.toLower().startsWith("content-disposition:")) {
                parte.nome = Atributo(linha, "name");
                parte.arquivo = Atributo(linha, "filename");
            } else if (linha.toLower().startsWith("content-type:")) {
                parte.tipo = QString::fromLatin1(linha.mid(13).trimmed());
            }
        }
        // Skips the 4 bytes of the blank-line separator. In the example above corte is 1, so the
        // data starts at 5 and is exactly abc; binary content passes unchanged.
        parte.dados = bloco.mid(corte + 4);
        r << parte;
        pos = fim;
    }
    return r;
}

} // namespace

QString RequisicaoRecebida::Query(const QString& nome) const
{
    // Percent sequences are decoded, but a '+' stays a plus sign, as QUrlQuery does not treat it
    // as a space. An absent name gives an empty string.
    return QUrlQuery(query).queryItemValue(nome, QUrl::FullyDecoded);
}

struct ServidorHTTPFalso::Impl
{
    std::unique_ptr<QTcpServer> servidor;
    bool https = false;
    struct Rota { QString metodo; QString caminho; std::function<RespostaFalsa(const RequisicaoRecebida&)> fn; };
    std::vector<Rota> rotas;
    std::vector<RequisicaoRecebida> recebidas;
    // Bytes received per socket until a whole request has arrived; the entry goes away once it is
    // parsed or the socket disconnects.
    QHash<QTcpSocket*, QByteArray> buffers;

    // Runs at each readyRead, since TCP may deliver a request in several pieces. It returns early
    // and keeps the bytes until the headers and the announced body are complete, then records the
    // request and answers it.
    void Ler(QTcpSocket* s)
    {
        QByteArray& buf = buffers[s];
        buf += s->readAll();
        const qsizetype fimHeaders = buf.indexOf("\r\n\r\n");
        if (fimHeaders < 0)
            return;
        RequisicaoRecebida r;
        const QList<QByteArray> linhas = buf.left(fimHeaders).split('\n');
        const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
        r.metodo = QString::fromLatin1(inicio.value(0));
        const QString alvo = QString::fromLatin1(inicio.value(1));
        r.caminho = alvo.section(QLatin1Char('?'), 0, 0);
        // Taking everything from the first '?' onwards keeps later question marks: /a?b=1?2 gives
        // the query b=1?2.
        r.query = alvo.contains(QLatin1Char('?')) ? alvo.section(QLatin1Char('?'), 1) : QString();
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QByteArray l = linhas[i].trimmed();
            const qsizetype dp = l.indexOf(':');
            // Lines with no colon, or with nothing before it, are skipped. Names go to lower case
            // because Header() looks them up that way, and a repeated header keeps its last value.
            if (dp > 0)
                r.headers.insert(QString::fromLatin1(l.left(dp)).toLower(), QString::fromUtf8(l.mid(dp + 1).trimmed()));
        }
        // Without a content-length the conversion gives 0, so the request is complete as soon as
        // its headers end.
        const qsizetype tamanho = r.Header(QStringLiteral("content-length")).toLongLong();
        // With the headers ending at byte 100 and a length of 20, the request is whole once 124
        // bytes are there: 100, the 4 separator bytes and the body.
        if (buf.size() < fimHeaders + 4 + tamanho)
            return;
        r.corpo = buf.mid(fimHeaders + 4, tamanho);
        r.partes = Partes(r.Header(QStringLiteral("content-type")), r.corpo);
        // This ends the life of the buf reference, so body and parts have to be taken out before
        // it.
        buffers.remove(s);
        // Recorded before the answer is made, so requests that match no route count too, and a
        // test that has its response can already find the request.
        recebidas.push_back(r);
        Responder(s, r);
    }

    void Responder(QTcpSocket* s, const RequisicaoRecebida& r)
    {
        // The answer when no route matches; the escaped bytes are UTF-8, matching the default
        // charset below.
        RespostaFalsa resp{404, "n\xc3\xa3o encontrado"};
        for (const Rota& rota : rotas)
            if (rota.metodo.compare(r.metodo, Qt::CaseInsensitive) == 0 && rota.caminho == r.caminho) {
                resp = rota.fn(r);
                break;
            }
        // Becomes null if the socket is destroyed, so a delayed answer to a client that has gone
        // away is dropped. The lambda holds its own copy of resp because it can outlive this call.
        QPointer<QTcpSocket> ps(s);
        auto enviar = [ps, resp] {
            if (!ps)
                return;
            QByteArray saida = "HTTP/1.1 " + QByteArray::number(resp.status) + ' ' + Motivo(resp.status) + "\r\n";
            bool temTipo = false;
            for (const auto& [n, v] : resp.headers) {
                saida += n + ": " + v + "\r\n";
                temTipo = temTipo || n.toLower() == "content-type";
            }
            if (!temTipo)
                saida += "Content-Type: text/plain; charset=utf-8\r\n";
            // Announces the full size even when the body is cut short. With 10 bytes and cortarEm
            // 4, the client is told 10, receives 4 and sees the connection close, which is how a
            // broken download is simulated.
            saida += "Content-Length: " + QByteArray::number(resp.corpo.size()) + "\r\nConnection: close\r\n\r\n";
            saida += resp.cortarEm >= 0 ? resp.corpo.left(resp.cortarEm) : resp.corpo;
            ps->write(saida);
            // Closes only after the pending bytes have been written. Each connection therefore
            // serves one request, as the Connection: close header says.
            ps->disconnectFromHost();
        };
        // The socket is the timer's context object, so the timer does not fire once the socket is
        // gone. The wait does not block the event loop.
        if (resp.atrasoMs > 0)
            QTimer::singleShot(resp.atrasoMs, s, enviar);
        else
            enviar();
    }

    void Aceitar()
    {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* s = servidor->nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Ler(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                buffers.remove(s);
                // Deletion is deferred because the socket is still emitting its own signal here.
                s->deleteLater();
            });
        }
    }
};

ServidorHTTPFalso::ServidorHTTPFalso(bool https) : d(std::make_unique<Impl>())
{
    d->https = https;
    if (https) {
        auto ssl = std::make_unique<QSslServer>();
        QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
        QFile cert(CaminhoCertificado());
        QFile chave(QStringLiteral(VORN_TESTKIT_DIR "/chave-teste.pem"));
        cert.open(QIODevice::ReadOnly);
        chave.open(QIODevice::ReadOnly);
        cfg.setLocalCertificate(QSslCertificate(&cert, QSsl::Pem));
        cfg.setPrivateKey(QSslKey(&chave, QSsl::Rsa, QSsl::Pem));
        // The server asks for no client certificate; this does not affect how the client checks
        // the server's.
        cfg.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(cfg);
        d->servidor = std::move(ssl);
    } else {
        d->servidor = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system choose a free one, so servers can run side by side. Tests must take
    // the address from Porta() or Base() instead of assuming a number.
    d->servidor->listen(QHostAddress::LocalHost, 0);
    // This signal comes once a connection is in the pending queue, which for QSslServer is after
    // the TLS handshake, so Aceitar finds sockets ready to read.
    QObject::connect(d->servidor.get(), &QTcpServer::pendingConnectionAvailable, d->servidor.get(),
                     [this] { d->Aceitar(); });
}

// Defined here, where Impl is a complete type, as the unique_ptr needs that to delete it.
ServidorHTTPFalso::~ServidorHTTPFalso() = default;

quint16 ServidorHTTPFalso::Porta() const { return d->servidor->serverPort(); }

QString ServidorHTTPFalso::Base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(d->https ? QStringLiteral("https") : QStringLiteral("http")).arg(Porta());
}

void ServidorHTTPFalso::Rota(const QString& metodo, const QString& caminho, const RespostaFalsa& resposta)
{
    Rota(metodo, caminho, [resposta](const RequisicaoRecebida&) { return resposta; });
}

void ServidorHTTPFalso::Rota(const QString& metodo, const QString& caminho,
                             std::function<RespostaFalsa(const RequisicaoRecebida&)> resposta)
{
    // Registering the same method and path again replaces the earlier route, so a test can change
    // an answer midway.
    std::erase_if(d->rotas, [&](const Impl::Rota& r) { return r.metodo == metodo && r.caminho == caminho; });
    d->rotas.push_back({metodo, caminho, std::move(resposta)});
}

// A reference to the live list, not a snapshot: it grows as requests arrive, and references to its
// elements may become invalid when it does.
const std::vector<RequisicaoRecebida>& ServidorHTTPFalso::Recebidas() const { return d->recebidas; }

// The path is compared without the query, and the method exactly as the client sent it.
int ServidorHTTPFalso::Contar(const QString& metodo, const QString& caminho) const
{
    int n = 0;
    for (const auto& r : d->recebidas)
        if (r.metodo == metodo && r.caminho == caminho)
            ++n;
    return n;
}

void ServidorHTTPFalso::LimparRecebidas() { d->recebidas.clear(); }

QString ServidorHTTPFalso::CaminhoCertificado() { return QStringLiteral(VORN_TESTKIT_DIR "/certificado-teste.pem"); }

quint16 PortaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Read before close(), since serverPort() gives 0 when the server is not listening.
    const quint16 porta = s.serverPort();
    s.close();
    return porta;
}

} // namespace VornTestKit
