// File generator: fixed-width and delimited records, the numeric rule, the replace
// question and the atomic write.
#include "host/core/Excecoes.h"
#include "host/framework/NDPGerarArquivoGenerator_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Woconsts_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Ugeraarquivo;

namespace {

// Returns the marker text instead of an empty array when the file can't be opened, so a comparison
// can tell a missing file from an empty one.
QByteArray Ler(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

void Gravar(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    // ASSERT_TRUE leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// A test generator: one record type "00" whose values come from a list.
class TTesteDPGerarArquivo : public TnDPGerarArquivoGenerator
{
public:
    QString nome = QStringLiteral("saida.txt");
    std::vector<Decimal> valores;
    std::function<void(TRecord&, size_t)> preencher;
    QString GetFileNameArquivo() override { return nome; }

    // Builds the record type and returns it so the caller can add fields. One of them must be a
    // VALOR field, since the fill handler sets it for each record. Both handlers capture this, so
    // the generator must stay where it is while they are in use.
    TRecord& Layout()
    {
        CriarGravador();
        TRecord& r = Registros().CreateRecord(QStringLiteral("00"));
        // The index moves on as it is tested, so during the fill the current value is at m_i - 1.
        // With three values the calls see 0, 1 and 2, and the fourth compares 3 < 3 and ends the
        // records.
        r.OnProximo = [this](TRecord&) { return m_i++ < valores.size(); };
        r.OnPreencher = [this](TRecord& rec) {
            rec.FieldByName(QStringLiteral("valor")).SetAsDecimal(valores[m_i - 1]);
            // Looked up at fill time, so a test may set preencher after Layout(). It runs after
            // the amount is set and may overwrite it.
            if (preencher)
                preencher(rec, m_i - 1);
            return true;
        };
        return r;
    }
    void Gerar()
    {
        // Starting again from the first value lets one layout be generated several times, even
        // after a run that threw and never reached Finalizar.
        m_i = 0;
        Iniciar();
        Escrever();
        Finalizar();
    }

private:
    size_t m_i = 0;
};

class GeradorArquivoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder named after the running test keeps the tests' identically named output files
        // apart.
        pasta = QDir(VornTestKit::PastaTemporaria()).filePath(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QDir().mkpath(pasta);
        dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        // The dialogs are shared by the whole process, so the previous ones are kept and put back
        // in TearDown; otherwise later tests would get this test's script.
        anteriores = SetDialogos(dialogos);
        g.SetDiretorioDestino(pasta);
    }
    void TearDown() override { SetDialogos(anteriores); }
    QString Arquivo(const QString& nome = QStringLiteral("saida.txt")) const { return QDir(pasta).filePath(nome); }

    // Fixed width: marker, left text, right text with zero fill, 15/2 amount, date, marker.
    void LayoutFixo()
    {
        // The widths are 2 + 10 + 6 + 15 + 8 plus one for the asterisk, whose field has width 0
        // and takes its text's length: 42 bytes, 44 with the line end. TIPO and FIM get their
        // values once, here, and keep them for every record.
        TRecord& r = g.Layout();
        r.CreateFieldToString(QStringLiteral("TIPO"), 2, QLatin1Char(' '), taEsquerda, true, true).SetAsString(QStringLiteral("00"));
        r.CreateFieldToString(QStringLiteral("NOME"), 10);
        r.CreateFieldToString(QStringLiteral("CODIGO"), 6, QLatin1Char('0'), taDireita);
        r.CreateFieldToNumeric(QStringLiteral("VALOR"), 15, 2);
        r.CreateFieldToDate(QStringLiteral("DATA"), QStringLiteral("DDMMYYYY"), 8);
        r.CreateFieldToString(QStringLiteral("FIM"), 0, QLatin1Char(' '), taEsquerda, true, true).SetAsString(QStringLiteral("*"));
        g.preencher = [](TRecord& rec, size_t i) {
            rec.FieldByName(QStringLiteral("nome")).SetAsString(i == 0 ? QStringLiteral("Ação") : QStringLiteral("Conta Longa Demais"));
            rec.FieldByName(QStringLiteral("codigo")).SetAsInteger(42);
            // Only the first record gets a date; the later ones must show eight blanks, not the
            // date of the record before.
            if (i == 0)
                rec.FieldByName(QStringLiteral("data")).SetAsDate(QDate(2026, 12, 31));
        };
    }

    QString pasta;
    std::shared_ptr<TnDialogosRoteirizados> dialogos;
    std::shared_ptr<IDialogos> anteriores;
    TTesteDPGerarArquivo g;
};

TEST_F(GeradorArquivoTest, FixedWidthGoldenFile)
{
    LayoutFixo();
    g.valores = {Decimal::FromText(u"123.45"), Decimal::FromText(u"-123.45"), Decimal()};
    g.Gerar();
    // Accented letters take one byte each, the long name is cut to 10, and 123.45 is written as
    // 12345 without a separator. A minus sign uses the first of the 15 places, leaving 14 digits.
    const QByteArray esperado = QByteArray("00A\xE7\xE3o      000042000000000012345" "31122026*\r\n"
                                           "00Conta Long000042-00000000012345        *\r\n"
                                           "00Conta Long000042000000000000000        *\r\n");
    EXPECT_EQ(Ler(Arquivo()), esperado);
    EXPECT_EQ(g.RegistrosGravados(), 3);
}

TEST_F(GeradorArquivoTest, DelimitedFileWithUnfilledNumbers)
{
    TRecord& r = g.Layout();
    r.CreateFieldToString(QStringLiteral("MUNICIPIO"), 10, QLatin1Char(' '), taEsquerda, true, false);
    r.CreateFieldToNumeric(QStringLiteral("VALOR"), 6, 0, true, QString());
    r.CreateFieldToNumeric(QStringLiteral("TAXA"), 6, 2);
    g.preencher = [](TRecord& rec, size_t i) {
        rec.FieldByName(QStringLiteral("MUNICIPIO")).SetAsString(i ? QStringLiteral("São José dos Campos") : QStringLiteral("Itu"));
        if (i)
            rec.FieldByName(QStringLiteral("TAXA")).SetAsDecimal(Decimal::FromText(u"-1.5"));
    };
    g.SetDelimitador(QStringLiteral(";"));
    g.valores = {Decimal(1234), Decimal(-7)};
    g.Gerar();
    // With a delimiter the text is not padded, but the width still cuts it: "São José dos Campos"
    // keeps 10 characters. The unset TAXA comes out as 0,00, and the type "00" is absent because
    // no field holds it.
    EXPECT_EQ(Ler(Arquivo()), QByteArray("Itu;1234;0,00\r\nS\xE3o Jos\xE9 d;-7;-1,50\r\n"));
}

TEST_F(GeradorArquivoTest, NumberTooWideRefusedNamingFieldAndNoFile)
{
    LayoutFixo();
    struct Caso { const char* valor; bool cabe; };
    // The limit is 15 places, decimals and sign included: 13 + 2 digits fit and 14 + 2 do not;
    // with a minus sign, 12 + 2 fit and 13 + 2 do not.
    for (const Caso& c : {Caso{"9999999999999.99", true}, Caso{"10000000000000.00", false},
                          Caso{"-999999999999.99", true}, Caso{"-1000000000000.00", false}}) {
        SCOPED_TRACE(c.valor);
        // Without this, the file of an accepted pass would bring up the replace question and spoil
        // the check that a refusal leaves no file.
        QFile::remove(Arquivo());
        g.valores = {Decimal::FromText(QString::fromLatin1(c.valor))};
        if (c.cabe) {
            g.Gerar();
            // VALOR starts at byte 18, after 2 + 10 + 6. The marker for a missing file has 13
            // bytes, so the slice would then be empty.
            EXPECT_EQ(Ler(Arquivo()).mid(18, 15).size(), 15);
            continue;
        }
        try {
            g.Gerar();
            ADD_FAILURE() << "aceito";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\"VALOR\""))) << e.what();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\"00\""))) << e.what();
        }
        EXPECT_FALSE(QFile::exists(Arquivo()));
    }
}

