// HTTP client of the host over QNetworkAccessManager, driven by a local event loop.
#include "host/net/NHTTP_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

// Sends HTTP requests and blocks the caller until the exchange has succeeded or thrown an
// Exception. Get, the Post variants and Download each fill a Pedido and hand it to Executar, which
// checks the address, sends, waits in a local QEventLoop and follows redirects itself, one loop
// turn per hop. The body comes back as bytes that Texto decodes, or goes through Gravar into the
// QSaveFile of Download. Headers, secrets and timeouts stay in the object between calls, while the
// reply fields are reset when Executar starts, so after an exception they still describe the
// latest request.
Q_LOGGING_CATEGORY(lcHttp, "vorn.http", QtInfoMsg)

namespace {

// Redirects followed per request: the fifth is still followed and the sixth throws, so one call
// sends at most six requests.
constexpr int kMaxRedirecionamentos = 5;
constexpr int kTamanhoDetalhe = 200;

QString HostPorta(const QUrl& url)
{
    const int padrao = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.host() + QLatin1Char(':') + QString::number(url.port(padrao));
}

// Wording for the exception message. Codes without a case fall back by range: 507 gives "erro do
// servidor", 418 or 304 gives "recusado".
QString MotivoStatus(int status)
{
    switch (status) {
    case 400: return QStringLiteral("requisição inválida");
    case 401: return QStringLiteral("não autorizado");
    case 403: return QStringLiteral("acesso proibido");
    case 404: return QStringLiteral("não encontrado");
    case 405: return QStringLiteral("método não permitido");
    case 408: return QStringLiteral("tempo esgotado no servidor");
    case 409: return QStringLiteral("conflito");
    case 413: return QStringLiteral("conteúdo grande demais");
    case 422: return QStringLiteral("dados não aceitos");
    case 429: return QStringLiteral("requisições demais");
    case 500: return QStringLiteral("erro interno do servidor");
    case 502: return QStringLiteral("resposta inválida de outro servidor");
    case 503: return QStringLiteral("serviço indisponível");
    case 504: return QStringLiteral("tempo esgotado em outro servidor");
    default: return status >= 500 ? QStringLiteral("erro do servidor") : QStringLiteral("recusado");
    }
}

// Used when no usable answer arrived or a transfer broke off; errors without a case keep Qt's own
// text.
QString CausaRede(QNetworkReply::NetworkError e, const QString& texto)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("conexão recusada");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("servidor não encontrado");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("o servidor encerrou a conexão");
    case QNetworkReply::TimeoutError: return QStringLiteral("o servidor não respondeu");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return QStringLiteral("rede indisponível");
    default: return texto;
    }
}

// Joins the distinct causes into one phrase. Several errors can map to the same text, hence the
// duplicate removal. The list is empty when the handshake failed without a certificate error, and
// a general phrase is given then.
QString CausaCertificado(const QList<QSslError>& erros)
{
    QStringList r;
    for (const QSslError& e : erros) {
        switch (e.error()) {
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain: r << QStringLiteral("certificado autoassinado não confiável"); break;
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate: r << QStringLiteral("emissor do certificado desconhecido"); break;
        case QSslError::CertificateExpired: r << QStringLiteral("certificado expirado"); break;
        case QSslError::CertificateNotYetValid: r << QStringLiteral("certificado ainda não válido"); break;
        case QSslError::HostNameMismatch: r << QStringLiteral("o certificado não é deste endereço"); break;
        case QSslError::CertificateRevoked: r << QStringLiteral("certificado revogado"); break;
        default: r << e.errorString(); break;
        }
    }
    r.removeDuplicates();
    return r.isEmpty() ? QStringLiteral("falha na negociação segura") : r.join(QStringLiteral(", "));
}

void VerificarEndereco(const QUrl& url, const QString& texto)
{
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        throw Exception(QStringLiteral("Endereço inválido: %1").arg(texto));
    if (url.scheme() == QLatin1String("http") && !Nutilrede::EhLoopback(url.host()))
        throw Exception(QStringLiteral("Conexão sem criptografia recusada para %1: use https.").arg(url.host()));
}

