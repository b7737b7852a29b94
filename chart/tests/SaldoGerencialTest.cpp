// Managerial balances over a small company (2 branches, a 3-level cost-centre tree, 4 analytic
// accounts, managerial entries, two opening balances and a closing row): expected tables for both
// merge modes and the unapportioned mode, groupings, currencies, entry filters and closings, the
// callers' protocols, and the accounting check against the balance engine.
#include "BancoPlano.h"

#include "chart/VornCoreChart_U.h"
#include "chart/VornDPGerarSaldoGerIndividual_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"

#include <QMap>
#include <map>

namespace {

using ProdutoTeste::Exec;
using Params = std::vector<std::pair<const char*, QString>>;
// "cc|account|branch|dd/MM" -> "classification previous debit credit movement current"
using Linhas = QMap<QString, QString>;

// The process is created, looked up and destroyed by this class name, as its callers do, instead
// of being constructed directly.
const QString kClasse = QStringLiteral("TVornDPGerarSaldoGerIndividual");

// A null code becomes an empty string, which is how a total row is later told from a detail row.
// The number goes through a double, exact for whole numbers up to 2^53, and is printed as an
// integer.
QString Codigo(const TField* f)
{
    return f->IsNull() ? QString() : QString::number(qint64(f->AsFloat()));
}

// Builds the key of a row, such as 110|111|0|28/02. A total has an empty part, as in 110||0|28/02,
// and branch 0 stands for all branches together. The year is not in the key, so a run must not
// produce the same day of two years.
QString Chave(TnClientDataSet& ds)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(Codigo(ds.FieldByName("CODIGOCENTROCUSTO")), Codigo(ds.FieldByName("CONTACTB")))
        .arg(ds.FieldByName("CODIGOESTAB")->AsInteger())
        .arg(ds.FieldByName("DATASALDO")->AsDate().toString("dd/MM"));
}

// Puts the classification first and the five amounts after it, separated by spaces. Tests rely on
// this order: section(' ', 1) drops the classification and keeps the amounts, and section(' ', 1,
// 1) is the previous balance alone.
QString Valores(TnClientDataSet& ds)
{
    QStringList v{ds.FieldByName("CLASSIFCONTA")->AsString()};
    for (const char* campo : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
        v << ds.FieldByName(campo)->AsDecimal().ToString(2);
    return v.join(' ');
}

Linhas Ler(TnClientDataSet& ds)
{
    Linhas r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString k = Chave(ds);
        // Inserting an existing key would silently replace the earlier row, so a duplicate is
        // reported here before it disappears in the map.
        EXPECT_FALSE(r.contains(k)) << k.toStdString();
        r.insert(k, Valores(ds));
    }
    return r;
}

// Only the rows with both codes (detail rows), or with one of them (total rows).
Linhas Detalhes(const Linhas& l, bool detalhe = true)
{
    Linhas r;
    for (auto it = l.begin(); it != l.end(); ++it) {
        // split keeps empty parts, so the key of a total still has four and p[1] can be read. With
        // detalhe false the same test returns the totals.
        const QStringList p = it.key().split('|');
        if ((!p[0].isEmpty() && !p[1].isEmpty()) == detalhe)
            r.insert(it.key(), it.value());
    }
    return r;
}

// Fixture with a complete small company, written by SQL. A test usually calls Rodar, which creates
// a process, sets its parameters over common defaults, executes it and reads the dataset into a
// map of keys and amounts. The amounts expected in the tests follow from the entries, opening
// balances and closing row of SetUp, so a change to any of those has to be carried through the
// tables.
class SaldoGerencial : public PlanoTeste::BancoPlano
{
protected:
    void SetUp() override
    {
        BancoPlano::SetUp();
        ConfigPlano();
        CfgCentroCusto();
        // chart: 1 / 1.01 / 1.01.001, 1.01.002 ; 3 / 3.01 (group 3 mask 9.99) ; 4 / 4.01
        for (auto [conta, tipo, classif] : {std::tuple{1, 1, "1"}, {11, 1, "1.01"}, {111, 2, "1.01.001"}, {112, 2, "1.01.002"},
                                            {3, 1, "3"}, {31, 2, "3.01"}, {4, 1, "4"}, {41, 2, "4.01"}})
            Conta(conta, tipo, classif);
        // cost centres: 1 / 1.01 ; 1.02 / 1.02.001, 1.02.002 ; 2 / 2.01
        for (auto [cc, tipo, classif, descr] :
             {std::tuple{100, 1, "1", "CUSTOS"}, {110, 2, "1.01", "PRODUCAO"}, {120, 1, "1.02", "APOIO"},
              {121, 2, "1.02.001", "MANUTENCAO"}, {122, 2, "1.02.002", "LIMPEZA"}, {200, 1, "2", "COMERCIAL"},
              {210, 2, "2.01", "VENDAS"}})
            Centro(cc, tipo, classif, descr);

        // The one entry before the period, which makes it part of the previous balances. With the
        // opening 300, pair 110|111 starts at 360; pair 210|41 starts at 100 from this entry
        // alone.
        Lancar(QDate(2025, 12, 15), 1, 111, 41, "100", {{1, 110, "60"}, {1, 121, "40"}, {-1, 210, "100"}}, "XX");
        // Debit and credit both fall on centre 110, so the centre total shows the 30 on either
        // side.
        Lancar(QDate(2026, 1, 10), 1, 31, 111, "30", {{1, 110, "30"}, {-1, 110, "30"}});
        Lancar(QDate(2026, 1, 20), 2, 111, 41, "200", {{1, 110, "100"}, {1, 121, "100"}, {-1, 210, "200"}});
        // The credit to account 112 is not divided among centres. Account 112 therefore has no
        // pair with a centre and appears only where unapportioned accounts are listed.
        Lancar(QDate(2026, 2, 5), 1, 31, 112, "50", {{1, 121, "25"}, {1, 122, "25"}});
        // Of type LF, unlike the other entries. Without it pair 110|31 has 30.04 of debit, with it
        // 37.04.
        Lancar(QDate(2026, 2, 10), 1, 31, 112, "7", {{1, 110, "7"}}, "AA", "LF");
        // The second XX entry, this time inside the period. Filtering that origin takes 10 off the
        // debit of 122|111 and off the credit of 210|41.
        Lancar(QDate(2026, 2, 15), 2, 111, 41, "10", {{1, 122, "10"}, {-1, 210, "10"}}, "XX");
        // split in full at 33.33/33.33/33.34 % and 0.10 at 33.34/33.33/33.33 % (cents spread)
        Lancar(QDate(2026, 2, 20), 1, 111, 112, "100", {{1, 110, "33.33"}, {1, 121, "33.33"}, {1, 122, "33.34"}});
        Lancar(QDate(2026, 2, 21), 2, 31, 112, "0.10", {{1, 110, "0.04"}, {1, 121, "0.03"}, {1, 122, "0.03"}});
        // opening balances: 111 in branch 1 (500 D over two centres), 41 in branch 2 (80 C, no entries)
        Abertura(1, 111, 1, "500", {{110, "300"}, {122, "200"}});
        // Centre 121 has no entry on account 41, so the pair 121|41 exists through this opening
        // balance alone.
        Abertura(2, 41, -1, "80", {{121, "80"}});
        // closing of part of the revenue of centre 2.01
        Zeramento("ZERAMENTOGER", 1, QDate(2026, 1, 31), 210, 41, 1, "50");
    }

