// Translator pages: the 64 language codes, the manual provider (scripted answer, cancel) and
// the address provider on fake pages (class lists in order, failure after the attempts,
// "data:" without network, one navigation and one document report per load, StopLoad).
#include "RedeTeste.h"

#include "host/core/Excecoes.h"
#include "host/core/NGoogleIdioma_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/net/NDMPowerParamWebChrome_U.h"
#include "host/net/NProvedorPaginaEndereco_U.h"
#include "host/net/NProvedorPaginaManual_U.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace VornTesteRede;
using VornTestKit::RespostaFalsa;
using VornTestKit::ServidorHTTPFalso;

namespace {

// Checks the language table and then, through TTestePagina, how a page process reports its loads
// and the text found in them. LoadURL or AbrirBowser only starts a load; its events arrive later
// from the Qt event loop, so the tests pump events before checking anything. DocumentComplete
// starts the text search unless it is switched off, and the search ends in a notification or is
// cut short by StopLoad. The fixture supplies scripted dialogs for the manual provider and a fake
// server for the address provider.
const QStringList kClasses = {QStringLiteral("tlid-translation translation"), QStringLiteral("lRu31")};
// The bar separates items: this reaches Notificar as two strings, "ERRO" and "Não foi possível
// traduzir!".
const QString kFalha = QStringLiteral("ERRO|Não foi possível traduzir!");

// A page process that writes down its events.
class TTestePagina : public TnDMPowerParamWebChrome
{
public:
    void NavigateComplete(const QString& url) override { eventos << QStringLiteral("navegou ") + url; }
    void DocumentComplete(const QString& url) override
    {
        eventos << QStringLiteral("documento ") + url;
        // Five searches with a 20 ms wait keep the failure tests short.
        if (aguardar)
            AguardarTexto(kClasses, 5, 20, kFalha);
    }
    void Notificar(const QStringList& textos) override { notificacoes << textos; }
    QStringList eventos;
    QList<QStringList> notificacoes;
    // When false, a load yields just its two events and starts no search, so no repeated requests
    // disturb the counts.
    bool aguardar = true;
};

// Pumps events until the condition holds or the time runs out. The condition is evaluated once
// more at the end, so a result delivered by the last pass still counts. It is called many times
// and should have no side effects.
bool Esperar(const std::function<bool()>& pronto, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pronto();
}

// Pumps events for the whole time, to show that nothing further happens. A plain sleep would not
// do, since pending timers and replies would never be delivered.
void Deixar(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(IdiomaGoogleTest, OsSessentaEQuatroCodigosVaoEVoltam)
{
    for (int i = 0; i < Nutil::QuantidadeIdiomasGoogle; ++i) {
        const auto idioma = Nutil::TnGoogleIdioma(i);
        EXPECT_EQ(Nutil::StrToTnGoogleIdioma(Nutil::TnGoogleIdiomaToStr(idioma)), idioma) << i;
    }
    struct Caso { QString codigo; int valor; QString nome; };
    // The numbers are positions in the language list and must not shift. The " pt " entry shows
    // that spaces around a code are ignored.
    const Caso casos[] = {
        {QStringLiteral("af"), 0, QStringLiteral("Afrikaans")},
        {QStringLiteral("zh-CN"), 9, QStringLiteral("Chinês Simplificado")},
        {QStringLiteral("iw"), 27, QStringLiteral("Hebraico")},
        {QStringLiteral(" pt "), 46, QStringLiteral("Português")},
        {QStringLiteral("en"), 15, QStringLiteral("Inglês")},
        {QStringLiteral("yi"), 63, QStringLiteral("Ídich")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(int(Nutil::StrToTnGoogleIdioma(c.codigo)), c.valor) << c.codigo.toStdString();
        EXPECT_EQ(Nutil::NomeIdiomaGoogle(Nutil::TnGoogleIdioma(c.valor)), c.nome);
    }
    EXPECT_THROW(Nutil::StrToTnGoogleIdioma(QStringLiteral("xx")), Exception);
    const QStringList itens = Nutildicionario::PegarDefinicao(QStringLiteral("DICIDIOMAGOOGLE")).Items;
    ASSERT_EQ(itens.size(), 64);
    // Dictionary items have the form name=code, in the same order as the enumeration: position 46
    // is Portuguese in both.
    EXPECT_EQ(itens[46], QStringLiteral("Português=pt"));
}

class TradutorTest : public RedeFixture
{
protected:
    void SetUp() override
    {
        RedeFixture::SetUp();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Padrao);
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        RedeFixture::TearDown();
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
    ServidorHTTPFalso falso;
};

TEST_F(TradutorTest, ManualNotificaARespostaOuOTextoDeFalha)
{
    const QString url = TnDMPowerParamWebChrome::EnderecoTradutor() + QStringLiteral("/?hl=pt-BR#pt/en/Balanço patrimonial");
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://translate.google.com/")));
    struct Caso { QString resposta; QStringList notificado; };
    const Caso casos[] = {
        {QStringLiteral("Balance sheet"), {QStringLiteral("Balance sheet")}},
        {QString(), {QStringLiteral("ERRO"), QStringLiteral("Não foi possível traduzir!")}}, // cancelled
    };
    for (const Caso& c : casos) {
        // Nothing is queued for the empty case, so its input box gets no answer and counts as
        // cancelled.
        if (!c.resposta.isEmpty())
            m_dialogos->ResponderTexto(c.resposta);
        TTestePagina p; // manual is the default provider
        p.LoadURL(url);
        EXPECT_TRUE(p.eventos.isEmpty()); // never inside the call
        ASSERT_TRUE(Esperar([&] { return !p.notificacoes.isEmpty(); }));
        EXPECT_EQ(p.notificacoes, QList<QStringList>{c.notificado});
        EXPECT_EQ(p.eventos, (QStringList{QStringLiteral("navegou ") + url, QStringLiteral("documento ") + url}));
    }
    // One entry is expected after both cases. Its text shows that the question is built from the
    // address: the codes pt and en become language names, and the rest of the fragment is the text
    // to translate.
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto,
              QStringLiteral("Traduza de Português (pt) para Inglês (en):\n\nBalanço patrimonial"));
    EXPECT_TRUE(falso.Recebidas().empty());
}

TEST_F(TradutorTest, EnderecoLeAsClassesNaOrdemDasListas)
{
    // The setting is written with a cedilla, while the provider it selects calls itself
    // "endereco".
    Configurar(QStringLiteral("Tradutor/Provedor"), QStringLiteral("endereço"));
    struct Caso { const char* nome; QByteArray html; QStringList notificado; };
    // The first case puts lRu31 earlier in the page, yet the first class list wins; extra classes
    // x and y do no harm, inner tags vanish and &amp; is decoded. The second falls back to the
    // second list and splits at the bar. The third skips the HTML comment, and the inner closing
    // div does not end the outer one. In the fourth, "translation" alone does not satisfy a list
    // that also asks for "tlid-translation".
    const Caso casos[] = {
        {"as duas classes", R"(<div class="lRu31">segunda</div><span class="x tlid-translation translation y">)"
                            R"(Balance <b>sheet</b> &amp; notes</span>)",
         {QStringLiteral("Balance sheet & notes")}},
        {"só a segunda", R"(<p class="lRu31"><span>Net &#233;arnings|x</span></p>)",
         {QStringLiteral("Net éarnings"), QStringLiteral("x")}},
        {"aninhado, sem aspas", R"(<!-- <i class="lRu31">comentário</i> --><div class=lRu31><div>Net</div> income</div><div>fora</div>)",
         {QStringLiteral("Net income")}},
        {"classe incompleta", R"(<div class="translation">não</div><div class="lRu31">sim</div>)", {QStringLiteral("sim")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        falso.Rota(QStringLiteral("GET"), QStringLiteral("/"), RespostaFalsa{200, c.html, {{"Content-Type", "text/html; charset=utf-8"}}});
        TTestePagina p;
        EXPECT_EQ(p.Provedor().Nome(), QStringLiteral("endereco"));
        p.LoadURL(falso.Base() + QStringLiteral("/?hl=pt-BR#pt/en/texto"));
        ASSERT_TRUE(Esperar([&] { return !p.notificacoes.isEmpty(); }));
        EXPECT_EQ(p.notificacoes, QList<QStringList>{c.notificado});
        // Requests pile up over the cases, so the last one belongs to this page.
        EXPECT_EQ(falso.Recebidas().back().query, QStringLiteral("hl=pt-BR")); // the fragment stays here
    }
}

TEST_F(TradutorTest, PaginaSemAsClassesDaOTextoDeFalhaAposCincoBuscas)
{
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/vazia"), RespostaFalsa{200, "<html><body>nada</body></html>"});
    TTestePagina p;
    p.SetProvedor(std::make_unique<TnProvedorPaginaEndereco>());
    p.LoadURL(falso.Base() + QStringLiteral("/vazia"));
    ASSERT_TRUE(Esperar([&] { return !p.notificacoes.isEmpty(); }));
    EXPECT_EQ(p.notificacoes, QList<QStringList>{kFalha.split(QLatin1Char('|'))});
    // The count includes the initial load, so the page is fetched four more times before the
    // failure is reported.
    EXPECT_EQ(falso.Contar(QStringLiteral("GET"), QStringLiteral("/vazia")), 5);
    // Long enough, at 20 ms per wait, for a sixth request to show up if the search had not ended.
    Deixar(100);
    EXPECT_EQ(falso.Contar(QStringLiteral("GET"), QStringLiteral("/vazia")), 5);
    EXPECT_FALSE(p.Aguardando());
}

TEST_F(TradutorTest, UmaNavegacaoEUmDocumentoPorCarga)
{
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/pagina"), RespostaFalsa{200, R"(<i class="lRu31">ok</i>)"});
    TTestePagina p;
    p.aguardar = false;
    p.SetProvedor(std::make_unique<TnProvedorPaginaEndereco>());
    const QString placeholder = QStringLiteral("data:text/html,SSS");
    const QString pagina = falso.Base() + QStringLiteral("/pagina");
    p.AbrirBowser(placeholder, true);
    // Each load gives two events, one for navigation and one for the document: two here, and four
    // after the next page.
    ASSERT_TRUE(Esperar([&] { return p.eventos.size() == 2; }));
    EXPECT_EQ(p.DocumentoAtual(), QStringLiteral("SSS"));
    EXPECT_TRUE(falso.Recebidas().empty()); // "data:" is read here
    p.AbrirBowser(pagina, true);
    p.AbrirBowser(pagina, false); // replaces the load before it reported
    ASSERT_TRUE(Esperar([&] { return p.eventos.size() == 4; }));
    // Gives the replaced load time to report, which would add events beyond the expected four.
    Deixar(50);
    EXPECT_EQ(p.eventos, (QStringList{QStringLiteral("navegou ") + placeholder, QStringLiteral("documento ") + placeholder,
                                      QStringLiteral("navegou ") + pagina, QStringLiteral("documento ") + pagina}));
    // Two calls opened the page, but only one request reached the server.
    EXPECT_EQ(falso.Recebidas().size(), 1u);
    EXPECT_EQ(p.URLAberta(), pagina);
}

TEST_F(TradutorTest, StopLoadEncerraAsTentativas)
{
    falso.Rota(QStringLiteral("GET"), QStringLiteral("/vazia"), RespostaFalsa{200, "<p>nada</p>"});
    TTestePagina p;
    p.SetProvedor(std::make_unique<TnProvedorPaginaEndereco>());
    p.LoadURL(falso.Base() + QStringLiteral("/vazia"));
    // Stops in the middle of the search, after two of the five requests.
    ASSERT_TRUE(Esperar([&] { return falso.Contar(QStringLiteral("GET"), QStringLiteral("/vazia")) == 2; }));
    p.StopLoad();
    // Ten times the 20 ms wait, enough for the remaining searches to show up had they continued.
    Deixar(200);
    EXPECT_EQ(falso.Contar(QStringLiteral("GET"), QStringLiteral("/vazia")), 2);
    // Stopping is silent: the failure text belongs to a search that used up its attempts.
    EXPECT_TRUE(p.notificacoes.isEmpty());
    EXPECT_FALSE(p.Aguardando());
}
