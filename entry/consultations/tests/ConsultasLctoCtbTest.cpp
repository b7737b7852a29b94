// The entry consultations over a small company: which rows each lists under the company and
// period, the composed history (cut or padded to 300) and the history description up to its
// first "[", the transactions listed once, the bookkeeping types and the history column left
// out of the grid's filters and ordering.
#include "entry/tests/EntryComum.h"

#include "entry/consultations/VornDCLctoCtb_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFrmConGrid_U.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Checks the consultations, created by class name, against rows inserted straight into the tables.
// SetUp inserts the data and then sets the current selection to company 1 and the year 2026, which
// must be in place before a consultation is opened. Lancar writes one journal entry, and Linhas
// turns an open consultation into text that can be compared. The last test sets its own page size
// before opening, to compare database totals with a walk through the pages.
class ConsultasLctoCtb : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        // History 1 has a bracketed part, history 2 has none, and history 3 fills the 100
        // characters of the description field.
        ProdutoTeste::Exec("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) VALUES (1, 'PAGAMENTO [NUMERO] NF'), "
                           "(2, 'RECEBIMENTO'), (3, ?)",
                           {QString(100, u'D')});
        // company 1: key, date, type, history, complement, transaction, branch, IDVEK
        Lancar(1, 1, QDate(2026, 3, 10), "LN", 1, "NF 10", 1, 1, {});
        // Same transaction, branch and date as entry 1, so both give a single row in the
        // transactions list.
        Lancar(1, 2, QDate(2026, 3, 10), "LN", 2, {}, 1, 1, {});
        // The only LS entry of company 1 inside the period.
        Lancar(1, 3, QDate(2026, 4, 1), "LS", 2, "AJUSTE", 2, 1, 77);
        // Has no transaction, so it must be missing from the transactions list; its long
        // complement forces the cut at 300.
        Lancar(1, 4, QDate(2026, 5, 1), "LF", 3, QString(250, u'C'), {}, 1, {});
        // One day before the period: the consultations with date bounds leave it out, while the
        // company's and the IDVEK ones list it.
        Lancar(1, 5, QDate(2025, 12, 31), "LS", 2, {}, 3, 1, 78);
        // Differs from entry 1 in branch, which makes a second row for transaction 1.
        Lancar(1, 6, QDate(2026, 3, 10), "LN", 2, {}, 1, 2, {});
        // Reuses entry number 1 in another company, with type LS and an IDVEK, so a consultation
        // that ignored the company would show it.
        Lancar(2, 1, QDate(2026, 3, 10), "LS", 2, {}, 1, 1, 5);
        // Entry 1 has one debit and one credit line of 100 each. The line of entry 5 lies before
        // the period and must not be counted.
        ProdutoTeste::Exec("INSERT INTO LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, "
                           "DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) VALUES (1, 1, 1, 10, 3, ?, 100, 2), (1, 1, -1, 10, 21, ?, 100, 2), "
                           "(1, 5, 1, 10, 3, ?, 50, 2)",
                           {QDate(2026, 3, 10), QDate(2026, 3, 10), QDate(2025, 12, 31)});
        ProdutoTeste::Exec("INSERT INTO LCTOCTBQ100 (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOIMOVEL, ORIGEMRECURSO, TIPODOCUMENTO, "
                           "TIPOLANCAMENTO, CODIGOPESSOA) VALUES (1, 1, 1, '000', 1, 2, 1)");
        // Both companies are expected in the result, because this consultation has no company
        // selection.
        ProdutoTeste::Exec("INSERT INTO OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO, TIPOESCRITURACAO) VALUES (1, ?, 1), (2, ?, 2)",
                           {QDate(2026, 1, 1), QDate(2025, 1, 1)});
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(2026, 1, 1));
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(2026, 12, 31));
    }
    // Inserts an entry with a fixed value of 100 and accounts 3 and 21. An invalid transaction or
    // IDVEK and a null complement are written as NULL, so passing {} means the entry has none.
    static void Lancar(int empresa, int chave, const QDate& data, const char* tipo, int historico, const QString& complemento,
                       const QVariant& transacao, int estab, const QVariant& idvek)
    {
        ProdutoTeste::Exec("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
                           "CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, "
                           "CODIGOORIGLCTOCTB, TRANSCTB, IDVEK) VALUES (?, ?, ?, ?, ?, 3, 21, ?, ?, 100, ?, 2, 'AA', ?, ?)",
                           {empresa, chave, estab, data, QString::fromLatin1(tipo), historico,
                            complemento.isNull() ? QVariant() : QVariant(complemento), QDateTime(data, QTime(8, 0)),
                            transacao.isValid() ? QVariant(transacao.toLongLong()) : QVariant(),
                            idvek.isValid() ? QVariant(idvek.toInt()) : QVariant()});
    }
    // The rows of a consultation, each as its `colunas` joined by "/".
    static QStringList Linhas(TnDMClientDataSet* dm, const QStringList& colunas)
    {
        QStringList l;
        TnClientDataSet* ds = dm->nClientDataSet.get();
        // Moves the dataset's own cursor and leaves it at the end; a caller that needs a given row
        // must locate it afterwards.
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList v;
            for (const QString& c : colunas)
                v << ds->FieldByName(c)->AsString();
            l << v.join(u'/');
        }
        return l;
    }
};