    // Gives all nine groups the same mask and a debit nature, except group 2, which is credit. The
    // columns, the markers and the values grow together in the loop, and the values must keep the
    // order of the columns: company, then mask and nature for each group.
    void CfgCentroCusto(const QString& mascara = "9.99.999")
    {
        QStringList col{"CODIGOEMPRESA"}, marcas{"?"};
        QVariantList val{1};
        for (int g = 1; g <= 9; ++g) {
            col << QString("MASCGRUPO%1").arg(g) << QString("NATURGRUPO%1").arg(g);
            val << mascara << (g == 2 ? -1 : 1);
            marcas << "?" << "?";
        }
        Exec(QString("insert into CFGCENTROCUSTO (%1) values (%2)").arg(col.join(','), marcas.join(',')), val);
    }
    void Centro(qint64 cc, int tipo, const QString& classif, const QString& descr)
    {
        Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
             "values (1, ?, ?, ?, ?)",
             {cc, tipo, classif, descr});
    }
    // natureza is 1 for the debit side and -1 for the credit side. Lancar uses it to choose which
    // of the entry's two accounts the share belongs to.
    struct Rateio { int natureza; qint64 cc; const char* valor; };
    // Writes an accounting entry and its shares among cost centres, joined by the same key. The
    // shares carry no branch, which is found only on the entry. Nothing checks that the shares of
    // a side add up to the entry, so the caller has to see to it; a side may also have no shares
    // at all.
    void Lancar(const QDate& d, int estab, qint64 deb, qint64 cred, const char* valor, std::initializer_list<Rateio> rateios,
                const char* origem = "AA", const char* tipo = "LN")
    {
        // Raised before use, so the first entry has key 1. GoogleTest makes a new fixture object
        // for each test, and the numbering starts again with it.
        ++m_chave;
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) values (1, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?)",
             {m_chave, estab, d, tipo, deb, cred, Decimal::FromText(QString(valor)).ToVariant(),
              QDateTime(QDate(2026, 1, 1), QTime(8, 0)), origem});
        for (const Rateio& r : rateios)
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, ?, ?, ?, ?, ?, ?, 2)",
                 {m_chave, r.natureza, r.cc, r.natureza == 1 ? deb : cred, d, Decimal::FromText(QString(r.valor)).ToVariant()});
    }
    // Writes the opening balance of an account and its division among centres. The amounts are
    // unsigned, and the nature is stored only on the account's row: 80 with nature -1 is a credit
    // of 80. The shares of the centres should add up to the account's amount, as 300 and 200 do
    // for account 111.
    void Abertura(int estab, qint64 conta, int natureza, const char* valor, std::initializer_list<std::pair<qint64, const char*>> centros,
                  int moeda = 0)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
             "NATUREZASALDO, VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (1, ?, ?, 'LN', ?, ?, ?, ?, 2, ?)",
             {estab, moeda, conta, QDate(2025, 12, 1), natureza, Decimal::FromText(QString(valor)).ToVariant(),
              QDateTime(QDate(2025, 12, 1), QTime(8, 0))});
        for (const auto& [cc, v] : centros)
            Exec("insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
                 "CODIGOCENTROCUSTO, VALORSALDOGER, ORIGEMDADO) values (1, ?, ?, 'LN', ?, ?, ?, 2)",
                 {estab, moeda, conta, cc, Decimal::FromText(QString(v)).ToVariant()});
    }
    void Zeramento(const char* tabela, int estab, const QDate& d, qint64 cc, qint64 conta, int natureza, const char* valor)
    {
        // The row for the currency table is written without ORIGEMDADO, so the column and its
        // value are added to the statement only for the other table. The bound parameters are the
        // same in both.
        const bool moeda = QString(tabela) == "ZERAMENTOGERMOEDA";
        Exec(QString("insert into %1 (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, NATURLCTOGER, "
                     "VALORZERAGER%2) values (1, ?, ?, ?, ?, ?, ?%3)")
                 .arg(tabela, moeda ? "" : ", ORIGEMDADO", moeda ? "" : ", 1"),
             {estab, d, cc, conta, natureza, Decimal::FromText(QString(valor)).ToVariant()});
    }
    // Creates currency 2 with the same quotation on each day from 01/11/2025 to 28/02/2026, which
    // covers the December entry as well as the period. The day given in sem is left out. A null
    // date equals none of the days, so the default leaves no gap.
    void Cotacoes(const char* valor, const QDate& sem = QDate())
    {
        Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA, SIGLAMOEDA, TIPOCOTACAO, CASASDECIMAIS) values (2, 'DOLAR', 'USD', 1, 2)");
        for (QDate d(2025, 11, 1); d <= QDate(2026, 2, 28); d = d.addDays(1))
            if (d != sem)
                Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (2, ?, ?, ?)",
                     {d, Decimal::FromText(QString(valor)).ToVariant(), Decimal::FromText(QString(valor)).ToVariant()});
    }

    std::unique_ptr<TVornDPGerarSaldoGerIndividual> Processo()
    {
        std::unique_ptr<TVornDPGerarSaldoGerIndividual> dp(Nutilform::CriarDMNovo<TVornDPGerarSaldoGerIndividual>(kClasse));
        EXPECT_TRUE(dp);
        dp->LimparParamsINI();
        return dp;
    }
    // Sets company 1 and the period from 01/01 to 28/02/2026, then the given values, so a test can
    // replace a default, even with an empty text. On an instance used again, parameters that are
    // not named keep their earlier values. It takes the base class because the balance engine is
    // set up with it too.
    static void Definir(TnDMPowerParam& dp, const Params& params)
    {
        dp.npqPowerParam.Param("pCodigoEmpresa").SetValue(QString("1"));
        dp.npqPowerParam.Param("pDataInicial").SetAsDate(QDate(2026, 1, 1));
        dp.npqPowerParam.Param("pDataFinal").SetAsDate(QDate(2026, 2, 28));
        for (const auto& [alias, valor] : params)
            dp.npqPowerParam.Param(alias).SetValue(valor);
    }
    // Creates a new process each time, so no parameter passes from one run to the next. Tests
    // about repeated runs keep their own instance instead.
    Linhas Rodar(const Params& params)
    {
        auto dp = Processo();
        Definir(*dp, params);
        dp->Executar();
        return Ler(*dp->nClientDataSet);
    }
    // The balance engine's rows "account|branch|dd/MM" -> "previous debit credit current".
    std::map<QString, QString> Motor(const Params& params)
    {
        // Runs the accounting balance engine with the same defaults, so that its figures can be
        // compared with the managerial ones. Its rows have no cost centre, and the key is account,
        // branch and day.
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>("TVornDPGerarSaldoCtbIndividual"));
        dp->LimparParamsINI();
        Definir(*dp, params);
        dp->Executar();
        std::map<QString, QString> r;
        TnClientDataSet& ds = *dp->nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const char* campo : {"SALDOANTERIOR", "DEBITO", "CREDITO", "SALDOATUAL"})
                v << ds.FieldByName(campo)->AsDecimal().ToString(2);
            r[QString("%1|%2|%3").arg(Codigo(ds.FieldByName("CONTACTB"))).arg(ds.FieldByName("CODIGOESTAB")->AsInteger())
                  .arg(ds.FieldByName("DATASALDO")->AsDate().toString("dd/MM"))] = v.join(' ');
        }
        return r;
    }

    int m_chave = 0;
};

