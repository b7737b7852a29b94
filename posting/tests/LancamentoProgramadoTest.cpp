// Programmed entries through the entry register on both engines: a template's lines filling
// successive new rows (branch rules, the process's settings), a cancel, monthly generation on the
// entry date's day, a refused line rolling the whole range back, and the entries of a template's month.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NDMLancamentoProgramado_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilControleLctoPadrao_U.h"
#include "host/product/Nutilproduto_U.h"

#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

// Company 1 templates:
//   1 "MENSAL"  1: rule 1 (typed)      D 3        10,00  hist 1 "ALUGUEL"
//               2: rule 2 (selection)        C 4  10,00
//               3: rule 3 (branch 2)   D 3  C 4    5,00
//   2 "VAZIO"   no lines
//   3 "ERRADO"  1: D 3 C 4 1,00;  2: D 1 (synthetic) C 4 1,00
class LancamentoProgramado : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // The controller is one object shared by the whole process, so settings or a half-filled
        // template from an earlier test would carry over; assigning a default-constructed one
        // clears them.
        ControleLctoPadrao() = TnUtilControleLctoPadrao();
        for (auto [codigo, descr] : {std::pair{1, "MENSAL"}, {2, "VAZIO"}, {3, "ERRADO"}})
            Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (1, ?, ?)",
                 {codigo, QString::fromLatin1(descr)});
        // The trailing underscore in compl_ is needed because compl is a C++ keyword, the
        // alternative spelling of the ~ operator.
        struct Item { int codigo, seq, regra; QVariant estab, deb, cred, hist; const char* compl_; const char* valor; };
        // A default QVariant is bound as SQL NULL, so a template line can leave the branch, one of
        // the accounts or the history open.
        const QVariant n;
        // Template 3 has a good first line and a bad second one on purpose: a rollback can only be
        // seen when something was accepted before the refusal.
        const Item itens[] = {
            {1, 1, 1, n, 3, n, 1, "ALUGUEL", "10.00"}, {1, 2, 2, n, n, 4, n, "", "10.00"}, {1, 3, 3, 2, 3, 4, n, "", "5.00"},
            {3, 1, 1, n, 3, 4, n, "", "1.00"},          {3, 2, 1, n, 1, 4, n, "", "1.00"},
        };
        for (const Item& i : itens)
            Exec("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CODIGOESTAB, "
                 "CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB) values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {i.codigo, i.seq, i.regra, i.estab, i.deb, i.cred, i.hist, QString::fromLatin1(i.compl_),
                  QString::fromLatin1(i.valor)});
    }
    void TearDown() override
    {
        // Reset again before the base teardown, so that the branch, dates and register set by this
        // test do not reach the next one.
        ControleLctoPadrao() = TnUtilControleLctoPadrao();
        LctoCtbFixture::TearDown();
    }

    // "dd/MM branch deb cred value" of the company's entries of a template, by date and key.
    static QString Gravados(int codigo, const char* extra = nullptr)
    {
        QStringList linhas;
        // Extra columns go after the five fixed ones, so the value keeps index 4, which the
        // formatting below depends on.
        const QString colunas = extra ? QStringLiteral(", ") + QLatin1String(extra) : QString();
        for (const QVariantList& l : Nutilproduto::PegarLinhas(
                 QStringLiteral("select DATALCTOCTB, CODIGOESTAB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB%1 from LCTOCTB "
                                "where CODIGOEMPRESA = 1 and CODIGOLCTOPROG = ? order by DATALCTOCTB, CHAVELCTOCTB").arg(colunas),
                 {codigo})) {
            QStringList c{Nutilproduto::ParaData(l.at(0)).toString(QStringLiteral("dd/MM/yy"))};
            // Starts at 1 because the date is already in the list. A null becomes "-" and the
            // value gets two decimals, so a credit-only line reads "15/01/26 1 - 4 10.00".
            for (int i = 1; i < l.size(); ++i)
                c << (l.at(i).isNull() ? QStringLiteral("-") : i == 4 ? Decimal::FromVariant(l.at(i)).ToString(2) : l.at(i).toString().trimmed());
            linhas << c.join(' ');
        }
        return linhas.join(QStringLiteral("; "));
    }

    // A new row as the entry screen starts it, filled by the controller, posted and applied.
    void NovaLinha(TVornDMLctoCtb* dm, int codigo)
    {
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ds->Append();
        // The typed values go in before the controller runs, because the template may keep or
        // replace them: branch 2 stays under rule 1 but gives way to the selected branch under
        // rule 2.
        Preencher(dm, {{"CODIGOEMPRESA", "1"}, {"CODIGOESTAB", "2"}, {"DATALCTOCTB", "15/01/2026"}, {"CODIGOHISTCTB", "1"}});
        ControleLctoPadrao().VerificarCarregarDados(1, codigo, *ds);
        ds->Post();
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // statement.
        ASSERT_EQ(dm->ApplyUpdates(0), 0);
    }
};

} // namespace

