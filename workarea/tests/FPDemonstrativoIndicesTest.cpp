// The indices statement's form over its process on both engines: the summary table (hidden
// sums, "%" after percentages only), the chart's series per period, the cards in rows of three
// periods, a second run with fewer periods, and the exports (CSV read back, XLSX unpacked,
// HTML, XML and text, the proposed name and filter, a cancelled choice, the XLS item disabled).
#include "BancoBalancete.h"

#include "workarea/VornCoreWorkArea_U.h"
#include "workarea/VornFPDemonstrativoIndices_U.h"

#include "core/queries/VornDPDemonstrativoIndices_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NGerentecxGrid_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// Company 1, branch 1 (monthly from January to April: 4 periods):
//   10/01  deb 111 (cash)  cred 22 (capital)  200
//   15/02  deb 111         cred 31 (revenue)   25
//   10/03  deb 32          cred 111           100
//   05/04  deb 111         cred 31             50
// Indices: 1 "Caixa sobre capital" (value), 2 "Receita sobre capital" (%), 3 "Despesa sobre caixa" (%).
class FormIndices : public BancoBalancete
{
protected:
    // The entries are spaced one per month so that the indices differ from period to period. Cash
    // in account 111 closes the months at 200, 225, 125 and 175, while capital stays at 200.
    void SetUp() override
    {
        BancoBalancete::SetUp();
        BibliotecaVornCoreWorkArea().Iniciar();
        Lancar(1, QDate(2026, 1, 10), 1, 111, 22, "200");
        Lancar(1, QDate(2026, 2, 15), 1, 111, 31, "25");
        Lancar(1, QDate(2026, 3, 10), 1, 32, 111, "100");
        Lancar(1, QDate(2026, 4, 5), 1, 111, 31, "50");
        // Index 1 has result type 1, shown as a plain value; indices 2 and 3 have type 2, shown as
        // percentages. All round to two decimals. Only index 1 has a note, which the card test
        // reads.
        Exec("insert into PLESPINDICE (CODIGOEMPRESA, CODIGOINDICE, DESCRINDICE, TIPORESULTADO, NUMERODECIMAL, OBSERVACAO, "
             "ORIGEMDADO) values (1, 1, 'Caixa sobre capital', 1, 2, 'Quanto do capital está em caixa', 1), "
             "(1, 2, 'Receita sobre capital', 2, 2, null, 1), (1, 3, 'Despesa sobre caixa', 2, 2, null, 1)");
        // In each index the item with TIPOINDICE 2 is the dividend and the one with 1 the divisor.
        // Cash over capital gives 200/200 = 1,00, 225/200 = 1,13, 125/200 = 0,63 and 175/200 =
        // 0,88. Revenue over capital gives 25/200 = 12,50% and 50/200 = 25,00%. Expense over cash
        // gives 100/125 = 80,00%.
        Exec("insert into PLESPINDICESEQ (CODIGOEMPRESA, CODIGOINDICE, SEQ, TIPOINDICE, CONTACTB, TIPOSALDO, OPERACAO) values "
             "(1, 1, 1, 2, 111, 5, 1), (1, 1, 2, 1, 22, 5, 1), (1, 2, 1, 2, 31, 4, 1), (1, 2, 2, 1, 22, 5, 1), "
             "(1, 3, 1, 2, 32, 3, 1), (1, 3, 2, 1, 111, 5, 1)");
        // File choices are answered from this script too, so the export test can name its files
        // without opening a window.
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_dialogosAnteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        SetDialogos(m_dialogosAnteriores);
        // The form was built on the process, so it is released before it, and the library last.
        m_frm.reset();
        m_dp.reset();
        BibliotecaVornCoreWorkArea().Finalizar();
        BancoBalancete::TearDown();
    }
    // The process with its result form, run as the host runs it.
    TVornFPDemonstrativoIndices& Rodar(const QString& dataFinal)
    {
        // Process and form are created once and kept, so a second call in the same test runs again
        // on a form that already shows results. The test with fewer periods depends on this.
        if (!m_dp) {
            m_dp.reset(Nutilform::CriarDMNovo<TVornDPDemonstrativoIndices>(QStringLiteral("TVornDPDemonstrativoIndices")));
            EXPECT_TRUE(m_dp);
            m_dp->CriarForm();
            m_frm.reset(Nutilform::CriarDMNovo<TnFrmPowerParamCxGrid>(m_dp->GetFormClass(), m_dp.get()));
            EXPECT_TRUE(dynamic_cast<TVornFPDemonstrativoIndices*>(m_frm.get()));
            m_frm->CriarForm();
        }
        // Company and first day are fixed, so the final date alone sets how many monthly periods
        // come out.
        TnpqPowerParam& pq = m_dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
        pq.Param(QStringLiteral("pDataFinal")).SetValue(dataFinal);
        m_dp->ValidarDado();
        m_dp->Executar();
        return *dynamic_cast<TVornFPDemonstrativoIndices*>(m_frm.get());
    }
    // Display texts of the visible columns, one line per row.
    static QStringList Grade(TnGerentecxGrid& v)
    {
        // Uses the display text and not the value, so decimal commas, "%" and empty cells are
        // compared as the user sees them. Leaving out hidden columns keeps the helper fields out.
        // The cursor ends past the last row.
        QStringList linhas;
        TnClientDataSet& ds = *v.DataSet();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const QString& c : v.CamposVisiveis())
                l << ds.FieldByName(c)->DisplayText();
            linhas << l.join(u'|');
        }
        return linhas;
    }
    // Follows the same visible columns in the same order as Grade, so captions and cells line up.
    static QStringList Captions(TnGerentecxGrid& v)
    {
        QStringList c;
        for (const QString& campo : v.CamposVisiveis())
            c << v.Coluna(campo)->caption;
        return c;
    }
    // Kept above m_frm so that members destroyed in reverse order release the form first.
    std::unique_ptr<TVornDPDemonstrativoIndices> m_dp;
    std::unique_ptr<TnFrmPowerParamCxGrid> m_frm;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_dialogosAnteriores;
};