// Without grouping by date the rows carry the final date of the period, here 28/02.
const QString F = "28/02";

TEST_F(SaldoGerencial, CentroCustoPorContaComTotais)
{
    // merge mode 1: accounts under each cost centre, cost-centre natures (group 2 credit)
    const Linhas l = Rodar({});
    // Pair 110|111 shows the sums: 300 opening plus 60 in December is 360, debits are 100 plus
    // 33.33, the credit is 30, the movement 103.33 and the balance 463.33. Centre 210 is of credit
    // nature, so its movement is 210 minus 50. Totals add the level below: 121 and 122 give -40
    // plus 200, which is the 160 of centre 120.
    EXPECT_EQ(l, (Linhas{
                     {"110|31|0|" + F, "1.01.001 0.00 30.04 0.00 30.04 30.04"},
                     {"110|111|0|" + F, "1.01.001 360.00 133.33 30.00 103.33 463.33"},
                     {"121|31|0|" + F, "1.02.001.001 0.00 25.03 0.00 25.03 25.03"},
                     // opening balance without managerial entries: shown, signed by the centre's group
                     {"121|41|0|" + F, "1.02.001.001 -80.00 0.00 0.00 0.00 -80.00"},
                     {"121|111|0|" + F, "1.02.001.001 40.00 133.33 0.00 133.33 173.33"},
                     {"122|31|0|" + F, "1.02.002.001 0.00 25.03 0.00 25.03 25.03"},
                     {"122|111|0|" + F, "1.02.002.001 200.00 43.34 0.00 43.34 243.34"},
                     {"210|41|0|" + F, "2.01.001 100.00 50.00 210.00 160.00 260.00"},
                     {"110||0|" + F, "1.01 360.00 163.37 30.00 133.37 493.37"},
                     {"100||0|" + F, "1 520.00 390.10 30.00 360.10 880.10"},
                     {"121||0|" + F, "1.02.001 -40.00 158.36 0.00 158.36 118.36"},
                     {"120||0|" + F, "1.02 160.00 226.73 0.00 226.73 386.73"},
                     {"122||0|" + F, "1.02.002 200.00 68.37 0.00 68.37 268.37"},
                     {"210||0|" + F, "2.01 100.00 50.00 210.00 160.00 260.00"},
                     {"200||0|" + F, "2 100.00 50.00 210.00 160.00 260.00"},
                 }));
    // the same without the merge-mode parameter (empty counts as 1)
    EXPECT_EQ(Rodar({{"pTipoMesclarPlano", ""}}), l);
    // a long period (read from the managerial rows first) gives the same rows
    Linhas longo;
    // Nothing is posted after February, so the longer period must give the same amounts under its
    // own final date, and only the date in the key is replaced.
    for (auto it = l.begin(); it != l.end(); ++it)
        longo.insert(QString(it.key()).replace(F, "30/06"), it.value());
    EXPECT_EQ(Rodar({{"pDataFinal", "30/06/2026"}}), longo);
    // and so does a long stretch before the period: everything is previous balance
    const Linhas depois = Rodar({{"pDataInicial", "01/06/2026"}, {"pDataFinal", "30/06/2026"}});
    // What was the current balance of the first table is now the previous one. The pair is still
    // listed although it has no movement in June.
    EXPECT_EQ(depois.value("110|111|0|30/06"), QString("1.01.001 463.33 0.00 0.00 0.00 463.33"));
    EXPECT_EQ(depois.value("100||0|30/06"), QString("1 880.10 0.00 0.00 0.00 880.10"));
}

TEST_F(SaldoGerencial, ContaPorCentroCustoComTotais)
{
    const Linhas l = Rodar({{"pTipoMesclarPlano", "2"}});
    // The totals now run up the chart of accounts: 111 adds its three centres, 360 plus 40 plus
    // 200, to 600, and 11 and 1 repeat it because no other account below them has pairs. The
    // classification of a detail row starts with the account's, so the three centres under 111
    // share 1.01.001.001.
    EXPECT_EQ(l, (Linhas{
                     {"110|111|0|" + F, "1.01.001.001 360.00 133.33 30.00 103.33 463.33"},
                     {"121|111|0|" + F, "1.01.001.001 40.00 133.33 0.00 133.33 173.33"},
                     {"122|111|0|" + F, "1.01.001.001 200.00 43.34 0.00 43.34 243.34"},
                     {"110|31|0|" + F, "3.01.001 0.00 30.04 0.00 30.04 30.04"},
                     {"121|31|0|" + F, "3.01.001 0.00 25.03 0.00 25.03 25.03"},
                     {"122|31|0|" + F, "3.01.001 0.00 25.03 0.00 25.03 25.03"},
                     // account natures: 4 is credit, so the opening credit is positive here
                     {"121|41|0|" + F, "4.01.001 80.00 0.00 0.00 0.00 80.00"},
                     {"210|41|0|" + F, "4.01.001 100.00 50.00 210.00 160.00 260.00"},
                     {"|111|0|" + F, "1.01.001 600.00 310.00 30.00 280.00 880.00"},
                     {"|11|0|" + F, "1.01 600.00 310.00 30.00 280.00 880.00"},
                     {"|1|0|" + F, "1 600.00 310.00 30.00 280.00 880.00"},
                     {"|31|0|" + F, "3.01 0.00 80.10 0.00 80.10 80.10"},
                     {"|3|0|" + F, "3 0.00 80.10 0.00 80.10 80.10"},
                     {"|41|0|" + F, "4.01 180.00 50.00 210.00 160.00 340.00"},
                     {"|4|0|" + F, "4 180.00 50.00 210.00 160.00 340.00"},
                 }));
}