TEST_F(LancamentoProgramado, LinhasDoModeloEmLinhasNovasSucessivas)
{
    TnUtilControleLctoPadrao& c = ControleLctoPadrao();
    // The selected branch is 1 while the row is typed with 2, so the stored branch shows which
    // rule was applied.
    c.SetCodigoEstab(1);
    EXPECT_TRUE(TnUtilControleLctoPadrao::EmUso(1));
    EXPECT_FALSE(TnUtilControleLctoPadrao::EmUso(2));
    TVornDMLctoCtb* dm = Tela();
    const bool restam[] = {true, true, false};
    for (bool resta : restam) {
        NovaLinha(dm, 1);
        // Asked after the row is applied, this tells whether template lines are left: with three
        // lines the answers are true, true, false.
        EXPECT_EQ(c.VerificarSequencia(true), resta);
        // The code and the count stay readable after the last line as well. The count is the
        // template's total of lines, not the position, hence 3 on each pass.
        EXPECT_EQ(c.CodigoLctoProg(), 1);
        EXPECT_EQ(c.Contador(), 3);
    }
    // Branches by line: 2 as typed, 1 from the selection, 2 from the template line itself.
    EXPECT_EQ(Gravados(1), "15/01/26 2 3 - 10.00; 15/01/26 1 - 4 10.00; 15/01/26 2 3 4 5.00");

    // a cancel ends a running sequence at once
    NovaLinha(dm, 1);
    // The finished sequence has started over from the first line, so lines remain again. Passing
    // false then drops them and sets the code back to 0, unlike a normal finish, which keeps it.
    EXPECT_TRUE(c.VerificarSequencia(true));
    EXPECT_FALSE(c.VerificarSequencia(false));
    EXPECT_EQ(c.CodigoLctoProg(), 0);
}

TEST_F(LancamentoProgramado, ComLancaProgValemOsParametros)
{
    TnUtilControleLctoPadrao& c = ControleLctoPadrao();
    // With this switch on, the lot, type, document and date set here go into the row, and the date
    // typed by NovaLinha, 15/01, gives way to 10/02.
    c.SetLancaProg(true);
    c.SetLote(" 10 ");
    c.SetTipoLancamento("LS");
    c.SetNumeroDocumento("NF 77");
    c.SetDataLancamento(D(2026, 2, 10));
    NovaLinha(Tela(), 1);
    EXPECT_EQ(Gravados(1, "CODIGOLOTECTB, TIPOLANCAMENTO, NUMERODCTO"), "10/02/26 2 3 - 10.00 10 LS NF 77");
}

TEST_F(LancamentoProgramado, ModeloSemItensOuDeOutraEmpresaRecusado)
{
    struct Caso { int empresa, codigo; const char* msg; };
    // Template 2 exists without lines, while template 1 exists only for company 1, so the two
    // cases meet different refusals.
    const Caso casos[] = {
        {1, 2, "Lançamento programado 2 não possui itens."},
        {2, 1, "Lançamento programado 1 não encontrado para a empresa 2."},
    };
    TVornDMLctoCtb* dm = Tela();
    for (const Caso& k : casos) {
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ds->Append();
        EXPECT_EQ(Recusa([&] { ControleLctoPadrao().VerificarCarregarDados(k.empresa, k.codigo, *ds); }), k.msg);
        // The refusal must come before the row is touched: no account is filled in and no sequence
        // is left running.
        EXPECT_TRUE(dm->Campo("CONTACTBDEB")->IsNull());
        EXPECT_FALSE(ControleLctoPadrao().VerificarSequencia(true));
        // Drops the row still being inserted, so the next case can append its own.
        ds->Cancel();
    }
}

