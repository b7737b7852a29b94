// Entry totals by branch on both engines: the counts of each side, entries of value 0 left out,
// the differences per company or per branch, a branch missing from the register, the currency
// modes with the functional-currency closings, the refusals and the total row's drawing.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaConjLcto_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Woconsts_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// The expected strings of this file list their values in this order, so moving a column here means
// rewriting them all.
const QStringList kColunas{"CODIGOESTAB", "APELIDOESTAB", "QUANT", "QUANTDEB", "QUANTCRED", "VALORDEB", "VALORCRED",
                           "DIFERENCA", "TOTAL"};

// Reads the whole result as one string per row, in dataset order, with decimals at two places so
// that both engines give the same text. The dataset is left at its end.
QStringList Texto(TnClientDataSet& ds)
{
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (const QString& c : kColunas) {
            TField* f = ds.FieldByName(c);
            v << (f->DataType() == ftFMTBcd ? f->AsDecimal().ToString(2) : f->AsString());
        }
        linhas << v.join(u'|');
    }
    return linhas;
}

//   date   br  deb  cred  value
//   10/01  1   111  31    100
//   11/01  1   111  -     40
//   12/01  2   -    31    25
//   13/01  3   111  31    10     (branch 3 is not in ESTAB)
//   14/01  1   111  31    0      (never counted)
//   15/01  1   111  31    70     (company 2)
class ConjLcto : public BancoBalancete
{
protected:
    // Every entry keeps the default type "LN" and origin "AA". The fixture leaves the company on
    // control 1, which a test may change before it queries.
    void SetUp() override
    {
        BancoBalancete::SetUp();
        Lancar(1, QDate(2026, 1, 10), 1, 111, 31, "100");
        Lancar(1, QDate(2026, 1, 11), 1, 111, 0, "40");
        Lancar(1, QDate(2026, 1, 12), 2, 0, 31, "25");
        Lancar(1, QDate(2026, 1, 13), 3, 111, 31, "10");
        Lancar(1, QDate(2026, 1, 14), 1, 111, 31, "0");
        Lancar(2, QDate(2026, 1, 15), 1, 111, 31, "70");
        Controle(1);
    }
    // Deletes before inserting so that a test can switch the control several times while company 1
    // keeps a single configuration row.
    void Controle(int controle)
    {
        Exec("delete from CFGEMPRESACTB where CODIGOEMPRESA = 1");
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, CONTROLAFECHAM) values (1, ?, ?, ?)",
             {QDate(2026, 1, 1), QDate(2026, 12, 31), controle});
    }
    // The dates go in as text, unlike in the trial balance helper, so that a case can replace them
    // with an empty or impossible date. A refusal raised by Executar passes through to the caller.
    std::unique_ptr<TVornDPConsultaConjLcto> Consultar(const Params& params)
    {
        std::unique_ptr<TVornDPConsultaConjLcto> dp(
            Nutilform::CriarDMNovo<TVornDPConsultaConjLcto>(QStringLiteral("TVornDPConsultaConjLcto")));
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        pq.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/01/2026"));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        dp->Executar();
        return dp;
    }
};

// Branch 1 has the entries of 100 and 40: two entries, two debits and one credit, 140 against 100.
// The last column adds each entry once whatever its sides, so the branches give 140 + 25 + 10 =
// 175.
TEST_F(ConjLcto, ContagemPorLadoEDiferencas)
{
    struct Caso { int controle; QStringList linhas; };
    // Control 1 leaves the difference at 0.00 on the branch rows and shows it on the total row
    // only; control 2 also shows it per branch, 40 and -25, which add up to the same 15. Branch 3
    // has an empty name because it is not registered.
    const Caso casos[] = {
        {1, {"1|F1|2|2|1|140.00|100.00|0.00|140.00", "2|F2|1|0|1|0.00|25.00|0.00|25.00", "3||1|1|1|10.00|10.00|0.00|10.00",
             "9999|Total|4|3|3|150.00|135.00|15.00|175.00"}},
        {2, {"1|F1|2|2|1|140.00|100.00|40.00|140.00", "2|F2|1|0|1|0.00|25.00|-25.00|25.00", "3||1|1|1|10.00|10.00|0.00|10.00",
             "9999|Total|4|3|3|150.00|135.00|15.00|175.00"}},
    };
    for (const Caso& c : casos) {
        Controle(c.controle);
        auto dp = Consultar({});
        EXPECT_EQ(Texto(*dp->nClientDataSet), c.linhas) << c.controle;
    }
}

TEST_F(ConjLcto, Filtros)
{
    struct Caso { const char* nome; Params params; const char* total; };
    // Branches 2 and 3 keep the 25 credit and the 10 on both sides: debits 10, credits 35.
    // Starting on 12/01 leaves the same two entries. Account 31 drops only the entry of 40, which
    // has no credit side, so debits are 100 + 10 = 110. No entry has origin BB, yet the total row
    // still comes, filled with zeros.
    const Caso casos[] = {
        {"filial", {{"pCodigoEstab", "2;3"}}, "9999|Total|2|1|2|10.00|35.00|-25.00|35.00"},
        {"conta de qualquer lado", {{"pContaCtb", "31"}}, "9999|Total|3|2|3|110.00|135.00|-25.00|135.00"},
        {"periodo", {{"pDataInicial", "12/01/2026"}}, "9999|Total|2|1|2|10.00|35.00|-25.00|35.00"},
        {"origem", {{"pCodigoOrigLctoCtb", "BB"}}, "9999|Total|0|0|0|0.00|0.00|0.00|0.00"},
    };
    for (const Caso& c : casos) {
        auto dp = Consultar(c.params);
        // Comparing only the last row relies on the total row closing the result even when nothing
        // matches.
        EXPECT_EQ(Texto(*dp->nClientDataSet).last(), QLatin1String(c.total)) << c.nome;
    }
}