TEST_F(SaldoGerencial, AgrupamentoPorMesEDiaEFiliais)
{
    // monthly, per branch: the previous balance carries from month to month, per branch
    Linhas l = Rodar({{"pTipoAgruparData", "2"}, {"pRelacionarEstab", "1"}});
    // Monthly rows are dated on the first day of the month. For 110|111 in branch 1, January runs
    // from 360 to 330 through the credit of 30, and February starts at 330 and adds 33.33. The
    // branch 0 row is the sum of the branches: in January 360 plus 0 before, 100 of debit from
    // branch 2 and 30 of credit from branch 1.
    const struct { const char* chave; const char* valores; } casos[] = {
        {"110|111|1|01/01", "1.01.001 360.00 0.00 30.00 -30.00 330.00"},
        {"110|111|1|01/02", "1.01.001 330.00 33.33 0.00 33.33 363.33"},
        {"110|111|2|01/01", "1.01.001 0.00 100.00 0.00 100.00 100.00"},
        {"110|111|2|01/02", "1.01.001 100.00 0.00 0.00 0.00 100.00"},
        {"110|111|0|01/01", "1.01.001 360.00 100.00 30.00 70.00 430.00"},
        {"110|111|0|01/02", "1.01.001 430.00 33.33 0.00 33.33 463.33"},
        // a detail row whose movement is all in one branch still has a zero row in the other
        {"210|41|2|01/01", "2.01.001 0.00 0.00 200.00 200.00 200.00"},
        {"210|41|1|01/02", "2.01.001 50.00 0.00 0.00 0.00 50.00"},
        {"100||0|01/02", "1 720.00 160.10 0.00 160.10 880.10"},
        {"100||1|01/01", "1 600.00 30.00 30.00 0.00 600.00"},
    };
    // value returns an empty string for an unknown key, so a row that was not produced fails here
    // like a wrong amount.
    for (const auto& c : casos)
        EXPECT_EQ(l.value(c.chave), QString(c.valores)) << c.chave;
    // without branches only the totals over the branches
    l = Rodar({{"pTipoAgruparData", "2"}});
    EXPECT_EQ(l.value("110|111|0|01/02"), QString("1.01.001 430.00 33.33 0.00 33.33 463.33"));
    EXPECT_FALSE(l.contains("110|111|1|01/02"));

    // daily: one row per day, branch and detail row (59 days x 2 branches x 8 detail rows)
    auto dp = Processo();
    Definir(*dp, {{"pTipoAgruparData", "1"}, {"pRelacionarEstab", "1"}});
    dp->Executar();
    l = Ler(*dp->nClientDataSet);
    int porFilial = 0;
    // Counts the rows that have both codes and a real branch, leaving out totals and the branch 0
    // sums. The expected number is 31 plus 28 days, two branches and the eight pairs of the first
    // table, which means that days without entries get their rows too.
    for (auto it = l.begin(); it != l.end(); ++it)
        porFilial += !it.key().split('|')[0].isEmpty() && !it.key().split('|')[1].isEmpty() && it.key().split('|')[2] != "0";
    EXPECT_EQ(porFilial, 59 * 2 * 8);
    EXPECT_EQ(l.value("110|111|2|20/01"), QString("1.01.001 0.00 100.00 0.00 100.00 100.00"));
    EXPECT_EQ(l.value("110|111|2|21/01"), QString("1.01.001 100.00 0.00 0.00 0.00 100.00"));
    // The closing row of 31/01 acts on its own day: the credit balance of 100 takes a debit of 50,
    // so the movement is -50 and 50 remain.
    EXPECT_EQ(l.value("210|41|1|31/01"), QString("2.01.001 100.00 50.00 0.00 -50.00 50.00"));
}

TEST_F(SaldoGerencial, FiltroDeLancamentosEZeramento)
{
    // XX entries: the previous-period entry (15/12) and 15/02
    const struct { const char* nome; Params params; const char* filtroUsuario; const char* cc110; const char* cc122; const char* cc210; } casos[] = {
        {"sem filtro", {}, nullptr, "360.00 133.33 30.00 103.33 463.33", "200.00 43.34 0.00 43.34 243.34",
         "100.00 50.00 210.00 160.00 260.00"},
        // the caller's origin filter, no active user filter: only the period's movement is reduced
        {"origem do relatório", {{"pFiltroOrigemLcto", "XX"}}, nullptr, "360.00 133.33 30.00 103.33 463.33",
         "200.00 33.34 0.00 33.34 233.34", "100.00 50.00 200.00 150.00 250.00"},
        // the user's active filter: its window reaches into the previous balance
        {"filtro do usuário", {}, "XX", "300.00 133.33 30.00 103.33 403.33", "200.00 33.34 0.00 33.34 233.34",
         "0.00 50.00 200.00 150.00 150.00"},
        {"filtro não considerado", {{"pConsiderarFiltroLctoCtb", "0"}, {"pFiltroOrigemLcto", "XX"}}, "XX",
         "360.00 133.33 30.00 103.33 463.33", "200.00 43.34 0.00 43.34 243.34", "100.00 50.00 210.00 160.00 260.00"},
        {"sem zeramento", {{"pConsiderarZeramentoGer", "0"}}, nullptr, "360.00 133.33 30.00 103.33 463.33",
         "200.00 43.34 0.00 43.34 243.34", "100.00 0.00 210.00 210.00 310.00"},
        {"zeramento vazio conta", {{"pConsiderarZeramentoGer", ""}}, nullptr, "360.00 133.33 30.00 103.33 463.33",
         "200.00 43.34 0.00 43.34 243.34", "100.00 50.00 210.00 160.00 260.00"},
    };
    // The three global variables are written in each case, with empty texts when the case has no
    // user filter, so one case's filter does not reach the next. The last case has none, which
    // leaves them empty at the end.
    for (const auto& c : casos) {
        TnDMGlobal& g = nDMGlobal();
        g.SetExternalVar("gFiltroLctoCtb", c.filtroUsuario ? c.filtroUsuario : "");
        g.SetExternalVar("gFiltroLctoCtbDataInicial", c.filtroUsuario ? "01/12/2025" : "");
        g.SetExternalVar("gFiltroLctoCtbDataFinal", c.filtroUsuario ? "28/02/2026" : "");
        const Linhas l = Rodar(c.params);
        // The filter takes the named origin out. With XX gone from the period, 122|111 drops from
        // 43.34 to 33.34 of debit. The user's filter starts on 01/12/2025 and so also removes the
        // December entry: 110|111 starts at 300 instead of 360, and 210|41 at 0 instead of 100.
        // The closing is not an entry, and its debit of 50 stays in both.
        EXPECT_EQ(l.value("110|111|0|" + F).section(' ', 1), QString(c.cc110)) << c.nome;
        EXPECT_EQ(l.value("122|111|0|" + F).section(' ', 1), QString(c.cc122)) << c.nome;
        EXPECT_EQ(l.value("210|41|0|" + F).section(' ', 1), QString(c.cc210)) << c.nome;
    }
}

TEST_F(SaldoGerencial, TiposDeSaldo)
{
    // the 10/02 entry is "LF": counted only with balance type 1
    const struct { const char* tipo; const char* valores; } casos[] = {
        {"", "0.00 30.04 0.00 30.04 30.04"}, {"0", "0.00 30.04 0.00 30.04 30.04"},
        {"1", "0.00 37.04 0.00 37.04 37.04"}, {"2", "0.00 30.04 0.00 30.04 30.04"}};
    for (const auto& c : casos)
        EXPECT_EQ(Rodar({{"pTipoSaldoCtb", c.tipo}}).value("110|31|0|" + F).section(' ', 1), QString(c.valores)) << c.tipo;
}

TEST_F(SaldoGerencial, ZeramentoAntesDoPeriodoContaEmQualquerMoeda)
{
    // This closing lies before the period, so it lowers the previous balance of 210|41 from 100 to
    // 60 whether pConsiderarZeramentoGer is 0 or 1. The parameter governs only closings inside the
    // period. In currency 2 the same 60 becomes 30.
    Zeramento("ZERAMENTOGER", 1, QDate(2025, 12, 31), 210, 41, 1, "40");
    Cotacoes("2");
    for (const char* zeramento : {"0", "1"}) {
        EXPECT_EQ(Rodar({{"pConsiderarZeramentoGer", zeramento}}).value("210|41|0|" + F).section(' ', 1, 1), QString("60.00"));
        EXPECT_EQ(Rodar({{"pConsiderarZeramentoGer", zeramento}, {"pCodigoMoeda", "2"}}).value("210|41|0|" + F).section(' ', 1, 1),
                  QString("30.00"));
    }
}