TEST_F(LancamentoProgramado, GeracaoMensalNoDiaDoLancamento)
{
    struct Caso { int ano; const char* fevereiro; };
    // The day comes from the entry date, not from the month before: 31 January falls back to the
    // last day of February, 28 or 29, and March returns to 31.
    const Caso casos[] = {{2026, "28/02/26"}, {2028, "29/02/28"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ano);
        // Both years run in one test, so the entries of the first go away and the accounting
        // period moves to the year under test before anything is generated.
        Exec("delete from LCTOCTB");
        Exec("update CFGEMPRESACTB set DATAINICIALEXERC = ?, DATAFINALEXERC = ? where CODIGOEMPRESA = 1",
             {D(k.ano, 1, 1), D(k.ano, 12, 31)});
        ControleCTB().LimparChaveOld();
        TnUtilControleLctoPadrao& c = ControleLctoPadrao();
        c.SetCodigoEstab(1);
        c.SetDataInicial(D(k.ano, 1, 31));
        c.SetDataFinal(D(k.ano, 3, 31));
        c.SetDataLancamento(D(k.ano, 1, 31));
        c.SetCdsLctoProg(Tela());
        // Three months, January to March, times three template lines.
        EXPECT_EQ(c.GerarLancamentosPeriodo(1, 1), 9);
        QStringList dias;
        // The three entries of a month share a date, so distinct leaves one date per month.
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QStringLiteral(
                 "select distinct DATALCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 and CODIGOLCTOPROG = 1 order by DATALCTOCTB")))
            dias << Nutilproduto::ParaData(l.at(0)).toString(QStringLiteral("dd/MM/yy"));
        const QString a = QString::number(k.ano % 100);
        EXPECT_EQ(dias.join(' '), "31/01/" + a + ' ' + k.fevereiro + " 31/03/" + a);
    }
}

TEST_F(LancamentoProgramado, ItemRecusadoDesfazOPeriodoInteiro)
{
    TnUtilControleLctoPadrao& c = ControleLctoPadrao();
    c.SetCodigoEstab(1);
    c.SetDataInicial(D(2026, 1, 10));
    c.SetDataFinal(D(2026, 2, 10));
    TVornDMLctoCtb* dm = Tela();
    c.SetCdsLctoProg(dm);
    const QString msg = Recusa([&] { c.GerarLancamentosPeriodo(1, 3); });
    // January's first line had been accepted by the time the second was refused. Only the start of
    // the message is compared, as the reason for the refusal follows it.
    EXPECT_TRUE(msg.startsWith("Item 2 do lançamento programado, mês 01/2026: ")) << msg.toStdString();
    EXPECT_EQ(Gravados(3), "");
    // Undoing the database is not enough: a row still pending in the register would be written by
    // its next apply.
    EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0) << "nenhuma linha pendente no cadastro";
}

TEST_F(LancamentoProgramado, ModuloListaOsLancamentosDoModeloNoMes)
{
    TnUtilControleLctoPadrao& c = ControleLctoPadrao();
    c.SetCodigoEstab(1);
    // No entry date is set in this test, so the day of the start date is used: the entries fall on
    // 05/01 and 05/02.
    c.SetDataInicial(D(2026, 1, 5));
    c.SetDataFinal(D(2026, 2, 5));
    TVornDMLctoCtb* dm = Tela();
    c.SetCdsLctoProg(dm);
    ASSERT_EQ(c.GerarLancamentosPeriodo(1, 1), 6);
    Lancar(dm, {{"DATALCTOCTB", "20/02/2026"}});   // an entry of no template in the same month

    auto* lista = Nutilform::CriarDMNovo<TnDMLancamentoProgramado>(QStringLiteral("TnDMLancamentoProgramado"));
    ASSERT_NE(lista, nullptr);
    // The factory hands over a raw pointer, so ownership is taken here, before anything below can
    // leave the test early.
    std::unique_ptr<TnDMLancamentoProgramado> dono(lista);
    // The date only selects the month: the 15th finds the entries of 05/02, and leaves out
    // January's and the one without a template.
    lista->Abrir(1, 1, D(2026, 2, 15));
    TnClientDataSet& ds = lista->cdsLctoProg();
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next())
        linhas << ds.FieldByName("DATALCTOCTB")->AsDate().toString("dd/MM") + ' ' + ds.FieldByName("VALORLCTOCTB")->AsDecimal().ToString(2);
    EXPECT_EQ(linhas.join("; "), "05/02 10.00; 05/02 10.00; 05/02 5.00");
    // Opening again reloads the same dataset, so the reference taken above now shows template 3,
    // for which nothing was generated.
    lista->Abrir(1, 3, D(2026, 2, 15));
    EXPECT_TRUE(ds.IsEmpty());
}