TEST_F(GeradorArquivoTest, FillHandlerWithNothingToWriteGivesNoRecord)
{
    TRecord& r = g.Layout();
    r.CreateFieldToNumeric(QStringLiteral("VALOR"), 3, 0);
    auto preencher = r.OnPreencher;
    // Wraps a copy of the original handler, which must run first to set VALOR. Returning false
    // drops just that record: 2 is skipped and 3 is still written.
    r.OnPreencher = [preencher](TRecord& rec) { return preencher(rec) && rec.FieldByName(QStringLiteral("VALOR")).AsInteger() != 2; };
    g.valores = {Decimal(1), Decimal(2), Decimal(3)};
    g.Gerar();
    EXPECT_EQ(Ler(Arquivo()), QByteArray("001\r\n003\r\n"));
}

TEST_F(GeradorArquivoTest, ReplaceQuestion)
{
    struct Caso { const char* resposta; bool substitui; };
    // no answer: the batch default "Não"
    for (const Caso& c : {Caso{"Não", false}, Caso{"Sim", true}, Caso{nullptr, false}}) {
        SCOPED_TRACE(c.resposta ? c.resposta : "padrão");
        LayoutFixo();
        // Written anew on each pass, because the "Sim" pass replaces the contents.
        Gravar(Arquivo(), "antigo\r\n");
        g.valores = {Decimal(1)};
        if (c.resposta)
            dialogos->Responder(QString::fromUtf8(c.resposta));
        else
            dialogos->SetPolitica(TnDialogosRoteirizados::Politica::Padrao);
        if (c.substitui) {
            g.Gerar();
            EXPECT_NE(Ler(Arquivo()), QByteArray("antigo\r\n"));
        } else {
            try {
                g.Gerar();
                ADD_FAILURE() << "substituído";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), Woconsts::erroMGravarcaoArquivoDestinoCancelada());
            }
            EXPECT_EQ(Ler(Arquivo()), QByteArray("antigo\r\n"));
        }
        EXPECT_TRUE(dialogos->Transcricao().back().texto.contains(QStringLiteral("\"saida.txt\"")));
    }
}