TEST_F(FormIndices, ResumoGraficoECartoes)
{
    // Four months, January to April, hence four period columns and four chart series below.
    TVornFPDemonstrativoIndices& f = Rodar(QStringLiteral("30/04/2026"));
    ASSERT_TRUE(f.Resumo());
    QStringList abas;
    for (TnGerentecxGrid* a : f.Gerente()->AbasVisiveis())
        abas << a->Caption();
    EXPECT_EQ(abas, QStringList({"Resumo", "Gráfico", "Simplificado"}));
    EXPECT_EQ(f.Gerente()->AbaAtiva(), f.Resumo());
    EXPECT_EQ(Captions(*f.Resumo()), QStringList({"Índices", "Janeiro 2026", "Fevereiro 2026", "Março 2026", "Abril 2026"}));
    // "%" after a percentage's results only; an empty cell stays empty
    EXPECT_EQ(Grade(*f.Resumo()), QStringList({"Caixa sobre capital|1,00|1,13|0,63|0,88",
                                               "Receita sobre capital||12,50%||25,00%",
                                               "Despesa sobre caixa|||80,00%|"}));

    TnVisaoGrafico& g = f.Grafico();
    // The chart must be reachable from its grid view as the very same object, not as a second one.
    EXPECT_EQ(Nutilgrid::GraficoDe(f.ViewGrafico()), &g);
    // Indices are the categories and periods the series, the grid's rows and columns respectively.
    EXPECT_EQ(g.Categorias(), QStringList({"Caixa sobre capital", "Receita sobre capital", "Despesa sobre caixa"}));
    ASSERT_EQ(g.Series().size(), 4u);
    EXPECT_EQ(g.Series()[1].caption, QStringLiteral("Fevereiro 2026"));
    // One optional value per category, in the order of the categories above.
    const auto fevereiro = g.Valores(g.Series()[1]);
    ASSERT_EQ(fevereiro.size(), 3u);
    // 225/200 is 1.125, so the chart plots the rounded result of the table and not the raw
    // quotient. Percentages are plotted as 12.5, not 0.125. If a value were missing, value_or(0)
    // would make the comparison fail without reading an empty optional.
    EXPECT_DOUBLE_EQ(fevereiro[0].value_or(0), 1.13);
    EXPECT_DOUBLE_EQ(fevereiro[1].value_or(0), 12.5);
    // No expense moved in February, so the point is absent and not drawn as zero.
    EXPECT_FALSE(fevereiro[2].has_value());
    EXPECT_TRUE(g.SeletorDiagrama);

    // cards: dividend over divisor, then "X 100 =" and "%" or "    R$ =" and nothing after
    TnVisaoCartoes& c = f.Cartoes();
    // The card's text is that of the current record, so the index has to be located first.
    ASSERT_TRUE(c.DataSet()->Locate(QStringLiteral("CodigoIndice"), 1));
    const QStringList valor = c.TextoCartao();
    EXPECT_EQ(valor.mid(0, 3), QStringList({"Índice", "Descrição: Caixa sobre capital", "Observação: Quanto do capital está em caixa"}));
    // Four texts from the period's caption on: the period, the dividend, the divisor and the
    // result. For February they are cash of 225 over capital of 200.
    EXPECT_EQ(valor.mid(valor.indexOf(QStringLiteral("Fevereiro 2026")), 4),
              QStringList({"Fevereiro 2026", "225,00", "200,00", "    R$ = 1,13"}));
    ASSERT_TRUE(c.DataSet()->Locate(QStringLiteral("CodigoIndice"), 2));
    const QStringList percentual = c.TextoCartao();
    // The same layout for a percentage: 25 over 200, times 100, is 12,50.
    EXPECT_EQ(percentual.mid(percentual.indexOf(QStringLiteral("Fevereiro 2026")), 4),
              QStringList({"Fevereiro 2026", "25,00", "200,00", "X 100 = 12,50 %"}));
}

