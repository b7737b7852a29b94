// HTTP client on the loopback fake: encoded queries, bodies and headers as received,
// replies read back, status failures with their code kept, timeouts, refused addresses,
// redirects, certificates, the upload and the all-or-nothing download; secrets never logged.
#include "RedeTeste.h"

#include "host/framework/NFraProgresso_U.h"
#include "host/net/NHTTP_U.h"
#include "host/net/NUrlBuilder_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QTimer>

using namespace VornTesteRede;
using VornTestKit::RespostaFalsa;
using VornTestKit::ServidorHTTPFalso;

namespace {

// Runs the HTTP client against fake servers on this computer and compares what was sent with what
// the server recorded, and what was answered with what the client returned. A test registers its
// routes first, makes the call, then reads Recebidas or Contar. Expected failures go through
// ErroDe, which yields the error text for an exact or prefix comparison. The tests that loop over
// cases register the same route again on each pass and count on the newest reply being served.
QByteArray LerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void GravarArquivo(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    // ASSERT needs a void function and leaves only this helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

} // namespace

// GoogleTest builds a new fixture for each test, so the fake starts with no routes or recorded
// requests and exact counts are possible.
class ClienteHTTPTest : public RedeFixture
{
protected:
    ServidorHTTPFalso falso;
};

TEST_F(ClienteHTTPTest, QueryDoUrlBuilderChegaComoFoiDada)
{
    struct Caso { QString nome; QString valor; };
    // Values that break a query when not encoded: a space, accents, and "a&b=c", which would
    // otherwise split into two parameters.
    const Caso casos[] = {
        {QStringLiteral("initial_date"), QStringLiteral("15-04-2020")},
        {QStringLiteral("nome"), QStringLiteral("um dois")},
        {QStringLiteral("e"), QStringLiteral("a&b=c")},
        {QStringLiteral("acento"), QStringLiteral("ação")},
    };
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/skyline/api/v1/files"), RespostaFalsa{200, "{}"});
    // The base ends in "/" and the path starts without one; the recorded path must have a single
    // slash at the join.
    TnUrlBuilder url(falso.Base() + QStringLiteral("/"));
    url.SetPath(QStringLiteral("skyline/api/v1/files"));
    // Added and cleared before the real parameters, so its absence at the server proves that
    // ClearQueryParams works.
    url.AddQueryParam(QStringLiteral("velho"), QStringLiteral("x"));
    url.ClearQueryParams();
    for (const Caso& c : casos)
        url.AddQueryParam(c.nome, c.valor);
    CriarHTTP(QStringLiteral("application/json"))->Get(url.GetURL());
    ASSERT_EQ(falso.Recebidas().size(), 1u);
    const auto& r = falso.Recebidas().back();
    EXPECT_EQ(r.caminho, QStringLiteral("/skyline/api/v1/files"));
    EXPECT_EQ(r.Query(QStringLiteral("velho")), QString());
    for (const Caso& c : casos)
        EXPECT_EQ(r.Query(c.nome), c.valor) << c.nome.toStdString();
}

TEST_F(ClienteHTTPTest, PostLevaCorpoTipoEAutorizacaoExatos)
{
    falso.Rota(QStringLiteral("POST"), QStringLiteral("/api/v2/dados/invalidarregistro"), RespostaFalsa{200, "ok"});
    const QString corpo = QStringLiteral("{\"dadosId\": [3,2,1], \"obs\": \"lançado\"}");
    const QString url = falso.Base() + QStringLiteral("/api/v2/dados/invalidarregistro");

    auto http = CriarHTTP(QStringLiteral("application/json"));
    EXPECT_EQ(http->Post(url, corpo, QStringLiteral("application/json; charset=utf-8")), QStringLiteral("ok"));
    // Same client as the plain Post above. The custom header is given as name=value, and the body
    // and type must arrive as in the first request.
    http->PostCustomHeader(url, corpo, QStringLiteral("application/json; charset=utf-8"),
                           QStringLiteral("Authorization=Bearer ") + kToken);
    ASSERT_EQ(falso.Recebidas().size(), 2u);
    for (const auto& r : falso.Recebidas()) {
        EXPECT_EQ(r.metodo, QStringLiteral("POST"));
        EXPECT_EQ(r.corpo, corpo.toUtf8());
        EXPECT_EQ(r.Header(QStringLiteral("Content-Type")), QStringLiteral("application/json; charset=utf-8"));
    }
    // Requests are recorded in order of arrival: the first went without the token, the second with
    // it.
    EXPECT_EQ(falso.Recebidas()[0].Header(QStringLiteral("Authorization")), QString());
    EXPECT_EQ(falso.Recebidas()[1].Header(QStringLiteral("Authorization")), QStringLiteral("Bearer ") + kToken);
    EXPECT_EQ(http->ResponseCode(), 200);
}

TEST_F(ClienteHTTPTest, RespostaAcentuadaLidaPeloCharset)
{
    const QString texto = QStringLiteral("Relatório de lançamentos: ação, São Paulo");
    // "ç" is one byte in Latin-1 and two in UTF-8, so decoding with the wrong charset changes the
    // text and fails the comparison.
    auto latin1 = QStringEncoder(QStringEncoder::Latin1);
    struct Caso { QByteArray tipo; QByteArray corpo; };
    const Caso casos[] = {
        {"text/plain; charset=utf-8", texto.toUtf8()},
        {"text/html; charset=ISO-8859-1", latin1.encode(texto)},
        {"application/json", texto.toUtf8()}, // no charset: UTF-8
    };
    for (const Caso& c : casos) {
        falso.Rota(QStringLiteral("GET"), QStringLiteral("/texto"), RespostaFalsa{200, c.corpo, {{"Content-Type", c.tipo}}});
        EXPECT_EQ(CriarHTTP()->Get(falso.Base() + QStringLiteral("/texto")), texto) << c.tipo.toStdString();
    }
}

TEST_F(ClienteHTTPTest, StatusDeErroLevantaTextoEGuardaCodigo)
{
    struct Caso { int status; QString texto; };
    const Caso casos[] = {
        {401, QStringLiteral("respondeu 401 (não autorizado).")},
        {500, QStringLiteral("respondeu 500 (erro interno do servidor).")},
        {404, QStringLiteral("respondeu 404 (não encontrado).")},
    };
    for (const Caso& c : casos) {
        // The reply echoes the token on purpose, so the masking of the detail and of the log can
        // be checked below.
        falso.Rota(QStringLiteral("POST"), QStringLiteral("/api"),
                   RespostaFalsa{c.status, "negado para " + kToken.toUtf8()});
        auto http = CriarHTTP(QStringLiteral("application/json"));
        const QString erro = ErroDe([&] {
            http->PostCustomHeader(falso.Base() + QStringLiteral("/api"), QStringLiteral("{}"),
                                   QStringLiteral("application/json"), QStringLiteral("Authorization=Bearer ") + kToken);
        });
        // The message names host and port, then the status with its Portuguese description; the
        // reply body stays out of it and appears only in the detail.
        EXPECT_EQ(erro, QStringLiteral("127.0.0.1:%1 ").arg(falso.Porta()) + c.texto);
        // The code must remain readable after the exception.
        EXPECT_EQ(http->ResponseCode(), c.status);
        // the detail names the request and the reply, with the echoed token masked
        EXPECT_EQ(http->DetalheRequisicao(), QStringLiteral("POST %1/api -> %2 %3: negado para ***")
                                                 .arg(falso.Base())
                                                 .arg(c.status)
                                                 .arg(c.status == 401 ? "Unauthorized"
                                                      : c.status == 500 ? "Internal Server Error"
                                                                        : "Not Found"));
    }
    // The masked form must reach the log too, not just DetalheRequisicao.
    EXPECT_TRUE(Linhas().join(QLatin1Char('\n')).contains(QStringLiteral("negado para ***")));
}

TEST_F(ClienteHTTPTest, FalhasDeConexaoNomeiamHostECausa)
{
    // Answers after 2500 ms, well past the 1 s limit set below.
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/lento"), RespostaFalsa{200, "tarde", {}, 2500});
    // A port with nobody listening, so the connection is refused at once instead of timing out.
    const quint16 fechada = VornTestKit::PortaFechada();
    struct Caso { QString url; QString texto; };
    const Caso casos[] = {
        {falso.Base() + QStringLiteral("/lento"),
         QStringLiteral("Tempo esgotado (1 s) aguardando 127.0.0.1:%1.").arg(falso.Porta())},
        {QStringLiteral("http://127.0.0.1:%1/x").arg(fechada),
         QStringLiteral("Não foi possível conectar a 127.0.0.1:%1: conexão recusada.").arg(fechada)},
        // refused before connecting: plain http away from this computer, other schemes
        {QStringLiteral("http://10.255.255.1/api"),
         QStringLiteral("Conexão sem criptografia recusada para 10.255.255.1: use https.")},
        {QStringLiteral("http://exemplo.com.br/api"),
         QStringLiteral("Conexão sem criptografia recusada para exemplo.com.br: use https.")},
        {QStringLiteral("ftp://127.0.0.1/a"), QStringLiteral("Endereço inválido: ftp://127.0.0.1/a")},
    };
    for (const Caso& c : casos) {
        auto http = CriarHTTP();
        http->SetTempos(1, 1);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(ErroDe([&] { http->Get(c.url); }), c.texto);
        // Under 2000 ms the client must have given up by itself, since the slow reply would only
        // come at 2500 ms.
        EXPECT_LT(t.elapsed(), 2000) << c.url.toStdString();
        // No reply was received, so there is no status to report.
        EXPECT_EQ(http->ResponseCode(), 0);
    }
    // Only the slow route got a request; the other four cases must leave no trace on this server.
    EXPECT_EQ(falso.Recebidas().size(), 1u);
}

TEST_F(ClienteHTTPTest, TempoDoIniValeParaOCliente)
{
    // No SetTempos call here: the 1 s in the expected message can only come from the ini, which
    // must be set before the client is created.
    Configurar(QStringLiteral("Rede/TempoRequisicao"), 1);
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/lento"), RespostaFalsa{200, "tarde", {}, 2500});
    EXPECT_EQ(ErroDe([&] { CriarHTTP()->Get(falso.Base() + QStringLiteral("/lento")); }),
              QStringLiteral("Tempo esgotado (1 s) aguardando 127.0.0.1:%1.").arg(falso.Porta()));
}

TEST_F(ClienteHTTPTest, RedirecionamentoSeguidoMasNuncaDeHttpsParaHttp)
{
    // A 307 keeps method and body, so the target is registered for POST and must receive "corpo"
    // again.
    falso.Rota(QStringLiteral("POST"), QStringLiteral("/velho"),
               RespostaFalsa{307, "", {{"Location", "/novo"}}});
    falso.Rota(QStringLiteral("POST"), QStringLiteral("/novo"), RespostaFalsa{200, "chegou"});
    EXPECT_EQ(CriarHTTP()->Post(falso.Base() + QStringLiteral("/velho"), QStringLiteral("corpo"),
                                QStringLiteral("text/plain")),
              QStringLiteral("chegou"));
    ASSERT_EQ(falso.Recebidas().size(), 2u);
    EXPECT_EQ(falso.Recebidas()[1].corpo, QByteArray("corpo"));

    // the token stays with its own server
    ServidorHTTPFalso outro;
    // A second fake has its own port, which makes it a different server although the host is the
    // same.
    outro.Rota(QStringLiteral("GET"), QStringLiteral("/destino"), RespostaFalsa{200, "outro"});
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/fora"),
               RespostaFalsa{302, "", {{"Location", (outro.Base() + QStringLiteral("/destino")).toUtf8()}}});
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/dentro"), RespostaFalsa{302, "", {{"Location", "/novo2"}}});
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/novo2"), RespostaFalsa{200, "mesmo"});
    auto http = CriarHTTP();
    // One client follows both redirects: the header must be missing at the other server and still
    // present when the target is on the same one.
    http->SetHeader(QStringLiteral("service-token"), kToken, true);
    EXPECT_EQ(http->Get(falso.Base() + QStringLiteral("/fora")), QStringLiteral("outro"));
    EXPECT_EQ(outro.Recebidas().at(0).Header(QStringLiteral("service-token")), QString());
    EXPECT_EQ(http->Get(falso.Base() + QStringLiteral("/dentro")), QStringLiteral("mesmo"));
    EXPECT_EQ(falso.Recebidas().back().Header(QStringLiteral("service-token")), kToken);