TEST_F(SaldoGerencial, MoedaConvertidaEFuncional)
{
    Cotacoes("2");
    auto dp = Processo();
    Definir(*dp, {{"pCodigoMoeda", "2"}, {"pTipoMesclarPlano", "2"}});
    dp->Executar();
    Linhas l = Ler(*dp->nClientDataSet);
    // entries and closings converted at their day's quotation; the opening balances of the
    // currency asked for (none here) would stay as they are
    EXPECT_EQ(l.value("110|111|0|" + F).section(' ', 1), QString("30.00 66.67 15.00 51.67 81.67"));
    EXPECT_EQ(l.value("210|41|0|" + F).section(' ', 1), QString("50.00 25.00 105.00 80.00 130.00"));
    EXPECT_EQ(dp->npqPowerParam.Param("pUsouValorCotacaoInvalida").GetAsString(), QString("0"));

    // a day without quotation: the earlier one is used and the run says so
    Exec("delete from COTACAO where DATACOTACAO = ?", {QDate(2026, 1, 20)});
    dp->Executar();
    // The entry of 20/01 now uses the quotation of an earlier day, which is also 2. The amounts
    // stay the same, and only the parameter read next shows the difference.
    EXPECT_EQ(Ler(*dp->nClientDataSet).value("110|111|0|" + F).section(' ', 1), QString("30.00 66.67 15.00 51.67 81.67"));
    EXPECT_EQ(dp->npqPowerParam.Param("pUsouValorCotacaoInvalida").GetAsString(), QString("1"));
    // a second run resets it
    Definir(*dp, {{"pCodigoMoeda", "0"}});
    dp->Executar();
    EXPECT_EQ(dp->npqPowerParam.Param("pUsouValorCotacaoInvalida").GetAsString(), QString("0"));

    // functional currency 3 in branch 1: the currency values and the currency closing rows
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 1, ?, 3)",
         {QDate(2025, 1, 1)});
    ControleOpcaoMoedaFuncional().LimparChave();
    // The shares get a currency value of three times their amount, so the results below are easy
    // to tell from a conversion by quotation.
    Exec("update LCTOGER set VALORLCTOGERMOEDA = VALORLCTOGER * 3");
    Zeramento("ZERAMENTOGERMOEDA", 1, QDate(2026, 1, 31), 210, 41, 1, "150");
    Abertura(1, 31, 1, "9", {{110, "9"}}, 3);
    l = Rodar({{"pCodigoMoeda", "3"}, {"pTipoMesclarPlano", "2"}});
    // The December share of 60 gives 180, and the debits 133.33 times 3 give 399.99. The opening
    // balance of 300 in currency 0 does not enter.
    EXPECT_EQ(l.value("110|111|0|" + F).section(' ', 1), QString("180.00 399.99 90.00 309.99 489.99"));
    // The opening 9 was recorded in currency 3 and counts as it stands, beside entries of 30.04
    // times 3.
    EXPECT_EQ(l.value("110|31|0|" + F).section(' ', 1), QString("9.00 90.12 0.00 90.12 99.12"));
    // The debit of 150 is the row from the currency's closing table. It equals three times the 50
    // of the ordinary closing, so the pair keeps the proportions of the first table.
    EXPECT_EQ(l.value("210|41|0|" + F).section(' ', 1), QString("300.00 150.00 630.00 480.00 780.00"));
}

TEST_F(SaldoGerencial, FiltrosDeCentroDeCusto)
{
    // the synthetic centre 1.02 expanded into its analytic centres (mode 2 shows only those)
    Linhas l = Detalhes(Rodar({{"pTipoMesclarPlano", "2"}, {"pCodigoCentroCusto", "120"}, {"pListarCentroSint", "1"}}));
    QStringList centros;
    for (const QString& k : l.keys())
        centros << k.section('|', 0, 1);
    // The keys come sorted as text from the map, hence 111 before 31. Pair 122|41 does not appear
    // because neither an entry nor an opening balance joins them.
    EXPECT_EQ(centros, QStringList({"121|111", "121|31", "121|41", "122|111", "122|31"}));
    // not expanded: the synthetic centre itself has no pairs
    EXPECT_TRUE(Detalhes(Rodar({{"pTipoMesclarPlano", "2"}, {"pCodigoCentroCusto", "120"}})).isEmpty());
    // a synthetic centre without analytic ones selects nothing, not everything
    Centro(300, 1, "3", "VAZIO");
    // When the expansion finds no analytic centre, the filter must still select nothing. Treated
    // as no filter at all, the run would return the whole company.
    EXPECT_TRUE(Detalhes(Rodar({{"pTipoMesclarPlano", "2"}, {"pCodigoCentroCusto", "300"}, {"pListarCentroSint", "1"}})).isEmpty());

    // mode 1: the centres above the selected one only with pListaCentroTitulo
    auto totais = [&](const Params& p) {
        // Returns the classifications of the total rows in order. Duplicates are kept, so a centre
        // totalled twice would show up in the comparison.
        QStringList r;
        const Linhas t = Detalhes(Rodar(p), false);
        for (const QString& v : t)
            r << v.section(' ', 0, 0);
        r.sort();
        return r;
    };
    EXPECT_EQ(totais({{"pCodigoCentroCusto", "121"}}), QStringList({"1.02.001"}));
    EXPECT_EQ(totais({{"pCodigoCentroCusto", "121"}, {"pListaCentroTitulo", "1"}}), QStringList({"1", "1.02", "1.02.001"}));
    // by classification, with the synthetic centre's subordinates
    EXPECT_EQ(totais({{"pClassifCentroCusto", "1.02"}}), QStringList({"1.02", "1.02.001", "1.02.002"}));
    // account filter on a synthetic account: its analytic accounts
    l = Detalhes(Rodar({{"pContaCtb", "3"}}));
    // Account 3 stands for its analytic account 31, which has shares in centres 110, 121 and 122.
    EXPECT_EQ(l.size(), 3);
    for (const QString& k : l.keys())
        EXPECT_EQ(k.section('|', 1, 1), QString("31"));
}

