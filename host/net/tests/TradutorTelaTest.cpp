// The translator page process on the desktop (offscreen): a run opens the placeholder page,
// then the translator address; the manual provider's input box is answered and the answer
// lands in the translation memo. Its picture is docs/tradutor-manual.png.
#include "host/framework/Nutilarquivo_U.h"
#include "host/net/NDMPowerParamWebChrome_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "TelaTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives a translator process through its form, with a hook answering the input box. Each page
// callback starts the next step: the placeholder's navigation opens the translator, the
// translator's document starts the wait for text, and Notificar stores the result in a parameter
// that the form shows in its memo. These steps need the event loop, so the test pumps events until
// the memo fills.
const QString kPlaceholder = QStringLiteral("data:text/html,SSS");

// A translator as the registers use it: source text, target language, translation memo.
class TTesteDPTradutorTela : public TnDMPowerParamWebChrome
{
public:
    TTesteDPTradutorTela()
    {
        // The combo takes its entries from the dictionary item, which is why the test counts 64 of
        // them and sees the default "en" displayed as "Inglês".
        npqPowerParam.Add({
            TnDefParam("pIdiomaDestino", "Idioma Destino", TnTipoParam::Combo, "en").Dicionario("DICIDIOMAGOOGLE").Requerido(),
            TnDefParam("pTermoOriginal", "Texto Original", TnTipoParam::Memo).Requerido(),
            TnDefParam("pTermoTraduzido", "Texto Traduzido", TnTipoParam::Memo).NaoSalvar(),
        });
        CaptionProcesso = QStringLiteral("Tradutor");
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        // Clears the previous translation, so a failed run cannot leave old text that looks like a
        // new answer.
        npqPowerParam.Param(QStringLiteral("pTermoTraduzido")).SetValue(QString());
        AbrirBowser(kPlaceholder, true);
    }
    void NavigateComplete(const QString& url) override
    {
        // Without this test the translator page's own navigation would open it again, over and
        // over. For "en" the address ends in "#pt/en/" followed by the source text.
        if (url == kPlaceholder)
            AbrirBowser(EnderecoTradutor() + QStringLiteral("/?hl=pt-BR#pt/")
                            + npqPowerParam.Param(QStringLiteral("pIdiomaDestino")).GetAsString() + QLatin1Char('/')
                            + npqPowerParam.Param(QStringLiteral("pTermoOriginal")).GetAsString(),
                        true);
    }
    void DocumentComplete(const QString& url) override
    {
        if (url != kPlaceholder)
            AguardarTexto({QStringLiteral("tlid-translation translation"), QStringLiteral("lRu31")}, 5, 1000,
                          QStringLiteral("ERRO|Não foi possível traduzir!"));
    }
    void Notificar(const QStringList& textos) override
    {
        // The failure text arrives split at the bar, with "ERRO" as its first item, and leaves the
        // memo empty. Other results are joined without a separator.
        if (textos.value(0) != QLatin1String("ERRO"))
            npqPowerParam.Param(QStringLiteral("pTermoTraduzido")).SetValue(textos.join(QString()));
    }
};

} // namespace

TEST(TradutorTelaTest, RespostaDaCaixaDeEntradaVaiParaOMemo)
{
    Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/config-tela"));
    const auto anteriores = SetDialogos(std::make_shared<TnDialogosQt>());
    QString pergunta;
    TnDialogosQt::SetAoExibir([&pergunta](QDialog* d) {
        // The zero timer lets the hook return before the box is answered. Passing d as context
        // drops the call if the dialog is destroyed first.
        QTimer::singleShot(0, d, [d, &pergunta] {
            if (auto* in = dynamic_cast<QInputDialog*>(d)) {
                pergunta = in->labelText();
                in->setTextValue(QStringLiteral("Balance sheet"));
                in->accept();
            }
        });
    });

    TTesteDPTradutorTela proc;
    proc.CriarForm();
    TnFrmPowerParam frm(&proc);
    frm.resize(640, 420);
    frm.show();
    auto* destino = qobject_cast<QComboBox*>(frm.Controle(QStringLiteral("pIdiomaDestino")));
    ASSERT_NE(destino, nullptr);
    EXPECT_EQ(destino->count(), 64);
    EXPECT_EQ(destino->currentText(), QStringLiteral("Inglês"));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pTermoOriginal"), QStringLiteral("Balanço patrimonial")));
    ASSERT_TRUE(frm.Executar());

    auto* memo = qobject_cast<QPlainTextEdit*>(frm.Controle(QStringLiteral("pTermoTraduzido")));
    ASSERT_NE(memo, nullptr);
    QElapsedTimer t;
    t.start();
    // The time limit turns a missing answer into a failed comparison below instead of an endless
    // loop.
    while (memo->toPlainText().isEmpty() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Balance sheet"));
    EXPECT_EQ(pergunta, QStringLiteral("Traduza de Português (pt) para Inglês (en):\n\nBalanço patrimonial"));
    EXPECT_TRUE(proc.URLAtual().startsWith(QStringLiteral("https://translate.google.com/?hl=pt-BR#pt/en/")));
    // the page tab is in the form model for the renderer to draw
    ASSERT_NE(proc.Form()->Find<Nutilform::TnTabSheet>(QStringLiteral("tsPagina")), nullptr);
    EXPECT_FALSE(VornTesteUi::SalvarTela(&frm, QStringLiteral("tradutor-manual.png")).isEmpty());

    TnDialogosQt::SetAoExibir({});
    SetDialogos(anteriores);
}