// The extra certificates are added to the default authorities and do not replace them. A
// configured file that yields no certificate throws here, instead of showing up later as an
// unknown issuer.
QSslConfiguration ConfiguracaoTLS(const TnConfigRede& cfg)
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!cfg.CertificadosConfiaveis.isEmpty()) {
        const QList<QSslCertificate> extras = QSslCertificate::fromPath(cfg.CertificadosConfiaveis, QSsl::Pem);
        if (extras.isEmpty())
            throw Exception(QStringLiteral("Arquivo de certificados confiáveis sem certificado legível: %1.")
                                .arg(cfg.CertificadosConfiaveis));
        ssl.addCaCertificates(extras);
    }
    return ssl;
}

// Other 3xx codes, such as 304, are not followed and end as an error in the status check of
// Executar.
bool EhRedirecionamento(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

} // namespace

namespace Nutilrede {
// Judges the text alone, without a name lookup: a name other than "localhost" gives false even if
// it resolves to 127.0.0.1. Brackets are stripped first because QHostAddress does not parse
// "[::1]".
bool EhLoopback(const QString& host)
{
    QString h = host;
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    QHostAddress a;
    if (a.setAddress(h))
        return a.isLoopback();
    return h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}
} // namespace Nutilrede

TnConfigRede TnConfigRede::DoINI()
{
    TnConfigRede c;
    auto ini = Nutilarquivo::CriarINIPrograma();
    ini->beginGroup(QStringLiteral("Rede"));
    // toInt gives 0 for a missing or non-numeric entry, so the test for a positive value below
    // keeps the default of the struct in those cases as well as for zero and negatives.
    const int conexao = ini->value(QStringLiteral("TempoConexao")).toInt();
    const int requisicao = ini->value(QStringLiteral("TempoRequisicao")).toInt();
    if (conexao > 0)
        c.TempoConexao = conexao;
    if (requisicao > 0)
        c.TempoRequisicao = requisicao;
    c.CertificadosConfiaveis = ini->value(QStringLiteral("CertificadosConfiaveis")).toString().trimmed();
    ini->endGroup();
    return c;
}

// One request as the caller asked it; redirects change url and method.
struct TnHTTP::Pedido
{
    Pedido(QByteArray metodo_, QString url_, QByteArray corpo_ = QByteArray(), QString tipoMidia_ = QString())
        : metodo(std::move(metodo_)), url(std::move(url_)), corpo(std::move(corpo_)), tipoMidia(std::move(tipoMidia_)) {}
    QByteArray metodo;
    QString url;
    QByteArray corpo;
    QString tipoMidia;
    QString arquivo;             // multipart upload
    QSaveFile* destino = nullptr; // download
    qint64 gravados = 0;
    TnFraProgresso* progresso = nullptr;
};

// Needs pedido.destino to be set. A failed write does not throw, since this also runs inside a
// signal handler; cancelWriting marks the file so that commit fails in Download.
void TnHTTP::Gravar(Pedido& pedido, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (pedido.destino->write(bytes) != bytes.size())
        pedido.destino->cancelWriting();
    // Counts received bytes even after a failed write, so the length check in Executar still
    // passes and the disk error is what Download reports.
    pedido.gravados += bytes.size();
}

// The ini is read for each new client, so changed settings take effect with the next one created.
TnHTTP::TnHTTP(const QString& tipoConteudo) : m_tipoConteudo(tipoConteudo), m_config(TnConfigRede::DoINI()) {}

TnHTTP::~TnHTTP() = default;

// Replaces an earlier header of the same name, whatever its case. Secret values are only ever
// added to m_segredos, so a replaced or removed token goes on being masked in later texts.
void TnHTTP::SetHeader(const QString& nome, const QString& valor, bool segredo)
{
    RemoverHeader(nome);
    m_headers.append({nome, valor});
    if (segredo || nome.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0) {
        // The whole value goes in before its last word because Mascarar replaces in list order:
        // "Bearer abcd1234" turns into "***" as a unit, and a token standing alone is still caught
        // by the second entry.
        m_segredos << valor;
        const QString ultima = valor.section(QLatin1Char(' '), -1);
        if (ultima != valor && ultima.size() >= 4)
            m_segredos << ultima; // the bare token of "Bearer <token>"
    }
}