TEST_F(GeradorArquivoTest, YesToAllAsksOnceForTwoFiles)
{
    LayoutFixo();
    g.valores = {Decimal(1)};
    Gravar(Arquivo(QStringLiteral("a.txt")), "a");
    Gravar(Arquivo(QStringLiteral("b.txt")), "b");
    // A single answer is scripted for two existing files: it has to carry over to the second run
    // of the same generator, leaving one question in the transcript.
    dialogos->Responder(QStringLiteral("Sim para todos"));
    for (const char* n : {"a.txt", "b.txt"}) {
        g.nome = QString::fromLatin1(n);
        g.Gerar();
        EXPECT_EQ(Ler(Arquivo(g.nome)).size(), 44);
    }
    EXPECT_EQ(dialogos->Transcricao().size(), 1u);
}

TEST_F(GeradorArquivoTest, HandlerFailureLeavesEarlierFileIntact)
{
    LayoutFixo();
    Gravar(Arquivo(), "antigo\r\n");
    dialogos->Responder(QStringLiteral("Sim"));
    g.valores = {Decimal(1), Decimal(2)};
    // Must follow LayoutFixo(), which sets its own preencher. The throw comes on the second
    // record, once the first has been filled and the replacement accepted.
    g.preencher = [](TRecord&, size_t i) {
        if (i == 1)
            throw Exception(QStringLiteral("falha no registro"));
    };
    EXPECT_THROW(g.Gerar(), Exception);
    EXPECT_EQ(Ler(Arquivo()), QByteArray("antigo\r\n"));
    // The old file must be the only one in the folder, so an aborted write leaves no partial or
    // temporary file there.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{QStringLiteral("saida.txt")});
}

} // namespace