TEST_F(SaldoGerencial, ClassificacaoDeDetalheEGrupoZero)
{
    // 1.01 under the synthetic 1, one account moved, three-digit next level
    Linhas l = Rodar({{"pCodigoCentroCusto", "110"}, {"pListaCentroTitulo", "1"}, {"pContaCtb", "31"}});
    // A detail row gets the centre's classification plus a number as wide as the next level of the
    // mask: 1.01 under 9.99.999 gives 1.01.001.
    EXPECT_EQ(l, (Linhas{{"110|31|0|" + F, "1.01.001 0.00 30.04 0.00 30.04 30.04"},
                         {"110||0|" + F, "1.01 0.00 30.04 0.00 30.04 30.04"},
                         {"100||0|" + F, "1 0.00 30.04 0.00 30.04 30.04"}}));
    // without a next level in the mask: "000"
    Exec("update CFGCENTROCUSTO set MASCGRUPO1 = '9.99'");
    // The mask now ends at the centre's own level, and the number falls back to three digits.
    EXPECT_EQ(Rodar({{"pCodigoCentroCusto", "110"}, {"pContaCtb", "31"}}).value("110|31|0|" + F).section(' ', 0, 0),
              QString("1.01.001"));
    Exec("update CFGCENTROCUSTO set MASCGRUPO1 = '9.9.9'");
    // Here the next level of the mask has one digit, so the number is 1 and not 001.
    EXPECT_EQ(Rodar({{"pCodigoCentroCusto", "110"}, {"pContaCtb", "31"}}).value("110|31|0|" + F).section(' ', 0, 0),
              QString("1.01.1"));
    // a centre classified "0.1" takes group 1's nature and mask
    Centro(5, 2, "0.1", "ZERO");
    // The mask is still 9.9.9 at this point, which gives 0.1.1 below. Group 1 is of debit nature,
    // so the credit of 9 appears as -9.
    Lancar(QDate(2026, 1, 5), 1, 111, 41, "9", {{-1, 5, "9"}});
    EXPECT_EQ(Rodar({{"pCodigoCentroCusto", "5"}}).value("5|41|0|" + F), QString("0.1.1 0.00 0.00 9.00 -9.00 -9.00"));
}

TEST_F(SaldoGerencial, ContasSemRateioAoLadoDoMotor)
{
    Linhas l = Rodar({{"pListaContaSemRateio", "1"}, {"pTipoMesclarPlano", "2"}, {"pListarContasMovimentoZero", "1"}});
    // the engine's account rows (112 has no split), then the cost centres under the accounts
    EXPECT_EQ(l.value("|112|0|" + F), QString("1.01.002 0.00 0.00 150.10 -150.10 -150.10"));
    // The engine arrives at the same figures for 111 as the sum of the pairs, because that account
    // is divided in full.
    EXPECT_EQ(l.value("|111|0|" + F), QString("1.01.001 600.00 310.00 30.00 280.00 880.00"));
    // The debit is 0 here and 50 in the table of merge mode 2. The managerial closing is not part
    // of the engine's accounting balance, so the account ends at 390 instead of 340.
    EXPECT_EQ(l.value("|41|0|" + F), QString("4.01 180.00 0.00 210.00 210.00 390.00"));
    EXPECT_EQ(l.value("122|111|0|" + F), QString("1.01.001.001 200.00 43.34 0.00 43.34 243.34"));
    EXPECT_EQ(l.value("121|41|0|" + F), QString("4.01.001 80.00 0.00 0.00 0.00 80.00"));
    EXPECT_FALSE(l.contains("110||0|" + F));   // no cost-centre totals in this mode
}

TEST_F(SaldoGerencial, ConferenciaContabilComOMotor)
{
    // accounts 111 and 31 are split in full and have no closing row
    const Params comum{{"pTipoAgruparData", "2"}, {"pRelacionarEstab", "1"}};
    Params motor = comum;
    // Only the engine gets the account filter. The managerial run covers all accounts, and its
    // other rows are skipped in the loop below.
    motor.push_back({"pContaCtb", "111;31"});
    const std::map<QString, QString> esperado = Motor(motor);
    ASSERT_FALSE(esperado.empty());
    for (const char* modo : {"mesclar 2", "sem rateio"}) {
        Params p = comum;
        p.push_back({"pTipoMesclarPlano", "2"});
        if (QString(modo) == "sem rateio")
            p.push_back({"pListaContaSemRateio", "1"});
        const Linhas l = Detalhes(Rodar(p));
        std::map<QString, std::array<Decimal, 4>> soma;
        for (auto it = l.begin(); it != l.end(); ++it) {
            const QStringList k = it.key().split('|');
            if (k[1] != "111" && k[1] != "31")
                continue;
            const QStringList v = it.value().split(' ');
            // The centre is left out of the key, so the pairs of one account, branch and month add
            // up in one place. The map creates the sums on first use.
            auto& s = soma[k[1] + '|' + k[2] + '|' + k[3]];
            s[0] += Decimal::FromText(v[1]);
            s[1] += Decimal::FromText(v[2]);
            s[2] += Decimal::FromText(v[3]);
            // Position 5 is the current balance. Position 4, the movement, is skipped because the
            // engine's rows are read without it.
            s[3] += Decimal::FromText(v[5]);
        }
        std::map<QString, QString> obtido;
        for (const auto& [k, s] : soma)
            obtido[k] = QStringList{s[0].ToString(2), s[1].ToString(2), s[2].ToString(2), s[3].ToString(2)}.join(' ');
        std::map<QString, QString> doMotor;
        // The engine's rows are reduced to the keys that the managerial run produced. That alone
        // would hide rows that run failed to give, so the number of keys is checked as well.
        for (const auto& [k, v] : esperado)
            if (obtido.count(k))
                doMotor[k] = v;
        EXPECT_EQ(obtido.size(), 2u * 3u * 2u) << modo;   // 2 accounts x (2 branches + total) x 2 months
        EXPECT_EQ(obtido, doMotor) << modo;
    }
    // each pair has the same debits and credits in both merge modes
    auto movimento = [&](const char* modo) {
        // Keeps the debit and the credit only. The classification and the signs of the balances
        // depend on the merge mode: the opening of 121|41 is -80 in mode 1 and 80 in mode 2.
        std::map<QString, QString> r;
        const Linhas l = Detalhes(Rodar({{"pTipoMesclarPlano", modo}, {"pTipoAgruparData", "2"}, {"pRelacionarEstab", "1"}}));
        for (auto it = l.begin(); it != l.end(); ++it)
            r[it.key()] = it.value().section(' ', 2, 3);
        return r;
    };
    EXPECT_EQ(movimento("1"), movimento("2"));
}

TEST_F(SaldoGerencial, TotaisIguaisASomaDoQueTotalizam)
{
    for (const char* modo : {"1", "2"}) {
        auto dp = Processo();
        Definir(*dp, {{"pTipoMesclarPlano", modo}, {"pTipoAgruparData", "2"}, {"pRelacionarEstab", "1"}});
        dp->Executar();
        TnClientDataSet& ds = *dp->nClientDataSet;
        struct Row { QString cc, conta, classif; int estab; QDate data; std::array<Decimal, 5> v; };
        // The rows are copied out first, because each one is compared with all the others and the
        // dataset has a single current row.
        std::vector<Row> rows;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            Row r{Codigo(ds.FieldByName("CODIGOCENTROCUSTO")), Codigo(ds.FieldByName("CONTACTB")),
                  ds.FieldByName("CLASSIFCONTA")->AsString(), ds.FieldByName("CODIGOESTAB")->AsInteger(),
                  ds.FieldByName("DATASALDO")->AsDate(), {}};
            int k = 0;
            for (const char* campo : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
                r.v[size_t(k++)] = ds.FieldByName(campo)->AsDecimal();
            rows.push_back(r);
        }
        int conferidos = 0;
        for (const Row& t : rows) {
            const bool detalhe = !t.cc.isEmpty() && !t.conta.isEmpty();
            std::array<Decimal, 5> soma{};
            for (const Row& d : rows) {
                if (d.data != t.data || d.cc.isEmpty() || d.conta.isEmpty())
                    continue;
                // pass 4: the branch-0 row of a pair sums its branches; passes 5-6: a total sums
                // the detail rows below its classification, branch by branch
                const bool entra = detalhe ? (t.estab == 0 && d.estab != 0 && d.cc == t.cc && d.conta == t.conta)
                                           : (d.estab == t.estab && d.classif.startsWith(t.classif + '.'));
                if (entra)
                    for (size_t k = 0; k < 5; ++k)
                        soma[k] += d.v[k];
            }
            // A pair in a real branch is a source of the sums and has nothing below it to add up.
            if (detalhe && t.estab != 0)
                continue;
            EXPECT_EQ(soma, t.v) << modo << " " << t.cc.toStdString() << "|" << t.conta.toStdString() << " " << t.classif.toStdString();
            ++conferidos;
        }
        // Guards against a loop that compared nothing and would therefore pass.
        EXPECT_GT(conferidos, 20) << modo;
    }
}

