// Document-service client on the loopback fake: address and token settings and their
// refusals, the listing's query from the request record with its reply unchanged, and the
// import handing each downloaded document to the importer of its data group.
#include "RedeTeste.h"

#include "host/net/NVekAPIController_U.h"
#include "host/net/NVekAPIFuncoes_U.h"
#include "host/testkit/TestKit.h"

#include <QFile>

using namespace VornTesteRede;
using VornTestKit::RespostaFalsa;
using VornTestKit::ServidorHTTPFalso;

namespace {

// Runs the document-service client against a local fake HTTP server. The fixture points the client
// at that server and puts the token in the environment; the tests then change settings or register
// routes, call the client, and compare its results, its refusals and the requests the server
// received. Record() supplies the request that the listing and import tests start from. Importers
// are registered on the controller class rather than on an object, so TearDown has to remove the
// one for group 100.
QString ArquivoToken(const QString& nome, QFileDevice::Permissions permissoes)
{
    const QString caminho = VornTestKit::PastaTemporaria() + QLatin1Char('/') + nome;
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(kToken.toUtf8() + "\n");
    f.close();
    f.setPermissions(permissoes);
    return caminho;
}

// One listing entry for data group 100, holding document 7. It is kept as raw text because the
// test compares the whole reply, not parsed fields.
const QByteArray kAvisos = R"([{"grupoDados":100,"data":[{"data":{"results":[)"
                           R"({"id":7,"versao":"2","dataDocumento":"2026-03-01","dataPostagem":"2026-03-02",)"
                           R"("tipoDocumento":0,"modeloDocFiscal":55,"status":1}]}}]}])";

} // namespace

class ServicoDocumentosTest : public RedeFixture
{
protected:
    void SetUp() override
    {
        RedeFixture::SetUp();
        // The address is stored with an extra trailing slash, yet the first test expects
        // GetURLBase() to equal falso.Base(), so the client has to drop it.
        Configurar(QStringLiteral("Vek/URLBase"), falso.Base() + QStringLiteral("/"));
        // This must come after the base SetUp, which unsets the same variable.
        qputenv("VORN_VEK_TOKEN", kToken.toUtf8());
    }
    void TearDown() override
    {
        // The registered importer captures locals of the test by reference, so it must not stay
        // registered for a later test.
        TnVekAPIController::RemoverImportacao(100);
        RedeFixture::TearDown();
    }
    TRecordParametrosVek Record() const
    {
        TRecordParametrosVek r;
        r.CodigoEmpresa = QStringLiteral("1");
        r.CodigoEstab = QStringLiteral("2");
        r.DataInicial = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        r.DataFinal = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
        // The space before the 1 is deliberate input: the listing test expects "100,1" in the
        // query, so each group is trimmed before joining.
        r.GruposDados = {QStringLiteral("100"), QStringLiteral(" 1")};
        r.ForcarBusca = true;
        r.Passada = 1;
        r.GruposModulo = QStringLiteral("100");
        return r;
    }
    ServidorHTTPFalso falso;
};