    // a loop ends after 5 redirects
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/loop"), RespostaFalsa{302, "", {{"Location", "/loop"}}});
    EXPECT_EQ(ErroDe([&] { CriarHTTP()->Get(falso.Base() + QStringLiteral("/loop")); }),
              QStringLiteral("Redirecionamentos demais a partir de %1/loop.").arg(falso.Base()));
    // The first request plus 5 followed redirects make 6; the sixth redirect reply raises the
    // error.
    EXPECT_EQ(falso.Contar(QStringLiteral("GET"), QStringLiteral("/loop")), 6);

    // Must come before the https request, or the call would fail on the certificate and never
    // reach the redirect.
    ConfiarNoCertificadoDoFalso();
    ServidorHTTPFalso seguro(true);
    seguro.Rota(QStringLiteral("GET"), QStringLiteral("/sair"),
                RespostaFalsa{302, "", {{"Location", (falso.Base() + QStringLiteral("/novo")).toUtf8()}}});
    EXPECT_EQ(ErroDe([&] { CriarHTTP()->Get(seguro.Base() + QStringLiteral("/sair")); }),
              QStringLiteral("Redirecionamento de %1/sair para um endereço sem criptografia recusado.").arg(seguro.Base()));
    // Refused before contacting the plain address. The earlier requests to this path were POST, so
    // they do not disturb the GET count.
    EXPECT_EQ(falso.Contar(QStringLiteral("GET"), QStringLiteral("/novo")), 0);
}

