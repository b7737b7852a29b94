// The web translator page: its default languages, the filter of a translation (letters of every
// script kept, line breaks as a blank), the percent-encoded address, a run through the manual
// provider and through the address provider on a loopback fake page (the page fetched once when
// the translation is there, five attempts then the failure), and the edited memo at closing.
#include "RedeTeste.h"

#include "chart/NDPGoogleTradutor_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace VornTesteRede;
using VornTestKit::RespostaFalsa;
using VornTestKit::ServidorHTTPFalso;

namespace {

// Runs the translator process without a user: scripted dialogs answer for the manual provider, and
// a loopback HTTP server stands in for the page. The fixture owns the process object and replaces
// the host's dialogs while a test runs. Runs that reach an answer go through Traduzir, which sets
// the source text, starts the process and turns the event loop until a message arrives; the test
// then checks that message and pTermoTraduzido.
const QString kSucesso = QStringLiteral("Tradução finalizada com sucesso!");
const QString kFalha = QStringLiteral("Não foi possível finalizar a tradução! Tente novamente mais tarde.");

class TradutorGoogleTest : public RedeFixture
{
protected:
    void SetUp() override
    {
        RedeFixture::SetUp();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        m_tradutor = std::make_unique<TnDPGoogleTradutor>();
        m_tradutor->CriarForm();
    }
    void TearDown() override
    {
        // The process object goes first, while the scripted dialogs are still installed, so a
        // question asked during its destruction still reaches them before Falhas is read.
        m_tradutor.reset();
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        SetDialogos(m_anteriores);
        RedeFixture::TearDown();
    }
    QString Param(const char* alias) { return m_tradutor->npqPowerParam.Param(QString::fromLatin1(alias)).GetAsString(); }
    void SetParam(const char* alias, const QString& v) { m_tradutor->npqPowerParam.Param(QString::fromLatin1(alias)).SetValue(v); }
    // Runs the translation and waits for its message.
    QString Traduzir(const QString& texto, int ms = 3000)
    {
        SetParam("pTermoOriginal", texto);
        ExecutarProcesso(*m_tradutor, false);
        EXPECT_EQ(Param("pTermoTraduzido"), "");   // emptied before the answer arrives
        QElapsedTimer t;
        t.start();
        // A message left from an earlier run would end this wait at once, so the list has to be
        // empty when the run starts. A timeout returns an empty string, which matches neither
        // expected message.
        while (m_tradutor->ListaMensagem().Count() == 0 && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_tradutor->ListaMensagem().Count() ? m_tradutor->ListaMensagem().Itens().back().mensagem : QString();
    }
    std::unique_ptr<TnDPGoogleTradutor> m_tradutor;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST(TradutorGoogle, FiltroDaTraducao)
{
    // Removed signs leave no blank behind, while blanks already there stay: "1 & *x*" becomes "1
    // x", with the two blanks that stood around the &. A tab is dropped, unlike a line break, and
    // a text of signs alone comes out empty.
    const struct { const char* entrada; const char* saida; } casos[] = {
        {"Balance sheet", "Balance sheet"},
        {"Año nuevo, señor", "Año nuevo, señor"},
        {"Straße über", "Straße über"},
        {"cœur, très", "cœur, très"},
        {"Баланс", "Баланс"},
        {"貸借対照表", "貸借対照表"},
        {"हिन्दी", "हिन्दी"},
        {"primeira linha\nsegunda", "primeira linha segunda"},
        {"US$ 100% #1 & *x* ^~`\t", "US 100 1  x "},
        {"l'actif, owner's equity", "l'actif, owner's equity"},
        {"(a+b), -c. /d: e; <f=g>? @[h\\i]_{j|k} \"l\"!", "(a+b), -c. /d: e; <f=g>? @[h\\i]_{j|k} \"l\"!"},
        {"$%#&", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TnDPGoogleTradutor::FiltrarTraducao(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
}

TEST_F(TradutorGoogleTest, EnderecoComOTextoCodificado)
{
    Configurar("Tradutor/Endereco", "https://tradutor.exemplo/");
    using G = Nutil::TnGoogleIdioma;
    // The text is the last part after the #, so a slash inside it must become %2F or it would read
    // as one more part. The % itself becomes %25, which keeps "%f" from being taken as an escape.
    EXPECT_EQ(TnDPGoogleTradutor::EnderecoTraducao(G::giPortugues, G::giIngles, "a/b#c d&e%f"),
              "https://tradutor.exemplo/?hl=pt-BR#pt/en/a%2Fb%23c%20d%26e%25f");
    EXPECT_EQ(TnDPGoogleTradutor::EnderecoTraducao(G::giPortugues, G::giChinesSimplificado, "Ação"),
              "https://tradutor.exemplo/?hl=pt-BR#pt/zh-CN/A%C3%A7%C3%A3o");
}

TEST_F(TradutorGoogleTest, ManualPorPadraoDePortuguesParaIngles)
{
    // The old value gives the emptiness check in Traduzir something to catch; without it the
    // parameter could be empty anyway.
    SetParam("pTermoTraduzido", "de antes");
    m_dialogos->ResponderTexto("Balance\nsheet $");
    EXPECT_EQ(Traduzir("Balanço patrimonial"), kSucesso);
    EXPECT_EQ(m_tradutor->IdiomaOrigem(), Nutil::TnGoogleIdioma::giPortugues);
    EXPECT_EQ(m_tradutor->IdiomaDestino(), Nutil::TnGoogleIdioma::giIngles);
    EXPECT_EQ(Param("pTermoTraduzido"), "Balance sheet ");
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, "Traduza de Português (pt) para Inglês (en):\n\nBalanço patrimonial");
    // a second run empties the first translation; a cancelled answer is the failure
    SetParam("pIdiomaDestino", "es");
    // No text is scripted for this second question, so the policy from SetUp is replaced before
    // the run.
    m_dialogos->SetPolitica(TnDialogosRoteirizados::Politica::Padrao);
    EXPECT_EQ(Traduzir("Ativo"), kFalha);
    EXPECT_EQ(Param("pTermoTraduzido"), "");
    EXPECT_TRUE(m_tradutor->URLAtual().endsWith("#pt/es/Ativo"));
}

TEST_F(TradutorGoogleTest, PaginaLidaUmaVezNoEndereco)
{
    ServidorHTTPFalso falso;
    Configurar("Tradutor/Provedor", "endereco");
    Configurar("Tradutor/Endereco", falso.Base());
    // The span holds the source text and must not be picked up. From the div, the inner b tag goes
    // but its text stays, and %$ is filtered out, so the blank before it remains at the end.
    falso.Rota("GET", "/", RespostaFalsa(200, "<html><body><span class=\"lRu31\">Ativo circulante</span>"
                                              "<div class=\"tlid-translation translation\">Current <b>assets</b> %$</div>"
                                              "</body></html>", {{"Content-Type", "text/html; charset=utf-8"}}));
    EXPECT_EQ(Traduzir("Ativo circulante"), kSucesso);
    EXPECT_EQ(Param("pTermoTraduzido"), "Current assets ");
    EXPECT_EQ(falso.Contar("GET", "/"), 1);
    // nothing more is fetched once the translation is in
    const QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    // A retry still pending would fire within these 1500 ms and raise the count to 2.
    while (t.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(falso.Contar("GET", "/"), 1);
    EXPECT_EQ(m_tradutor->ListaMensagem().Count(), 1);
}

TEST_F(TradutorGoogleTest, CincoTentativasSemTraducao)
{
    ServidorHTTPFalso falso;
    Configurar("Tradutor/Provedor", "endereco");
    Configurar("Tradutor/Endereco", falso.Base());
    falso.Rota("GET", "/", RespostaFalsa(200, "<html><body>carregando...</body></html>"));
    // Five attempts have to fit in the wait, so it is longer than the default 3000 ms; running out
    // of time would return an empty string instead of the failure message.
    EXPECT_EQ(Traduzir("Passivo", 9000), kFalha);
    EXPECT_EQ(Param("pTermoTraduzido"), "");
    EXPECT_EQ(falso.Contar("GET", "/"), 5);
}

TEST_F(TradutorGoogleTest, TextoEditadoNoMemoEOQueOChamadorLe)
{
    m_dialogos->ResponderTexto("Income statement");
    EXPECT_EQ(Traduzir("Demonstração do resultado"), kSucesso);
    // the user corrects the memo, then closes the form
    SetParam("pTermoTraduzido", "Statement of income");
    // The close query must leave the parameter as edited and not put back the "Income statement"
    // that the run delivered.
    EXPECT_TRUE(m_tradutor->Form()->Eventos().PodeFechar());
    EXPECT_EQ(Param("pTermoTraduzido"), "Statement of income");
}

TEST_F(TradutorGoogleTest, SemTextoNadaEAberto)
{
    SetParam("pTermoOriginal", "");
    // The address is still empty after the exception, which shows that the refusal comes before
    // any address is built.
    EXPECT_THROW(ExecutarProcesso(*m_tradutor, false), EnParam);
    EXPECT_TRUE(m_tradutor->URLAtual().isEmpty());
}

} // namespace