void TnHTTP::RemoverHeader(const QString& nome)
{
    m_headers.removeIf([&](const QPair<QString, QString>& h) { return h.first.compare(nome, Qt::CaseInsensitive) == 0; });
}

// Each time is set on its own, and zero or a negative leaves it as it was: SetTempos(0, 120)
// changes only the request limit.
void TnHTTP::SetTempos(int conexao, int requisicao)
{
    if (conexao > 0)
        m_config.TempoConexao = conexao;
    if (requisicao > 0)
        m_config.TempoRequisicao = requisicao;
}

// The empty check matters because QString::replace with an empty search text would insert the mask
// between all characters.
QString TnHTTP::Mascarar(const QString& texto) const
{
    QString r = texto;
    for (const QString& s : m_segredos)
        if (!s.isEmpty())
            r.replace(s, QStringLiteral("***"));
    return r;
}

// Empty until a first request has been started. A status of 0 means that the latest request failed
// before an HTTP answer, and the text then says "sem resposta".
QString TnHTTP::DetalheRequisicao() const
{
    if (m_metodo.isEmpty())
        return QString();
    QString r = m_metodo + QLatin1Char(' ') + m_url + QStringLiteral(" -> ");
    r += m_status == 0 ? QStringLiteral("sem resposta") : QString::number(m_status) + QLatin1Char(' ') + m_motivo;
    const QString corpo = Texto(m_resposta).left(kTamanhoDetalhe);
    if (!corpo.isEmpty())
        r += QStringLiteral(": ") + corpo;
    return Mascarar(r);
}

// Reads the content type kept by Executar, so it fits the body of the latest reply. For
// 'text/html; charset="iso-8859-1"; x=1' the steps cut after the 8 characters of "charset=", stop
// at the next semicolon and drop the quotes, giving iso-8859-1. A missing or unsupported charset
// falls back to UTF-8.
QString TnHTTP::Texto(const QByteArray& corpo) const
{
    const int p = m_tipoResposta.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (p >= 0) {
        QString cs = m_tipoResposta.mid(p + 8).section(QLatin1Char(';'), 0, 0).trimmed();
        cs.remove(QLatin1Char('"'));
        QStringDecoder dec(cs.toLatin1().constData());
        if (dec.isValid())
            return dec.decode(corpo);
    }
    return QString::fromUtf8(corpo);
}

QString TnHTTP::Get(const QString& url)
{
    Pedido p{"GET", url};
    return Texto(Executar(p));
}

QString TnHTTP::Post(const QString& url, const QString& corpo, const QString& tipoMidia)
{
    Pedido p{"POST", url, corpo.toUtf8(), tipoMidia};
    return Texto(Executar(p));
}

QString TnHTTP::PostCustomHeader(const QString& url, const QString& corpo, const QString& tipoConteudo,
                                 const QString& cabecalho)
{
    // Splits at the first equals sign, so the value may hold more of them: "X-Chave=ab==" gives
    // the name "X-Chave" and the value "ab==". Position 0 would be an empty name and is refused
    // like a missing sign.
    const int igual = cabecalho.indexOf(QLatin1Char('='));
    if (igual <= 0)
        throw Exception(QStringLiteral("Cabeçalho inválido: esperado \"Nome=Valor\"."));
    // The header stays in the client for later requests too, until replaced or removed.
    SetHeader(cabecalho.left(igual).trimmed(), cabecalho.mid(igual + 1).trimmed());
    Pedido p{"POST", url, corpo.toUtf8(), tipoConteudo};
    return Texto(Executar(p));
}

// Checks the path up front so that a missing file fails before any connection; Executar opens the
// file later and reports a read failure separately.
QString TnHTTP::PostArquivo(const QString& url, const QString& caminho)
{
    if (!QFileInfo(caminho).isFile())
        throw Exception(QStringLiteral("Arquivo não encontrado: %1").arg(caminho));
    Pedido p{"POST", url};
    p.arquivo = caminho;
    return Texto(Executar(p));
}