TEST_F(ClienteHTTPTest, CertificadoDesconhecidoRecusadoAteOIniNomeLo)
{
    ServidorHTTPFalso seguro(true);
    seguro.Rota(QStringLiteral("GET"), QStringLiteral("/ola"), RespostaFalsa{200, "seguro"});
    const QString url = seguro.Base() + QStringLiteral("/ola");
    // Has to run before the certificate is trusted; the same address is asked again afterwards and
    // must then succeed.
    const QString erro = ErroDe([&] { CriarHTTP()->Get(url); });
    EXPECT_EQ(erro, QStringLiteral("Certificado inválido em 127.0.0.1:%1: certificado autoassinado não confiável.")
                        .arg(seguro.Porta()));
    // The failure happens in the TLS handshake, before any request is sent.
    EXPECT_TRUE(seguro.Recebidas().empty());

    ConfiarNoCertificadoDoFalso();
    EXPECT_EQ(CriarHTTP()->Get(url), QStringLiteral("seguro"));
    // the certificate is for 127.0.0.1 and localhost only
    EXPECT_EQ(CriarHTTP()->Get(QStringLiteral("https://localhost:%1/ola").arg(seguro.Porta())), QStringLiteral("seguro"));
}

TEST_F(ClienteHTTPTest, UploadChegaComNomeEBytes)
{
    // Also shows that a 201 is accepted as success, not just 200.
    falso.Rota(QStringLiteral("POST"), QStringLiteral("/upload"), RespostaFalsa{201, "recebido"});
    const QString caminho = VornTestKit::PastaTemporaria() + QStringLiteral("/extrato-ç.ofx");
    QByteArray dados("OFXHEADER:100\r\n");
    // A zero byte and bytes that are invalid in UTF-8 show that the file travels as binary. The
    // char overload of append is needed for the zero, as a C string would end there.
    dados.append('\0').append("\xff\x01 fim");
    GravarArquivo(caminho, dados);
    EXPECT_EQ(CriarHTTP()->PostArquivo(falso.Base() + QStringLiteral("/upload"), caminho), QStringLiteral("recebido"));
    ASSERT_EQ(falso.Recebidas().size(), 1u);
    const auto& partes = falso.Recebidas()[0].partes;
    ASSERT_EQ(partes.size(), 1);
    EXPECT_EQ(partes[0].nome, QStringLiteral("file"));
    // Only the file name is sent, without its folder, and the "ç" must survive the multipart
    // header.
    EXPECT_EQ(partes[0].arquivo, QStringLiteral("extrato-ç.ofx"));
    EXPECT_EQ(partes[0].dados, dados);
}