TEST_F(SaldoGerencial, ProtocolosDosChamadores)
{
    // managerial closing: base date as both dates, per branch, then its filter
    {
        // These callers create an instance under a name of their own and end by destroying it
        // under the same class and name, so no smart pointer holds it here.
        auto* dm = dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDM(kClasse, nullptr, "Zeramento"));
        ASSERT_TRUE(dm);
        dm->LimparParamsINI();
        // The caller sets its parameters itself, so Definir and its defaults are not used. Unused
        // classifications are passed as a single space, and that must count as no filter.
        const Params p{{"pCodigoEmpresa", "1"}, {"pCodigoEstab", ""}, {"pCodigoCentroCusto", ""}, {"pClassifCentroCusto", " "},
                       {"pContaCtb", ""}, {"pClassifContaCtb", " "}, {"pDataInicial", "31/01/2026"}, {"pDataFinal", "31/01/2026"},
                       {"pCodigoMoeda", "0"}, {"pRelacionarEstab", "1"}, {"pTipoAgruparData", "0"}, {"pTipoMesclarPlano", "1"},
                       {"pConsiderarFiltroLctoCtb", "0"}, {"pListarContasMovimentoZero", "1"},
                       {"pListarSinteticasSemAnaliticas", "0"}};
        for (const auto& [alias, valor] : p)
            dm->npqPowerParam.Param(alias).SetValue(valor);
        dm->Executar();
        auto* ds = dm->FindComponent<TnClientDataSet>("nClientDataSet");
        ASSERT_TRUE(ds);
        // Branch 0 repeats the sum of the branches and the totals have one null code, so the
        // filter leaves the pairs of each branch that still have a balance to close.
        ds->SetFilter("CODIGOESTAB <> 0 and SALDOATUAL <> 0 and CODIGOCENTROCUSTO <> NULL and CONTACTB <> NULL");
        ds->SetFiltered(true);
        std::map<QString, QString> r;
        // The first digit of the classification is the group of the centre, 1 or 2. It is kept
        // with the balance because the sign depends on the group's nature.
        for (ds->First(); !ds->Eof(); ds->Next())
            r[Chave(*ds)] = ds->FieldByName("CLASSIFCONTA")->AsString().left(1) + " " + ds->FieldByName("SALDOATUAL")->AsDecimal().ToString(2);
        EXPECT_EQ(r, (std::map<QString, QString>{{"110|111|1|31/01", "1 330.00"}, {"121|111|1|31/01", "1 40.00"},
                                                 {"122|111|1|31/01", "1 200.00"}, {"110|31|1|31/01", "1 30.00"},
                                                 {"210|41|1|31/01", "2 50.00"}, {"110|111|2|31/01", "1 100.00"},
                                                 {"121|111|2|31/01", "1 100.00"}, {"121|41|2|31/01", "1 -80.00"},
                                                 {"210|41|2|31/01", "2 200.00"}}));
        Nutilform::DestruirDM(kClasse, "Zeramento");
    }
    // managerial query and budget generation: their filters and the language
    Exec("insert into CENTROCUSTOIDIOMA (CODIGOEMPRESA, CODIGOCENTROCUSTO, CODIGOIDIOMA, DESCRCENTROCUSTO) values (1, 121, 2, 'MAINTENANCE')");
    Exec("insert into PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) values (1, 111, 2, 'INVENTORY')");
    for (const char* idioma : {"", "2"}) {
        auto* dm = Nutilform::CriarDM<TnDMPowerParam>(kClasse, nullptr, "ConsultaSaldoGer");
        dm->LimparParamsINI();
        // The branch filter removes the amounts of branch 2, while the keys show branch 0 because
        // branches are not listed apart. For 121|111 that leaves 40 in January and 73.33 after the
        // 33.33 of February. The opening 80 of account 41 belongs to branch 2, hence the rows with
        // 0.00.
        Definir(*dm, {{"pCodigoEstab", "1"}, {"pCodigoCentroCusto", "121"}, {"pContaCtb", ""}, {"pCodigoMoeda", "0"},
                      {"pRelacionarEstab", "0"}, {"pTipoAgruparData", "2"}, {"pTipoMesclarPlano", "2"},
                      {"pConsiderarFiltroLctoCtb", "1"}, {"pListarContasMovimentoZero", "0"},
                      {"pListarSinteticasSemAnaliticas", "0"}, {"pTipoSaldoCtb", "0"}, {"pCodigoIdioma", idioma}});
        dm->Executar();
        auto* ds = dm->FindComponent<TnClientDataSet>("nClientDataSet");
        std::map<QString, QString> r;
        for (ds->First(); !ds->Eof(); ds->Next())
            if (!ds->FieldByName("CODIGOCENTROCUSTO")->IsNull() && !ds->FieldByName("CONTACTB")->IsNull())
                r[Chave(*ds)] = ds->FieldByName("DESCRCONTA")->AsString() + " " + ds->FieldByName("SALDOATUAL")->AsDecimal().ToString(2);
        // In merge mode 2 the rows under an account are described by their centre, so it is the
        // centre's translation that appears in them.
        const QString centro = QString(idioma).isEmpty() ? "MANUTENCAO" : "MAINTENANCE";
        EXPECT_EQ(r, (std::map<QString, QString>{{"121|111|0|01/01", centro + " 40.00"}, {"121|111|0|01/02", centro + " 73.33"},
                                                 {"121|31|0|01/01", centro + " 0.00"}, {"121|31|0|01/02", centro + " 25.00"},
                                                 {"121|41|0|01/01", centro + " 0.00"}, {"121|41|0|01/02", centro + " 0.00"}}))
            << idioma;
        // the account row carries the account's translated description
        ds->SetFilter("CODIGOCENTROCUSTO = NULL and CONTACTB = 111");
        ds->SetFiltered(true);
        ds->First();
        // An empty language falls back to the description in the chart itself.
        EXPECT_EQ(ds->FieldByName("DESCRCONTA")->AsString(), QString(idioma).isEmpty() ? QString("CONTA 111") : QString("INVENTORY"));
        // Destroyed inside the loop, so the second language starts with a new instance of the same
        // name.
        Nutilform::DestruirDM(kClasse, "ConsultaSaldoGer");
    }
    // trial balance with cost centres: the account rows and the cost-centre rows under them
    {
        auto dp = Processo();
        // The range of classifications takes in centres 121 and 122 but not 110, while the
        // engine's account rows are complete.
        Definir(*dp, {{"pTipoMesclarPlano", "2"}, {"pListarCentroSint", "1"}, {"pListaContaSemRateio", "1"},
                      {"pListarSinteticasSemAnaliticas", "0"}, {"pConsiderarFiltroLctoCtb", "1"}, {"pTipoAgruparData", "0"},
                      {"pRelacionarEstab", "0"}, {"pFiltroOrigemLcto", "XX"}, {"pCodigoIdioma", ""}, {"pCodigoMoeda", "0"},
                      {"pCodigoEstab", ""}, {"pClassifContaCtb", "1"}, {"pClassifCentroCusto", "1.02.001..1.02.999"}});
        dp->Executar();
        TnClientDataSet& ds = *dp->nClientDataSet;
        // Collected in a list and not in a map, because the order of the rows is part of what the
        // caller needs. The expected balances add up: 111 has 880 less the filtered 10, which is
        // 870, and with the -150.10 of account 112 the titles above them show 719.90.
        QStringList ordem;
        for (ds.First(); !ds.Eof(); ds.Next())
            ordem << Chave(ds).section('|', 0, 1) + " " + ds.FieldByName("LINHAEMBRANCO")->AsString() + " "
                         + ds.FieldByName("SALDOATUAL")->AsDecimal().ToString(2);
        // indexed by account; the engine's rows first within each account
        // the origin filter takes the XX entry of the period out (10.00 on centre 1.02.002)
        EXPECT_EQ(ordem, QStringList({"|1 1 719.90", "|11 1 719.90", "|111 1 870.00", "121|111 2 173.33", "122|111 2 233.34",
                                      "|112 2 -150.10"}));
    }
}