// QSaveFile writes to a temporary file and puts it at the final path on commit, which is reached
// only after Executar has returned normally.
void TnHTTP::Download(const QString& url, const QString& caminho, TnFraProgresso* progresso)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    Pedido p{"GET", url};
    p.destino = &arquivo;
    p.progresso = progresso;
    try {
        Executar(p);
    } catch (...) {
        arquivo.cancelWriting();
        throw;
    }
    // Also fails when a write in Gravar went wrong earlier, since cancelWriting makes commit
    // return false.
    if (!arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    qCDebug(lcHttp).noquote() << "salvo" << caminho << p.gravados << "bytes";
}

QByteArray TnHTTP::Executar(Pedido& pedido)
{
    // Reset before the address check, so that a request refused there does not leave the status
    // and body of the previous one behind.
    m_status = 0;
    m_motivo.clear();
    m_resposta.clear();
    m_tipoResposta.clear();
    m_metodo = QString::fromLatin1(pedido.metodo);
    m_url = pedido.url;

    QUrl url(pedido.url);
    VerificarEndereco(url, pedido.url);
    // Fixed reference for the secret headers: each hop is compared with the first address, not
    // with the hop before it.
    const QUrl origem = url;
    bool enviarSegredos = true; // secret headers never follow a redirect to another server
    const QSslConfiguration ssl = ConfiguracaoTLS(m_config);
    QNetworkAccessManager rede;

    // One turn per hop. Request, reply and timers are built anew each time, so both time limits
    // count per hop and not for the whole redirect chain.
    for (int saltos = 0;; ++saltos) {
        QNetworkRequest req(url);
        // Qt would otherwise follow redirects on its own, bypassing the address check, the
        // dropping of secret headers and the hop limit below.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (url.scheme() == QLatin1String("https"))
            req.setSslConfiguration(ssl);
        // A header counts as secret by its value, matched against m_segredos, so any header
        // carrying a secret's full value is held back as well.
        for (const auto& [nome, valor] : m_headers)
            if (enviarSegredos || !m_segredos.contains(valor))
                req.setRawHeader(nome.toUtf8(), valor.toUtf8());
        const QString tipo = pedido.tipoMidia.isEmpty() ? m_tipoConteudo : pedido.tipoMidia;
        // isNull tells a request without a body from one with an empty body, which still gets its
        // Content-Type. A GET has a null body, so the same type is sent as Accept instead. An
        // upload gets neither here, because QNetworkAccessManager sets the multipart type with its
        // boundary.
        if (!tipo.isEmpty() && pedido.arquivo.isEmpty() && !pedido.corpo.isNull())
            req.setHeader(QNetworkRequest::ContentTypeHeader, tipo);
        else if (!tipo.isEmpty() && pedido.metodo == "GET")
            req.setRawHeader("Accept", tipo.toUtf8());

        std::unique_ptr<QHttpMultiPart> multipart;
        QNetworkReply* reply = nullptr;
        if (!pedido.arquivo.isEmpty()) {
            multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
            QHttpPart parte;
            const QString nome = QFileInfo(pedido.arquivo).fileName();
            parte.setHeader(QNetworkRequest::ContentDispositionHeader,
                            QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(nome));
            parte.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
            // The multipart is the parent of the file, so the file stays open for as long as the
            // body may be read and is deleted with it.
            auto* f = new QFile(pedido.arquivo, multipart.get());
            if (!f->open(QIODevice::ReadOnly))
                throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(pedido.arquivo, f->errorString()));
            parte.setBodyDevice(f);
            multipart->append(parte);
            reply = rede.post(req, multipart.get());
        } else if (pedido.metodo == "GET") {
            reply = rede.get(req);
        } else {
            reply = rede.sendCustomRequest(req, pedido.metodo, pedido.corpo);
        }
        // Declared after multipart so that it is destroyed first: the reply reads the upload from
        // the multipart and must not outlive it.
        std::unique_ptr<QNetworkReply> dono(reply);
        qCDebug(lcHttp).noquote() << Mascarar(QStringLiteral("%1 %2 (%3 bytes)")
                                                  .arg(QString::fromLatin1(pedido.metodo), url.toString())
                                                  .arg(pedido.corpo.size()));

        // Also the context object of the handlers below, which capture locals by reference. It is
        // destroyed before the reply, and that disconnects them.
        QEventLoop loop;
        bool esgotouConexao = false, esgotouRequisicao = false, cancelado = false, enviado = false;
        QList<QSslError> errosSsl;
        QTimer tConexao, tRequisicao, tCancelar;
        tConexao.setSingleShot(true);
        tRequisicao.setSingleShot(true);
        // Does nothing once the request has been sent; from then on only the overall limit
        // applies. abort makes the reply finish, which ends the loop, and the flag tells the code
        // after it why.
        QObject::connect(&tConexao, &QTimer::timeout, &loop, [&] {
            if (!enviado) {
                esgotouConexao = true;
                reply->abort();
            }
        });
        // A fixed deadline that includes the body, not an idle limit: a download still receiving
        // data when it expires is aborted too, so large files need a longer time through
        // SetTempos.
        QObject::connect(&tRequisicao, &QTimer::timeout, &loop, [&] {
            esgotouRequisicao = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] { enviado = true; });
        // The errors are only collected. As ignoreSslErrors is not called, Qt goes on to fail the
        // connection.
        QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& e) { errosSsl = e; });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (pedido.destino) {
            QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
                // Only 2xx bytes go to the file. The body of a redirect or an error stays unread
                // in the reply, to be taken into m_resposta after the loop.
                const int st = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (st >= 200 && st < 300)
                    Gravar(pedido, reply->readAll());
            });
        }
        if (pedido.progresso) {
            TnFraProgresso* prog = pedido.progresso;
            prog->SetProgressoParcial(0, QStringLiteral("Baixando %1").arg(url.fileName()));
            QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&, prog](qint64 recebido, qint64 total) {
                // total is -1 while the length is unknown, and the maximum then stays at the 0 set
                // above.
                if (total > 0 && prog->Parcial().maximo != total)
                    prog->SetProgressoParcial(total, QStringLiteral("Baixando %1").arg(url.fileName()));
                // Qt reports the running total but the form takes an increment: with the position
                // at 400 and 1000 bytes received, 600 is added.
                prog->IncProgressoParcial(QString(), recebido - prog->Parcial().posicao);
            });
            // Polls every 50 ms, independent of incoming data, so a stalled transfer can be
            // cancelled as well. The flag keeps later ticks from aborting again.
            QObject::connect(&tCancelar, &QTimer::timeout, &loop, [&, prog] {
                prog->ProcessMessages();
                if (prog->Cancelado() && !cancelado) {
                    cancelado = true;
                    reply->abort();
                }
            });
            tCancelar.start(50);
        }
        tConexao.start(m_config.TempoConexao * 1000);
        tRequisicao.start(m_config.TempoRequisicao * 1000);
        // A reply that has already finished will not emit finished again, and the loop would then
        // wait for a signal that does not come.
        if (!reply->isFinished())
            loop.exec();

        const QString destino = HostPorta(url);
        // The flags are tested before the reply's own error because an abort shows there just as a
        // cancelled operation, which would hide whether the user or a timer caused it.
        if (cancelado)
            throw Exception(QStringLiteral("Transferência cancelada: %1").arg(Mascarar(url.toString())));
        if (esgotouConexao)
            throw Exception(QStringLiteral("Tempo esgotado (%1 s) aguardando a conexão com %2.")
                                .arg(m_config.TempoConexao).arg(destino));
        if (esgotouRequisicao)
            throw Exception(QStringLiteral("Tempo esgotado (%1 s) aguardando %2.").arg(m_config.TempoRequisicao).arg(destino));
        if (reply->error() == QNetworkReply::SslHandshakeFailedError || !errosSsl.isEmpty())
            throw Exception(QStringLiteral("Certificado inválido em %1: %2.").arg(destino, CausaCertificado(errosSsl)));

        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means that no HTTP answer arrived, as with a refused connection or an unknown
        // host. Error codes such as 404 do carry one and are handled further down.
        if (!status.isValid()) {
            qCWarning(lcHttp).noquote() << Mascarar(url.toString()) << reply->errorString();
            throw Exception(QStringLiteral("Não foi possível conectar a %1: %2.")
                                .arg(destino, CausaRede(reply->error(), reply->errorString())));
        }
        m_status = status.toInt();
        m_motivo = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        m_tipoResposta = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        m_url = url.toString();
        // For a successful download the body belongs in the file, so m_resposta stays empty; for
        // any other status the next step keeps the body for the detail text.
        m_resposta = pedido.destino ? QByteArray() : reply->readAll();
        if (pedido.destino && !(m_status >= 200 && m_status < 300))
            m_resposta = reply->readAll();
        qCDebug(lcHttp).noquote() << Mascarar(QStringLiteral("%1 %2 -> %3: %4")
                                                  .arg(m_metodo, m_url).arg(m_status)
                                                  .arg(Texto(m_resposta).left(kTamanhoDetalhe)));

        if (EhRedirecionamento(m_status)) {
            const QUrl proximo = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
            if (saltos >= kMaxRedirecionamentos)
                throw Exception(QStringLiteral("Redirecionamentos demais a partir de %1.").arg(Mascarar(pedido.url)));
            // Stricter than VerificarEndereco, which would accept plain http to this computer:
            // once on https, a chain may not leave it.
            if (url.scheme() == QLatin1String("https") && proximo.scheme() != QLatin1String("https"))
                throw Exception(QStringLiteral("Redirecionamento de %1 para um endereço sem criptografia recusado.")
                                    .arg(Mascarar(url.toString())));
            VerificarEndereco(proximo, proximo.toString());
            // 303 asks for a GET, and 301 and 302 turn a POST into one. The body must become null
            // and the file path empty, or the next hop would send a Content-Type or the upload
            // again. 307 and 308 skip this and repeat the method with its body.
            if (m_status == 303 || ((m_status == 301 || m_status == 302) && pedido.metodo != "GET")) {
                pedido.metodo = "GET";
                pedido.corpo = QByteArray();
                pedido.arquivo.clear();
                m_metodo = QStringLiteral("GET");
            }
            // Host, port and scheme must all match the first address. Once false it stays false,
            // even if a later hop returns to the first server.
            enviarSegredos = enviarSegredos && HostPorta(proximo) == HostPorta(origem)
                             && proximo.scheme() == origem.scheme();
            url = proximo;
            continue;
        }
        if (m_status < 200 || m_status >= 300) {
            qCWarning(lcHttp).noquote() << Mascarar(DetalheRequisicao());
            throw Exception(QStringLiteral("%1 respondeu %2 (%3).").arg(destino).arg(m_status).arg(MotivoStatus(m_status)));
        }
        // Reached with a 2xx status only: the headers arrived well but the connection failed
        // during the body.
        if (reply->error() != QNetworkReply::NoError) {
            qCWarning(lcHttp).noquote() << Mascarar(url.toString()) << reply->errorString();
            throw Exception(QStringLiteral("Transferência de %1 interrompida: %2.")
                                .arg(Mascarar(url.toString()), CausaRede(reply->error(), reply->errorString())));
        }
        if (pedido.destino) {
            // Takes what is left after the last readyRead; without it the length comparison could
            // come up short.
            Gravar(pedido, reply->readAll());
            const QVariant tamanho = reply->header(QNetworkRequest::ContentLengthHeader);
            // Catches a body cut short without a network error: 600 bytes written of 1000
            // announced throws, and Download discards the file. Without a Content-Length the check
            // is skipped.
            if (tamanho.isValid() && pedido.gravados != tamanho.toLongLong())
                throw Exception(QStringLiteral("Transferência de %1 interrompida: recebidos %2 de %3 bytes.")
                                    .arg(Mascarar(url.toString()))
                                    .arg(pedido.gravados)
                                    .arg(tamanho.toLongLong()));
        }
        return m_resposta;
    }
}

std::unique_ptr<TnHTTP> CriarHTTP(const QString& tipoConteudo) { return std::make_unique<TnHTTP>(tipoConteudo); }