TEST_F(FormIndices, LinhasDeCartoesEUmaSeriePorPeriodoAPosCadaExecucao)
{
    // periods per card row after each run, then the chart's series
    struct Caso { const char* dataFinal; std::vector<int> linhas; size_t series; };
    // January to July is seven periods, laid out as 3 + 3 + 1. The cases go from more periods to
    // fewer because the form is reused: rows or series left from the previous run would show up in
    // the next case.
    const Caso casos[] = {
        {"31/07/2026", {3, 3, 1}, 7},
        {"31/03/2026", {3}, 3},
        {"28/02/2026", {2}, 2},
    };
    for (const Caso& caso : casos) {
        TVornFPDemonstrativoIndices& f = Rodar(QString::fromLatin1(caso.dataFinal));
        const TnGrupoLayout* lista = f.GrupoLstPeriodos();
        ASSERT_TRUE(lista);
        // The count of the card's top-level groups stays the same, so a new run must replace the
        // period list and not add another one.
        EXPECT_EQ(f.Cartoes().Raiz().Filhos().size(), 2u) << caso.dataFinal;
        std::vector<int> linhas;
        for (const auto& linha : lista->Filhos()) {
            int periodos = 0;
            // A card row may hold other elements besides periods, so only its groups are counted.
            // The cast relies on each child of the list being a group itself.
            for (const auto& e : static_cast<const TnGrupoLayout&>(*linha).Filhos())
                periodos += e->TipoElemento() == TnElementoLayout::Tipo::Grupo;
            linhas.push_back(periodos);
        }
        EXPECT_EQ(linhas, caso.linhas) << caso.dataFinal;
        EXPECT_EQ(f.Grafico().Series().size(), caso.series) << caso.dataFinal;
        // Counts all tabs, hidden ones included, so a tab created again on each run would be
        // noticed.
        EXPECT_EQ(f.Gerente()->Abas().size(), 3u) << caso.dataFinal;
    }
}