TEST_F(ConsultasLctoCtb, LinhasDeCadaConsulta)
{
    struct Caso
    {
        const char* classe;
        QStringList colunas;
        QStringList esperado;
    };
    // Row order is compared as well as content: the managerial lines come as -1 and then 1, and
    // the transactions by number and branch.
    const Caso casos[] = {
        {"TVornDCLctoCtb", {"CHAVELCTOCTB"}, {"1", "2", "3", "4", "6"}},
        {"TVornDCLctoCtbRelacSocietario", {"CHAVELCTOCTB", "TIPOLANCAMENTO"}, {"3/LS"}},
        {"TVornDCLctoCtbEmp", {"CHAVELCTOCTB"}, {"1", "2", "3", "4", "5", "6"}},
        {"TVornDCLCTOCTBVek", {"CHAVELCTOCTB", "IDVEK"}, {"3/77", "5/78"}},
        {"TVornDCLctoGer", {"CHAVELCTOCTB", "NATURLCTOCTB", "VALORLCTOGER"}, {"1/-1/100", "1/1/100"}},
        {"TVornDCLctoCtbQ100", {"CODIGOEMPRESA", "CHAVELCTOCTB", "TIPODOCUMENTO"}, {"1/1/1"}},
        {"TVornDCLctoCtbTransacaoCtb", {"TRANSCTB", "CODIGOESTAB", "DATALCTOCTB"},
         {"1/1/10/03/2026", "1/2/10/03/2026", "2/1/01/04/2026"}},
        {"TVornDCOpcaoSpedCtbData", {"CODIGOEMPRESA", "TIPOESCRITURACAO"}, {"1/1", "2/2"}},
        {"TVornDCOpcaoSpedCtbTipoEscrituracao", {"CODIGOTIPOESCRITURACAO", "DESCRICAOTIPOESCRITURACAO"},
         {"1/Centralizada", "2/Descentralizada"}},
    };
    for (const Caso& c : casos) {
        auto* dm = Abrir(QString::fromLatin1(c.classe));
        ASSERT_NE(dm, nullptr);
        EXPECT_EQ(Linhas(dm, c.colunas), c.esperado) << c.classe;
        EXPECT_EQ(dm->PegarTipoObjeto(), ntoConsulta) << c.classe;
        // A refresh must give the same rows, which would catch an in-memory list that appends
        // without emptying itself first.
        dm->Refresh();
        EXPECT_EQ(Linhas(dm, c.colunas), c.esperado) << c.classe << " (atualizada)";
    }
}

TEST_F(ConsultasLctoCtb, HistoricoCompostoEDescricaoAteOColchete)
{
    // Both classes are tried because their selects name the description column differently.
    for (const char* classe : {"TVornDCLctoCtb", "TVornDCLctoCtbEmp"}) {
        auto* dm = Abrir(QString::fromLatin1(classe));
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ASSERT_TRUE(ds->Locate(QStringLiteral("CHAVELCTOCTB"), 1)) << classe;
        const QString h1 = ds->FieldByName(QStringLiteral("HISTORICO"))->AsString();
        // The text is padded with blanks up to 300, hence the trim before the next comparison.
        EXPECT_EQ(h1.size(), 300) << classe;
        // Composed from the full description, bracket included, then a blank and the complement
        // "NF 10".
        EXPECT_EQ(h1.trimmed(), QStringLiteral("PAGAMENTO [NUMERO] NF NF 10")) << classe;
        ASSERT_TRUE(ds->Locate(QStringLiteral("CHAVELCTOCTB"), 4));
        // 100 + 1 + 250 characters composed, cut to 300
        EXPECT_EQ(ds->FieldByName(QStringLiteral("HISTORICO"))->AsString(), QString(100, u'D') + u' ' + QString(199, u'C'))
            << classe;
    }
    auto* dm = Abrir(QStringLiteral("TVornDCLctoCtb"));
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate(QStringLiteral("CHAVELCTOCTB"), 1));
    TField* descr = ds->FieldByName(QStringLiteral("DESCRHISTCTB"));
    // The blank before the bracket survives, and the next check shows that the stored text is not
    // cut.
    EXPECT_EQ(descr->DisplayText(), QStringLiteral("PAGAMENTO "));
    EXPECT_EQ(descr->AsString(), QStringLiteral("PAGAMENTO [NUMERO] NF"));
    ASSERT_TRUE(ds->Locate(QStringLiteral("CHAVELCTOCTB"), 2));
    EXPECT_EQ(descr->DisplayText(), QStringLiteral("RECEBIMENTO"));
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("HISTORICO"))->ReadOnly);
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("CODIGOHISTCTB"))->Visible);
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("CODIGOLOTECTB"))->Visible);
    EXPECT_EQ(dm->ChavePrimaria(), QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
    EXPECT_EQ(dm->PegarVerificaSelecao(), QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL"));
}

TEST_F(ConsultasLctoCtb, GradeSemFiltroNemOrdemPeloHistorico)
{
    std::unique_ptr<TnFrmConGrid> form = Nutilform::CriarFormConsulta(QStringLiteral("TVornDCLctoCtb"));
    ASSERT_NE(form, nullptr);
    // A negative index means there is no such filter; the check after it shows that the
    // description's filter is still there.
    EXPECT_LT(form->IndiceFiltro(QStringLiteral("HISTORICO")), 0);
    EXPECT_GE(form->IndiceFiltro(QStringLiteral("DESCRHISTCTB")), 0);
    // Kept so that a click on the history title can be shown to leave the order as it was.
    const QString antes = form->Cursor()->IndexFieldNames();
    form->ClicarTitulo(QStringLiteral("HISTORICO"));
    EXPECT_EQ(form->Cursor()->IndexFieldNames(), antes);
    // An ordinary column must still reach the form's previous click handler.
    form->ClicarTitulo(QStringLiteral("VALORLCTOCTB"));
    EXPECT_EQ(form->Cursor()->IndexFieldNames(), QStringLiteral("VALORLCTOCTB"));
    // the description filter matches the shown text, before the "["
    form->SetFiltro(QStringLiteral("DESCRHISTCTB"), QStringLiteral("numero"));
    // "numero" occurs in the stored description of entry 1 but not in its shown text, so nothing
    // matches.
    EXPECT_EQ(form->Quantidade(), 0);
    form->SetFiltro(QStringLiteral("DESCRHISTCTB"), QStringLiteral("pagamento"));
    // Entry 1 alone uses history 1 within the period, and the match ignores case.
    EXPECT_EQ(form->Quantidade(), 1);
}

} // namespace