TEST_F(ClienteHTTPTest, DownloadSalvaInteiroOuNada)
{
    const QString caminho = VornTestKit::PastaTemporaria() + QStringLiteral("/extrato.txt");
    // 2000 numbered lines make 20890 bytes, far more than the 100 sent in the cut-off case.
    QByteArray inteiro;
    for (int i = 0; i < 2000; ++i)
        inteiro += "linha " + QByteArray::number(i) + "\n";
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/arquivo"), RespostaFalsa{200, inteiro});
    TnFraProgresso progresso;
    CriarHTTP()->Download(falso.Base() + QStringLiteral("/arquivo"), caminho, &progresso);
    EXPECT_EQ(LerArquivo(caminho), inteiro);
    // The progress must end exactly at the full size.
    EXPECT_EQ(progresso.Parcial().posicao, inteiro.size());

    // The field erro holds only the start of the message, since the rest varies with the case.
    struct Caso { const char* nome; RespostaFalsa resposta; bool cancelar; QString erro; };
    // Three ways to fail: an error status, a body that stops after 100 bytes, and a user
    // cancelling while the reply is held back for 1500 ms.
    const Caso casos[] = {
        {"404", RespostaFalsa{404, "sumiu"}, false, QStringLiteral("127.0.0.1:%1 respondeu 404 (não encontrado).")},
        {"corpo cortado", RespostaFalsa{200, inteiro, {}, 0, 100}, false, QStringLiteral("Transferência de ")},
        {"cancelado", RespostaFalsa{200, inteiro, {}, 1500}, true, QStringLiteral("Transferência cancelada: ")},
    };
    const QByteArray anterior("versão anterior");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GravarArquivo(caminho, anterior);
        const QString novo = VornTestKit::PastaTemporaria() + QStringLiteral("/novo-%1.txt").arg(QString::fromLatin1(c.nome));
        falso.Rota(QStringLiteral("GET"), QStringLiteral("/falha"), c.resposta);
        // Each failure runs twice: over an existing file, which must keep its old content, and to
        // a new name, which must not appear.
        for (const QString& destino : {caminho, novo}) {
            TnFraProgresso p;
            // Clicks cancel at 100 ms, while Download is still waiting for the delayed reply; the
            // callback holds a reference to p, so it must fire before this pass ends.
            if (c.cancelar)
                QTimer::singleShot(100, [&p] { p.btnCancelarClick(); });
            const QString erro = ErroDe([&] { CriarHTTP()->Download(falso.Base() + QStringLiteral("/falha"), destino, &p); });
            // Only the 404 text has a place for the port, so arg is applied just there.
            EXPECT_TRUE(erro.startsWith(c.erro.contains(QLatin1String("%1")) ? c.erro.arg(falso.Porta()) : c.erro))
                << erro.toStdString();
        }
        EXPECT_EQ(LerArquivo(caminho), anterior);
        EXPECT_FALSE(QFile::exists(novo));
    }
    // no temporary file is left beside the target
    const QStringList sobras = QDir(VornTestKit::PastaTemporaria()).entryList({QStringLiteral("*.txt*")}, QDir::Files);
    // The pattern "*.txt*" also catches names with something after the extension, so a leftover
    // partial file would show up in this list.
    EXPECT_EQ(sobras, QStringList{QStringLiteral("extrato.txt")});
}