TEST_F(FormIndices, DiagramaGuardadoNoArquivoDoGrafico)
{
    // A run over a single month is enough, since this test is about the chosen diagram and not the
    // figures.
    Rodar(QStringLiteral("31/01/2026")).Grafico().SetDiagrama(TnTipoDiagrama::Linhas);
    // the form goes with the process's window and comes again with the next one
    m_frm.reset(Nutilform::CriarDMNovo<TnFrmPowerParamCxGrid>(m_dp->GetFormClass(), m_dp.get()));
    m_frm->CriarForm();
    auto* f = dynamic_cast<TVornFPDemonstrativoIndices*>(m_frm.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Grafico().Diagrama(), TnTipoDiagrama::Linhas);
    EXPECT_TRUE(QFile::exists(TVornFPDemonstrativoIndices::ArquivoLayoutGrafico()));
    // built after the run, the form shows it
    EXPECT_EQ(f->Grafico().Series().size(), 1u);
}

TEST_F(FormIndices, ImprimirDemonstrativoDaBarraDoProcesso)
{
    Rodar(QStringLiteral("30/04/2026"));
    // The recorder takes the place of the report service, so the request can be inspected and
    // nothing is printed.
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    // The action is looked up on the process's own form, where the toolbar is, and not on the
    // result frame.
    Nutilform::TnForm* form = m_dp->Form();
    ASSERT_TRUE(form);
    TnAction* imprimir = form->FindAction(QStringLiteral("actImprimirDemonstrativo"));
    ASSERT_TRUE(imprimir);
    EXPECT_EQ(imprimir->ShortCut, QStringLiteral("Shift+Ctrl+P"));
    imprimir->Execute();
    // Put back right after the action, before the checks on the request, since a failing ASSERT
    // leaves the test at once and would keep the recorder installed.
    SetServicoRelatorio(anterior);
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    const TnPedidoRelatorio& p = gravador->Pedidos.front();
    // The request has to carry both a layout definition and data; the lines below dereference
    // both.
    ASSERT_TRUE(p.definicao && p.dados);
    EXPECT_EQ(p.definicao->titulo, QStringLiteral("Demonstração dos Índices"));
    EXPECT_TRUE(p.definicao->paisagem);
    QStringList colunas;
    for (const TnColunaRelatorio& c : p.definicao->colunas)
        colunas << c.caption;
    EXPECT_EQ(colunas, QStringList({"Índices", "Janeiro 2026", "Fevereiro 2026", "Março 2026", "Abril 2026"}));
    // One printed row per index.
    EXPECT_EQ(p.dados->RecordCount(), 3);
}

