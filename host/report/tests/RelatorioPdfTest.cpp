// Report pages checked on the files: PDF pages counted by pdfinfo and read by pdftotext, the
// text layout, cancel and refused targets writing nothing.
#include "host/core/Excecoes.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/report/NRenderizadorRelatorio_U.h"
#include "host/testkit/TestKit.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// Removes what an earlier run left under the same name before creating the folder, so that files
// found in it come from the current run.
QString Pasta(const QString& nome)
{
    const QString p = VornTestKit::PastaTemporaria() + QLatin1Char('/') + nome;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

// Answers the program's standard output, waiting at most 30 seconds. A program that cannot start
// gives an empty text.
QString Rodar(const QString& programa, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale keeps pdfinfo's labels untranslated; PaginasPdfinfo searches for the word
    // "Pages:".
    env.insert("LC_ALL", "C");
    p.setProcessEnvironment(env);
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers -1 when the output has no page count, a value that no rendered report can equal.
int PaginasPdfinfo(const QString& arquivo)
{
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(Rodar("pdfinfo", {arquivo}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Builds rows numbered from 1. Row 1 is worth 1234.56, to exercise the thousands separator and the
// decimals, and each other row is worth its own number, so totals are easy to foresee.
std::unique_ptr<TnClientDataSetMem> Lancamentos(int linhas)
{
    auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsLanc"));
    ds->AddField("CONTA", ftInteger);
    ds->AddField("HISTORICO", ftString, 40);
    ds->AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds->AddField("DATA", ftDate);
    ds->CreateDataSet();
    ds->FieldByName("HISTORICO")->DisplayLabel = QStringLiteral("Histórico");
    for (int i = 1; i <= linhas; ++i) {
        ds->Append();
        ds->FieldByName("CONTA")->SetAsInteger(i);
        ds->FieldByName("HISTORICO")->SetAsString(QStringLiteral("Lançamento %1").arg(i));
        ds->FieldByName("VALOR")->SetAsString(i == 1 ? QStringLiteral("1234.56") : QString::number(i));
        // The remainder keeps the dates inside January 2026, the period the requests ask for: row
        // 27 falls on the 28th and row 28 is back on the 1st.
        ds->FieldByName("DATA")->SetAsDate(QDate(2026, 1, 1).addDays(i % 28));
        ds->Post();
    }
    return ds;
}

class RelatorioPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With both the C library and Qt on the C locale, "1.234,56" can come out only if the
        // renderer does the pt-BR formatting itself.
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
        gravador = std::make_shared<TnServicoRelatorioGravador>();
        // From here ShowReport hands its requests to the recorder. The previous service is kept so
        // that TearDown can put it back for other tests.
        anterior = SetServicoRelatorio(gravador);
    }
    void TearDown() override { SetServicoRelatorio(anterior); }
    // The request a call builds (through the recorder).
    TnPedidoRelatorio Pedido(const QString& modelo, TnClientDataSet& ds, const QString& modo)
    {
        // Parameters travel as text, so the dataset is passed as the handle's text. The handle is
        // a local that lives through the ShowReport call.
        Nutilobjeto::TnHandle<TnClientDataSet> h(&ds);
        ShowReport(modelo, {{"ReportFor", modo}, {"pCodigoEmpresa", "7"}, {"pDataInicial", "01/01/2026"},
                            {"pDataFinal", "31/01/2026"}, {"pClientRefer", h.Texto()}});
        TnPedidoRelatorio p = gravador->Pedidos.back();
        // Detaches the copy from the report of the ShowReport call; a test that wants progress or
        // cancel sets its own pointer.
        p.report = nullptr;
        return p;
    }
    std::shared_ptr<TnServicoRelatorioGravador> gravador;
    std::shared_ptr<IServicoRelatorio> anterior;
};

} // namespace

// A 100-row plain listing spans pages; the footer's N is pdfinfo's count; title, company, period
// and the pt-BR amount are in the text, under the C locale.
TEST_F(RelatorioPdfTest, ListagemEmVariasPaginas)
{
    auto ds = Lancamentos(100);
    const TnPedidoRelatorio p = Pedido("Listagem de Lançamentos", *ds, "1");
    ASSERT_TRUE(p.listagemSimples);
    const QString arquivo = Pasta("pdf") + "/lista.pdf";
    // The renderer keeps a reference to the request, not a copy, so the request must be a named
    // variable that outlives r.
    TnRenderizadorRelatorio r(p);
    const int paginas = r.GerarPDF(arquivo);
    // With a single page, the two footer checks below would look for the same text.
    EXPECT_GT(paginas, 1);
    EXPECT_EQ(PaginasPdfinfo(arquivo), paginas);
    const QString texto = Rodar("pdftotext", {"-layout", arquivo, "-"});
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de %1").arg(paginas))) << texto.left(600).toStdString();
    // arg replaces both %1 markers with the same value, so three pages would give "Página 3 de 3".
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
    // "Lançamento 100" is the last row: finding it shows that the listing was not cut at a page
    // break.
    for (const char* s : {"Listagem de Lançamentos", "Empresa 7", "Período: 01/01/2026 a 31/01/2026", "1.234,56",
                          "Histórico", "Lançamento 100"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

// A result printed from its window: titled by it, captions from the dictionary, amounts in pt-BR
// with their places, codes whole, the column empty in every row left out.
TEST_F(RelatorioPdfTest, ResultadoComTituloValoresECodigos)
{
    TnClientDataSetMem ds(QStringLiteral("cdsSaldos"));
    ds.AddField("CONTACTB", ftLargeint);
    // A code held in a floating-point field, to check that it prints as "1001", with neither
    // separators nor decimals.
    ds.AddField("CODIGOCENTROCUSTO", ftFloat);
    ds.AddField("SALDOATUAL", ftFMTBcd, 2, false, 18);
    ds.AddField("TAXA", ftFMTBcd, 4, false, 18);
    // This column is given a value but stays without one in no row; FORMULACONTADRE, by contrast,
    // is left unset in the single row, which makes it the empty column.
    ds.AddField("FORMULACONTADRE", ftString, 30);
    ds.CreateDataSet();
    ds.FieldByName("TAXA")->DisplayLabel = QStringLiteral("Taxa");
    ds.Append();
    ds.FieldByName("CONTACTB")->SetAsLargeInt(100000);
    ds.FieldByName("CODIGOCENTROCUSTO")->SetAsFloat(1001);
    ds.FieldByName("SALDOATUAL")->SetAsString("231454.4");
    ds.FieldByName("TAXA")->SetAsString("-1234.5");
    ds.Post();
    Nutilobjeto::TnHandle<TnClientDataSet> h(&ds);
    ShowReport("Empresa 7", {{"ReportFor", "1"}, {"pDados", h.Texto()}, {"Titulo", "Balancete de Saldos"},
                             {"pCodigoEmpresa", "7"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}});
    TnPedidoRelatorio p = gravador->Pedidos.back();
    p.report = nullptr;
    const QString arquivo = Pasta("resultado") + "/saldos.pdf";
    TnRenderizadorRelatorio(p).GerarPDF(arquivo);
    const QString texto = Rodar("pdftotext", {"-layout", arquivo, "-"});
    // The field's places set the decimals: 231454.4 with two gives "231.454,40", and -1234.5 with
    // four gives "-1.234,5000".
    for (const char* s : {"Balancete de Saldos", "Empresa 7", "Período: 01/01/2026 a 31/01/2026", "Conta",
                          "Centro de Custo", "Saldo Atual", "231.454,40", "-1.234,5000", "100000", "1001"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    // The wrong forms: codes with a thousands separator, an amount without one, a raw field name
    // instead of its caption, and the empty column by caption or name. An empty text would pass
    // here, so the loop above is needed as well.
    for (const char* s : {"100.000", "1.001", "231454", "SALDOATUAL", "Fórmula", "FORMULACONTADRE"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

// A template with groups and totals, in text mode: fixed columns, group totals, the same page
// count written as text.
TEST_F(RelatorioPdfTest, ModeloComGruposEmTexto)
{
    TnModeloRelatorio m;
    m.nome = "VornRRTesteGrupos";
    m.titulo = "Razão de Teste";
    m.colunas = {{"DATA", "Data", {}, 0, false}, {"HISTORICO", "Histórico", {}, 20, false}, {"VALOR", "Valor", "#,##0.00", 14, true}};
    // CONTA differs in each row of Lancamentos, so every row forms its own group.
    m.campoGrupo = "CONTA";
    m.textoGrupo = "Conta: %s";
    m.totaisGrupo = true;
    m.resumo = "Fim do relatório";
    m.notas = "<p><b>Notas</b> explicativas</p>";
    Nutilrelatorio::RegistrarModelo(m);
    auto ds = Lancamentos(3);
    const TnPedidoRelatorio p = Pedido("VornRRTesteGrupos", *ds, "2");
    // Removed before rendering, so the pages have to come from what the request holds, and other
    // tests do not find the model registered.
    Nutilrelatorio::RemoverModelo("VornRRTesteGrupos");
    TnRenderizadorRelatorio r(p);
    const QStringList linhas = r.LinhasTexto();
    const QString texto = linhas.join('\n');
    // The line break pins the end of the group line, so nothing may follow the value.
    EXPECT_TRUE(texto.contains("Conta: 1\n"));
    EXPECT_TRUE(texto.contains("Total geral")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.239,56"));   // 1.234,56 + 2 + 3
    EXPECT_TRUE(texto.contains("Fim do relatório"));
    // The notes were given as HTML; the text layout must show the words with the tags gone.
    EXPECT_TRUE(texto.contains("Notas explicativas"));
    EXPECT_TRUE(texto.contains("Página 1 de 1"));
    // Widths 20 and 14 come from the model: "Lançamento 1" has 12 characters and gets 8 spaces
    // after it, "1.234,56" has 8 and gets 6 before it, with one space between the columns.
    EXPECT_TRUE(texto.contains(QStringLiteral("Lançamento 1").leftJustified(20) + ' ' + QStringLiteral("1.234,56").rightJustified(14)));
    const QString pdf = Pasta("texto") + "/r.pdf";
    // A second renderer over the same request must fit the PDF on one page too, matching the
    // "Página 1 de 1" of the text.
    EXPECT_EQ(TnRenderizadorRelatorio(p).GerarPDF(pdf), 1);
    EXPECT_TRUE(Rodar("pdftotext", {pdf, "-"}).contains("Notas explicativas"));
}

// The report's cancel, and a target whose folder is a plain file: an error and no file.
TEST_F(RelatorioPdfTest, CancelarEDestinoRecusado)
{
    auto ds = Lancamentos(100);
    TnPedidoRelatorio p = Pedido("Listagem", *ds, "1");
    const QString pasta = Pasta("recusa");
    TnrwReport report;
    // Cancelled before rendering starts, so both formats must stop with EAbort instead of
    // finishing the file.
    report.Cancelar();
    p.report = &report;
    EXPECT_THROW(TnRenderizadorRelatorio(p).GerarPDF(pasta + "/cancelado.pdf"), EAbort);
    EXPECT_THROW(TnRenderizadorRelatorio(p).GerarTexto(pasta + "/cancelado.txt"), EAbort);
    // A request still tied to the cancelled report would throw EAbort and hide the refusal tested
    // next.
    p.report = nullptr;
    // A plain file used as a folder: nothing can be created beneath it, whatever the user's
    // permissions.
    QFile plano(pasta + "/plano");
    ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
    plano.close();
    TnServicoRelatorioArquivo destino(pasta + "/plano/r.pdf");
    // A try block instead of EXPECT_THROW, because the message must also name the refused path.
    try {
        destino.Imprimir(p);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(pasta + "/plano")) << e.Message().toStdString();
    }
    // Refused by the extension check, before a renderer is built.
    TnServicoRelatorioArquivo doc(pasta + "/r.doc");
    EXPECT_THROW(doc.Imprimir(p), Exception);
    // Hidden files are listed too, so a temporary file left by a cancelled or refused write would
    // also fail the test.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{"plano"});
}
