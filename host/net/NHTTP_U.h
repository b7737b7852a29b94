// HTTP client of the host for the network peers (document service, bank-file service,
// translator pages): new per request, blocking its caller in a local event loop, TLS always
// verified, plain http only to this computer, secrets masked in logs and in the detail text.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class TnFraProgresso;

// Network settings of the program ini, section [Rede].
struct TnConfigRede
{
    int TempoConexao = 30;          // seconds until the request is on its way
    int TempoRequisicao = 30;       // seconds for the whole exchange
    QString CertificadosConfiaveis; // PEM file of further trusted certificates
    static TnConfigRede DoINI();
};

class TnHTTP
{
public:
    explicit TnHTTP(const QString& tipoConteudo = QString());
    ~TnHTTP();
    TnHTTP(const TnHTTP&) = delete;
    TnHTTP& operator=(const TnHTTP&) = delete;

    QString ContentType() const { return m_tipoConteudo; }
    void SetContentType(const QString& tipo) { m_tipoConteudo = tipo; }
    // Header of every later request; Authorization is always secret.
    void SetHeader(const QString& nome, const QString& valor, bool segredo = false);
    void RemoverHeader(const QString& nome);
    // Overrides the ini's timeouts (seconds).
    void SetTempos(int conexao, int requisicao);

    QString Get(const QString& url);
    QString Post(const QString& url, const QString& corpo, const QString& tipoMidia = QString());
    // Post with one more header given as "Nome=Valor" ("Authorization=Bearer ...").
    QString PostCustomHeader(const QString& url, const QString& corpo, const QString& tipoConteudo,
                             const QString& cabecalho);
    // One file as multipart/form-data (part "file", the file's own name).
    QString PostArquivo(const QString& url, const QString& caminho);
    // Saves the reply's body at `caminho` only when whole; an earlier file stays otherwise.
    void Download(const QString& url, const QString& caminho, TnFraProgresso* progresso = nullptr);

    // Status of the last reply (0 when none came) and its body.
    int ResponseCode() const { return m_status; }
    QByteArray Resposta() const { return m_resposta; }
    // "<method> <address> -> <status> <reason>: <first 200 characters>", secrets masked.
    QString DetalheRequisicao() const;
    // The text with every secret value replaced by "***".
    QString Mascarar(const QString& texto) const;

private:
    struct Pedido;
    QByteArray Executar(Pedido& pedido);
    static void Gravar(Pedido& pedido, const QByteArray& bytes);
    QString Texto(const QByteArray& corpo) const;

    QString m_tipoConteudo;
    QList<QPair<QString, QString>> m_headers;
    QStringList m_segredos;
    TnConfigRede m_config;
    int m_status = 0;
    QString m_motivo;
    QString m_metodo;
    QString m_url;
    QByteArray m_resposta;
    QString m_tipoResposta;
};

// A new client with that content type.
std::unique_ptr<TnHTTP> CriarHTTP(const QString& tipoConteudo = QString());

namespace Nutilrede {
// Whether the host of the address is this computer (127.0.0.0/8, ::1, "localhost").
bool EhLoopback(const QString& host);
}