TEST_F(ConjLcto, MoedasEZeramentos)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (2, 'DOLAR')");
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (3, 'EURO')");
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 1, ?, 2)",
         {QDate(2020, 1, 1)});
    // The option was written directly by SQL, so the control's key is cleared before a query asks
    // for it; otherwise a value held from earlier could be used.
    ControleOpcaoMoedaFuncional().LimparChave();
    // In the functional currency the entries become 20, 8, 5 and 2, so debits are 30, credits 27
    // and the sum of entries 35.
    Exec("update LCTOCTB set VALORLCTOMOEDA = VALORLCTOCTB / 5");
    // Falls on the last day of the period and counts as one more entry with both sides, adding 3
    // to debits, credits and the sum of entries.
    Exec("insert into ZERAMENTOCTBMOEDA (CODIGOEMPRESA, CHAVEZERAMENTO, CODIGOESTAB, DATAZERAMENTO, CONTACTBDEB, CONTACTBCRED, "
         "VALORZERAMENTO) values (1, 900, 1, ?, 31, 22, 3)", {QDate(2026, 1, 31)});
    // a rate on the end date only: every sum is converted at it
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 2, 2)", {QDate(2026, 1, 31)});
    struct Caso { const char* nome; Params params; const char* total; };
    // Currency 3 divides the sums by the rate 2: 150 becomes 75 and 135 becomes 67.50. Currency 2
    // reads the stored amounts and adds the closing: 30 + 3 = 33 and 35 + 3 = 38. An origin filter
    // keeps the closing only if it names ZZ, and a lot filter leaves it out.
    const Caso casos[] = {
        {"convertida no fim", {{"pCodigoMoeda", "3"}}, "9999|Total|4|3|3|75.00|67.50|7.50|87.50"},
        {"funcional com zeramento", {{"pCodigoMoeda", "2"}}, "9999|Total|5|4|4|33.00|30.00|3.00|38.00"},
        {"funcional com ZZ", {{"pCodigoMoeda", "2"}, {"pCodigoOrigLctoCtb", "AA;ZZ"}}, "9999|Total|5|4|4|33.00|30.00|3.00|38.00"},
        {"funcional sem ZZ", {{"pCodigoMoeda", "2"}, {"pCodigoOrigLctoCtb", "AA"}}, "9999|Total|4|3|3|30.00|27.00|3.00|35.00"},
        {"funcional com lote", {{"pCodigoMoeda", "2"}, {"pCodigoLoteCtb", "1"}}, "9999|Total|0|0|0|0.00|0.00|0.00|0.00"},
    };
    for (const Caso& c : casos) {
        auto dp = Consultar(c.params);
        EXPECT_EQ(Texto(*dp->nClientDataSet).last(), QLatin1String(c.total)) << c.nome;
    }
}

// Each case spoils one parameter of an otherwise valid query, so the alias in the exception shows
// which check refused it. The end date must fail for being no date, before any comparison with the
// start.
TEST_F(ConjLcto, Recusas)
{
    struct Caso { const char* nome; Params params; const char* alias; QString mensagem; };
    const Caso casos[] = {
        {"sem empresa", {{"pCodigoEmpresa", "0"}}, "pCodigoEmpresa", Woconsts::VornSEmpresaFilialNaoSelecionado()},
        {"varias empresas", {{"pCodigoEmpresa", "1;2"}}, "pCodigoEmpresa",
         QStringLiteral("Informe uma única empresa para a consulta dos lançamentos.")},
        {"sem data inicial", {{"pDataInicial", ""}}, "pDataInicial", QStringLiteral("Data inicial incorreta!")},
        {"data final errada", {{"pDataFinal", "40/01/2026"}}, "pDataFinal", QStringLiteral("Data final incorreta!")},
        {"inicio depois do fim", {{"pDataInicial", "01/02/2026"}}, "pDataInicial", Woconsts::VornSDataIniDataFimInvalida()},
    };
    for (const Caso& c : casos) {
        try {
            Consultar(c.params);
            // Reached only when the query accepts the bad parameter; without it such a case would
            // pass unnoticed.
            ADD_FAILURE() << c.nome;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), QLatin1String(c.alias)) << c.nome;
            EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
        }
    }
}

TEST_F(ConjLcto, LinhaTotalEmNegritoSobreVerde)
{
    auto dp = Consultar({});
    TnClientDataSet& ds = *dp->nClientDataSet;
    TField* campo = ds.FieldByName(QStringLiteral("QUANT"));
    // The drawing call receives no row, so the dataset's position decides which one is drawn: the
    // first is a branch, the last the total.
    ds.First();
    TnEstilo filial;
    dp->nDBGridDrawColumnCell(nullptr, campo, filial);
    EXPECT_TRUE(filial.Vazio());
    ds.Last();
    // A fresh style, so that nothing set by the first call can count for the total row.
    TnEstilo total;
    dp->nDBGridDrawColumnCell(nullptr, campo, total);
    EXPECT_TRUE(total.negrito);
    EXPECT_EQ(total.corFundo, Nutilestilo::RGB(192, 220, 192));
}

} // namespace