TEST_F(ServicoDocumentosTest, EnderecoETokenDasConfiguracoes)
{
    EXPECT_EQ(TnVekAPIFuncoes::GetURLBase(), falso.Base());
    EXPECT_EQ(TnVekAPIFuncoes::GetToken(), kToken);

    // With the variable gone, the token has to come from the file. ArquivoToken() ends that file
    // with a newline, so the equality below also shows that the line end is not part of the token.
    qunsetenv("VORN_VEK_TOKEN");
    Configurar(QStringLiteral("Vek/ArquivoToken"), ArquivoToken(QStringLiteral("vek.token"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(TnVekAPIFuncoes::GetToken(), kToken);

    struct Caso { QString nome; std::function<void()> preparar; std::function<void()> ler; QString erro; };
    // Same content as the accepted file, but group and others may read it. The permissions alone
    // cause the refusal.
    const QString aberto = ArquivoToken(QStringLiteral("aberto.token"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                         | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The cases run in this order on one ini, and each changes a single key. The environment
    // variable stays unset from above, so the two token cases depend on ArquivoToken alone: first
    // a file that is too open, then no file at all.
    const Caso casos[] = {
        {QStringLiteral("sem endereço"), [&] { Configurar(QStringLiteral("Vek/URLBase"), QString()); },
         [] { TnVekAPIFuncoes::GetURLBase(); },
         QStringLiteral("Endereço do serviço de documentos não configurado: informe URLBase na seção [Vek] do Vorn.ini.")},
        {QStringLiteral("arquivo legível por outros"), [&] { Configurar(QStringLiteral("Vek/ArquivoToken"), aberto); },
         [] { TnVekAPIFuncoes::GetToken(); },
         QStringLiteral("O arquivo de token %1 pode ser lido por outros usuários: restrinja-o com chmod 600.").arg(aberto)},
        {QStringLiteral("sem token"), [&] { Configurar(QStringLiteral("Vek/ArquivoToken"), QString()); },
         [] { TnVekAPIFuncoes::GetToken(); },
         QStringLiteral("Token do serviço de documentos não configurado: defina VORN_VEK_TOKEN ou ArquivoToken na "
                        "seção [Vek] do Vorn.ini.")},
    };
    for (const Caso& c : casos) {
        c.preparar();
        EXPECT_EQ(ErroDe(c.ler), c.erro) << c.nome.toStdString();
    }
}

TEST_F(ServicoDocumentosTest, ListagemLevaOsCamposDoRecordERespostaIntacta)
{
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/api/v2/dados/avisos"), RespostaFalsa{200, kAvisos});
    TnVekAPIController controle;
    EXPECT_EQ(controle.RetornaJSONAvisosVek(Record()), QString::fromUtf8(kAvisos));

    // Stops the test here if the count is wrong, because the next line indexes the first request.
    ASSERT_EQ(falso.Recebidas().size(), 1u);
    const auto& r = falso.Recebidas()[0];
    EXPECT_EQ(r.Header(QStringLiteral("Authorization")), QStringLiteral("Bearer ") + kToken);
    // Shows how the record's types become text: dates in ISO form with a T and no zone, the
    // boolean as "true", the integer as decimal digits, and the group list as one comma-separated
    // value.
    const QList<QPair<QString, QString>> esperados = {
        {QStringLiteral("codigoEmpresa"), QStringLiteral("1")},
        {QStringLiteral("codigoEstab"), QStringLiteral("2")},
        {QStringLiteral("dataInicial"), QStringLiteral("2026-03-01T00:00:00")},
        {QStringLiteral("dataFinal"), QStringLiteral("2026-03-31T23:59:59")},
        {QStringLiteral("gruposDados"), QStringLiteral("100,1")},
        {QStringLiteral("forcarBusca"), QStringLiteral("true")},
        {QStringLiteral("passada"), QStringLiteral("1")},
        {QStringLiteral("gruposModulo"), QStringLiteral("100")},
    };
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(r.Query(campo), valor) << campo.toStdString();
}

TEST_F(ServicoDocumentosTest, ExecutarEntregaODocumentoAImportacaoDoSeuGrupo)
{
    // The content travels as Base64 inside the JSON, and the importer is expected to receive the
    // decoded bytes.
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/api/v2/dados/documentos/7"),
               RespostaFalsa{200, R"({"id":7,"versao":"2","grupoDados":100,"tipoDocumento":0,"conteudo":")"
                                      + QByteArray("1;01/03/2026;11;21;150,00").toBase64() + "\"}"});
    QList<TnDocumentoVek> importados;
    TnVekAPIController::RegistrarImportacao(100, [&](const TnDocumentoVek& d, const TRecordParametrosVek& rec) {
        EXPECT_EQ(rec.CodigoEmpresa, QStringLiteral("1"));
        importados << d;
    });
    TRecordParametrosVek rec = Record();
    rec.GruposDados = {QStringLiteral("100")};
    // This filter leads straight to /api/v2/dados/documentos/7; the test registers no listing
    // route.
    rec.FiltroDocumentos = QStringLiteral("DadosId=7");
    TnVekAPIController controle;
    controle.SetRecordVek(rec);
    controle.Executar();
    ASSERT_EQ(importados.size(), 1);
    EXPECT_EQ(importados[0].Id, 7);
    EXPECT_EQ(importados[0].Versao, QStringLiteral("2"));
    EXPECT_EQ(importados[0].Conteudo, QByteArray("1;01/03/2026;11;21;150,00"));
    EXPECT_EQ(falso.Recebidas().back().Header(QStringLiteral("Authorization")), QStringLiteral("Bearer ") + kToken);

    // a group without an importer is refused before anything is asked
    falso.LimparRecebidas();
    // Both lists are emptied so that the checks below see only what the refused run did.
    importados.clear();
    rec.GruposDados = {QStringLiteral("600")};
    controle.SetRecordVek(rec);
    EXPECT_EQ(ErroDe([&] { controle.Executar(); }), QStringLiteral("Nenhuma importação registrada para o grupo de dados 600."));
    EXPECT_TRUE(falso.Recebidas().empty());
    EXPECT_TRUE(importados.isEmpty());

    // a document of another group than the record's is not imported
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/api/v2/dados/documentos/8"),
               RespostaFalsa{200, R"({"id":8,"versao":"1","grupoDados":300,"tipoDocumento":1,"conteudo":""})"});
    // Group 100 still has its importer, so the run gets as far as the download. The refusal comes
    // from the group in the reply: 300 is not among the record's groups.
    rec.GruposDados = {QStringLiteral("100")};
    rec.FiltroDocumentos = QStringLiteral("DadosId=8");
    controle.SetRecordVek(rec);
    EXPECT_EQ(ErroDe([&] { controle.Executar(); }),
              QStringLiteral("O documento 8 pertence ao grupo de dados 300, fora da importação."));
    EXPECT_TRUE(importados.isEmpty());
}