// The count and the footer sum of a consultation read in pages, asked of the database, equal its
// rows: an entry without a history or whose history is gone stays out of both, as the
// consultation's join leaves it out of its rows.
TEST_F(ConsultasLctoCtb, ContagemESomaDasPaginasIguaisAsLinhas)
{
    Lancar(1, 7, QDate(2026, 6, 1), "LN", 1, {}, {}, 1, {});
    // History 99 has no row in HISTORICOCTB, so the join finds nothing for this entry.
    Lancar(1, 8, QDate(2026, 6, 2), "LN", 99, {}, {}, 1, {});
    // Entry 7 was inserted with a valid history and loses it here, giving the null case beside the
    // unknown code of entry 8.
    ProdutoTeste::Exec("UPDATE LCTOCTB SET CODIGOHISTCTB = NULL WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 7");
    // The odd cents reveal a wrong row. Entries 1, 3, 4 and 6 give 400 and entry 2 adds 0.37, so
    // 400.37 is right; with entries 7 and 8 let in the sum would be 401.11.
    ProdutoTeste::Exec("UPDATE LCTOCTB SET VALORLCTOCTB = 0.37 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB IN (2, 7, 8)");
    struct Caso
    {
        const char* classe;
        const char* valor;
        qint64 linhas;
        const char* soma;
    };
    // The company's consultation also counts entry 5 of 2025, hence one more row and 100 more than
    // the first case. The managerial one sums the two lines of entry 1.
    const Caso casos[] = {
        {"TVornDCLctoCtb", "VALORLCTOCTB", 5, "400.37"},
        {"TVornDCLctoCtbEmp", "VALORLCTOCTB", 6, "500.37"},
        {"TVornDCLctoGer", "VALORLCTOGER", 2, "200.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        auto* dm = Nutilform::CriarDM<TnDMClientDataSet>(QString::fromLatin1(c.classe));
        ASSERT_NE(dm, nullptr);
        dm->ConfigurarSemTela();
        // Set before opening. With one row per page, a count or sum taken only from the loaded
        // rows would fall short of the expected figures.
        dm->nDataSetProvider.TamanhoPagina = 1;
        dm->Abrir();
        TnClientDataSet& ds = *dm->nClientDataSet;
        // Count and sum are asked for before the pages are walked, so they cannot depend on rows
        // read by the loop below.
        const qint64 contagem = Nutildata::ContagemSelecao(ds);
        const Decimal soma = Nutildata::SomaSelecao(ds, QString::fromLatin1(c.valor));
        qint64 linhas = 0;
        Decimal lida;
        // The callback goes through the rows the dataset holds at each call, so the totals are
        // kept outside it and grow from page to page.
        dm->nDataSetProvider.PercorrerPaginas(ds, QString(), [&] {
            for (ds.First(); !ds.Eof(); ds.Next()) {
                ++linhas;
                lida += ds.FieldByName(QString::fromLatin1(c.valor))->AsDecimal();
            }
        });
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(lida.ToString(2), QString::fromLatin1(c.soma));
        EXPECT_EQ(contagem, c.linhas);
        EXPECT_EQ(soma.Round(2).ToString(2), QString::fromLatin1(c.soma));
    }
}