TEST_F(FormIndices, Exportacoes)
{
    TVornFPDemonstrativoIndices& f = Rodar(QStringLiteral("30/04/2026"));
    Nutilform::TnForm* form = f.Form();
    ASSERT_TRUE(form);
    auto* popup = form->Find<Nutilform::TnPopupMenu>(QStringLiteral("nPopupExportar"));
    ASSERT_TRUE(popup);
    QStringList itens;
    for (const auto& i : popup->Itens())
        itens << i.caption;
    EXPECT_EQ(itens, QStringList({"CSV", "Excel (XLS)", "Excel (XLSX)", "Html", "XML", "TXT (Arquivo de Texto Normal)", "PDF"}));
    // The second item is the XLS one, as the list of captions above shows. It stays in the menu
    // but is disabled, and must give a reason.
    TnAction* xls = form->FindAction(popup->Itens()[1].acao);
    ASSERT_TRUE(xls);
    EXPECT_FALSE(xls->Enabled());
    EXPECT_FALSE(xls->MotivoDesabilitado().isEmpty());

    // Removed with its files when the test ends.
    QTemporaryDir dir;
    // Queues the path as the answer to the file choice, exports in the format given by tag, and
    // returns the path so that the caller can open the result. The answer must be queued first,
    // because the export asks for the file as it runs.
    auto exportar = [&](int tag, const QString& nome) {
        const QString arquivo = dir.filePath(nome);
        m_dialogos->ResponderTexto(arquivo);
        f.ExportarArquivo(tag);
        return arquivo;
    };
    // CSV: the grid's texts back, row by row
    QFile csv(exportar(TVornFPDemonstrativoIndices::exCsv, QStringLiteral("i.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The empty piece after a final line break is dropped, which leaves the heading and one line
    // per index: 1 + 3 = 4.
    QStringList linhas = QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QStringLiteral("Índices,Janeiro 2026,Fevereiro 2026,Março 2026,Abril 2026"));
    const QStringList grade = Grade(*f.Resumo());
    // Starts at 1 to pass over the heading, so line i of the file matches row i - 1 of the grid.
    for (int i = 1; i < linhas.size(); ++i) {
        QStringList campos;
        QString atual;
        bool aspas = false;
        for (QChar ch : linhas[i]) {
            // Results use a decimal comma, so a cell such as "1,00" has to be quoted. Each quote
            // switches the state and is not kept, and a comma splits only outside quotes. A quote
            // inside a value would be lost, but these cells have none.
            if (ch == u'"')
                aspas = !aspas;
            else if (ch == u',' && !aspas) {
                campos << atual;
                atual.clear();
            } else
                atual += ch;
        }
        // The last field has no comma after it, so it is added here; this also keeps an empty last
        // cell, such as April of the third index.
        campos << atual;
        EXPECT_EQ(campos.join(u'|'), grade[i - 1]);
    }
    // XLSX: proposed name and filter, and a workbook that unpacks
    const QString xlsx = exportar(TVornFPDemonstrativoIndices::exXlsx, QStringLiteral("i.xlsx"));
    // The list also holds the CSV choice made earlier, so the latest entry is the one for this
    // export.
    ASSERT_FALSE(m_dialogos->Escolhas().empty());
    const TnEscolhaArquivo& escolha = m_dialogos->Escolhas().back();
    EXPECT_EQ(escolha.nomeInicial, QStringLiteral("Orvane_Exportacao.xlsx"));
    EXPECT_EQ(escolha.filtro, QStringLiteral("Arquivos (*.xlsx)|*.XLSX"));
    QProcess unzip;
    // With -tq unzip tests the archive's entries quietly and writes no files. The program must be
    // installed: if it cannot start, waitForFinished returns false and the assertion stops the
    // test.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), xlsx});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    // HTML, XML and plain text hold the rows
    for (auto [tag, nome] : {std::pair{int(TVornFPDemonstrativoIndices::exHtml), "i.html"},
                             std::pair{int(TVornFPDemonstrativoIndices::exXml), "i.xml"},
                             std::pair{int(TVornFPDemonstrativoIndices::exTxt), "i.txt"}}) {
        QFile a(exportar(tag, QString::fromLatin1(nome)));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << nome;
        const QString texto = QString::fromUtf8(a.readAll());
        EXPECT_TRUE(texto.contains(QStringLiteral("Receita sobre capital"))) << nome;
        // The formatted percentage, with comma and "%", shows that these formats carry the display
        // text as well and not the raw number.
        EXPECT_TRUE(texto.contains(QStringLiteral("12,50%"))) << nome;
    }
    // a cancelled choice writes nothing
    m_dialogos->ResponderTexto(QString());
    f.ExportarArquivo(TVornFPDemonstrativoIndices::exCsv);
    // One file each for CSV, XLSX, HTML, XML and text makes five; a sixth would mean that the
    // cancelled export wrote something.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
    // A tag that matches no format falls back to the text extension.
    EXPECT_EQ(TVornFPDemonstrativoIndices::ExtensaoExportacao(99), QStringLiteral("txt"));
}

} // namespace