TEST_F(SaldoGerencial, ParametrosRecusadosEResultadoVazio)
{
    const struct { const char* nome; Params params; } vazios[] = {
        {"sem empresa", {{"pCodigoEmpresa", ""}}},
        {"empresa zero", {{"pCodigoEmpresa", "0"}}},
        {"sem data inicial", {{"pDataInicial", ""}}},
        {"sem data final", {{"pDataFinal", ""}}},
    };
    // A required value left empty, or a company of zero, is not an error: the run ends without an
    // exception, gives no rows and still sets both warning parameters to 0.
    for (const auto& c : vazios) {
        auto dp = Processo();
        Definir(*dp, c.params);
        EXPECT_NO_THROW(dp->Executar()) << c.nome;
        EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0) << c.nome;
        EXPECT_EQ(dp->npqPowerParam.Param("pUsouValorCotacaoInvalida").GetAsString(), QString("0")) << c.nome;
        EXPECT_EQ(dp->npqPowerParam.Param("pImplSaldoMoedaInvalida").GetAsString(), QString("0")) << c.nome;
    }
    auto dp = Processo();
    Definir(*dp, {{"pTipoMesclarPlano", "3"}});
    try {
        dp->Executar();
        // Without this line the test would pass even if mode 3 ran without raising an exception.
        ADD_FAILURE() << "modo 3 aceito";
    } catch (const EnParam& e) {
        EXPECT_EQ(e.Parametro(), QString("pTipoMesclarPlano"));
    }
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
}

TEST_F(SaldoGerencial, SegundaExecucaoCancelamentoEConfiguracaoAusente)
{
    // a second run on the same instance holds only its own rows
    auto dp = Processo();
    Definir(*dp, {{"pCodigoCentroCusto", "110"}});
    dp->Executar();
    // The first run for centre 110 gives more than the two rows of the second, so rows left over
    // from it would be noticed.
    const int primeira = dp->nClientDataSet->RecordCount();
    Definir(*dp, {{"pCodigoCentroCusto", "210"}});
    dp->Executar();
    EXPECT_EQ(Ler(*dp->nClientDataSet).keys(), QStringList({"210|41|0|" + F, "210||0|" + F}));
    EXPECT_GT(primeira, 2);

    // cancelled by the report at the first checkpoint: empty and marked as partial
    TnrwReport report;
    // Cancelled before the run begins, so the first time the process asks the report it already
    // has to stop.
    report.Cancelar();
    Nutilobjeto::TnHandle<TnrwReport> handle(&report);
    // The report travels as text in a parameter. The report and its handle are local objects that
    // outlive Executar, which the process needs to reach them.
    Definir(*dp, {{"pReferReport", handle.Texto()}});
    dp->Executar();
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
    EXPECT_TRUE(dp->ExecucaoCancelada());
    const auto* info = Nutilform::FindClassInfo(kClasse);
    // A caller that knows only the class name reads the flag through the registered property, so
    // this path is tested beside the method.
    ASSERT_TRUE(info && info->Propriedade("ExecucaoCancelada"));
    EXPECT_TRUE(info->Propriedade("ExecucaoCancelada")->ler(*dp).toBool());
    Definir(*dp, {{"pReferReport", ""}});
    dp->Executar();
    // The flag describes the last run only, and a complete run clears it.
    EXPECT_FALSE(dp->ExecucaoCancelada());

    // without CFGCENTROCUSTO merge mode 1 stops at the previous balances, nothing half-published
    Exec("delete from CFGCENTROCUSTO");
    QString erro = ProdutoTeste::ErroDe([&] { dp->Executar(); });
    EXPECT_TRUE(erro.contains("configuração dos centros de custo")) << erro.toStdString();
    // The run before this one succeeded and left rows, so a count of 0 means that a failing run
    // does not keep the old result.
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
    // merge mode 2 reads the chart's configuration instead
    Definir(*dp, {{"pTipoMesclarPlano", "2"}});
    EXPECT_NO_THROW(dp->Executar());
    EXPECT_GT(dp->nClientDataSet->RecordCount(), 0);
}

TEST_F(SaldoGerencial, RegistradoPelaBiblioteca)
{
    EXPECT_TRUE(Nutilform::ClasseRegistrada(kClasse));
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(kClasse));
    // The object created by name must be the concrete process and not just some data module.
    ASSERT_TRUE(dynamic_cast<TVornDPGerarSaldoGerIndividual*>(dm.get()));
    TnActionList lista;
    dm->GerarPrincAction(lista, {});
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0]->Name, QString("actTVornDPGerarSaldoGerIndividual"));
    EXPECT_EQ(lista[0]->Caption, QString("Gerar Saldos Gerenciais - Individual"));
    EXPECT_FALSE(lista[0]->ControlaDireito);
    // The module is destroyed before the library that registers its class is finalised, the order
    // the desktop fixtures follow in TearDown too.
    dm.reset();
    BibliotecaVornCoreChart().Finalizar();
    EXPECT_FALSE(Nutilform::ClasseRegistrada(kClasse));
    // Started again because the fixture's own cleanup and later tests may count on the library
    // being registered.
    BibliotecaVornCoreChart().Iniciar();
}

} // namespace
