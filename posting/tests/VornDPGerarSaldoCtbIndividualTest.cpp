// Balance engine over a small company: empty and refused runs, zero rows, branches, monthly
// grouping, natures, previous balance options, account filters, synthetic totals, calculated
// accounts, another currency, and a randomized check against balances computed from the entries.
#include "BancoProdutoTeste.h"

#include "VornDPGerarSaldoCtbIndividual_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"

#include <QMap>
#include <map>
#include <random>

namespace {

// Name under which the engine is found in the class registry; the tests create and destroy it
// through this name.
const QString kClasse = QStringLiteral("TVornDPGerarSaldoCtbIndividual");

// "account|branch|dd/MM" -> "previous debit credit movement current [SEMSALDOMOV SINTFILIAL]"
using Linhas = QMap<QString, QString>;
using Params = std::vector<std::pair<const char*, QString>>;

// The year is left out of the key, so rows compared in one map must lie within a single year or
// two dates would share a key.
QString Chave(qint64 conta, int estab, const QDate& d)
{
    return QStringLiteral("%1|%2|%3").arg(conta).arg(estab).arg(d.toString(QStringLiteral("dd/MM")));
}

// Turns the result into a map, so comparisons do not depend on row order and also catch missing or
// extra rows. Amounts are written with two decimals; comIndicadores appends the SEMSALDOMOV and
// SINTFILIAL flags to the text.
Linhas Ler(TnClientDataSet& ds, bool comIndicadores = false)
{
    Linhas r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (const char* campo : {"SALDOANTERIOR", "DEBITO", "CREDITO", "MOVIMENTO", "SALDOATUAL"})
            v << ds.FieldByName(QLatin1String(campo))->AsDecimal().ToString(2);
        if (comIndicadores)
            v << ds.FieldByName(QStringLiteral("SEMSALDOMOV"))->AsString() << ds.FieldByName(QStringLiteral("SINTFILIAL"))->AsString();
        // The account number is read as a floating-point value and cast back, which is exact for
        // whole numbers up to 2^53.
        r.insert(Chave(qint64(ds.FieldByName(QStringLiteral("CONTACTB"))->AsFloat()),
                       ds.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(), ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate()),
                 v.join(u' '));
    }
    return r;
}

// A zero in deb or cred means that the entry has no such side; Lancar stores it as NULL.
struct Lcto { const char* tipo; QDate data; int estab; qint64 deb, cred; const char* valor; };

// Fixture with company 1, a small chart of accounts and eight entries whose totals are worked out
// by hand in the tests. Rodar is the usual way in: new engine, default parameters, overrides, run,
// rows as text. Conferir does the same for random entries and works out the expected balances
// itself.
class MotorSaldo : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        // 1 / 1.1 / 1.1.01..03 ; 1.2 / 1.2.1 (synthetic only) ; 2 / 2.1, 2.2 ; 3 / 3.1, 3.8 and 3.9 calculated
        struct Conta { qint64 conta; int tipo; const char* classif; int calc; };
        // tipo 1 is a synthetic account that totals those below it, tipo 2 an analytic one that
        // takes entries; calc 2 marks the calculated accounts. The account number differs from its
        // classification (111 is 1.1.01), and filters can use either. The 14 accounts are the 14
        // rows of an unfiltered run.
        const Conta contas[] = {{1, 1, "1", 1},      {11, 1, "1.1", 1},  {111, 2, "1.1.01", 1}, {112, 2, "1.1.02", 1},
                                {113, 2, "1.1.03", 1}, {12, 1, "1.2", 1}, {121, 1, "1.2.1", 1},  {2, 1, "2", 1},
                                {21, 2, "2.1", 1},   {22, 2, "2.2", 1},  {3, 1, "3", 1},        {31, 2, "3.1", 1},
                                {38, 2, "3.8", 2},   {39, 2, "3.9", 2}};
        for (const Conta& c : contas)
            Con().ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, "
                                               "DESCRCONTA, TIPOCONTACALC) VALUES (1, :c, :t, :cl, :d, :calc)"),
                                {{"c", c.conta}, {"t", c.tipo}, {"cl", QLatin1String(c.classif)},
                                 {"d", QStringLiteral("CONTA %1").arg(c.conta)}, {"calc", c.calc}});
        // 39 = 111 - 21 ; 38 = 39 + 112 (built on a calculated account with a higher number)
        Con().ExecuteDirect(QStringLiteral("INSERT INTO CALCPLANOESPEC (CODIGOEMPRESA, CONTACTB, CONTACTBCALC, OPERACAO) "
                                           "VALUES (1, 39, 111, 1), (1, 39, 21, 2), (1, 38, 39, 1), (1, 38, 112, 1)"));
        // Over the first quarter account 111 starts from the 1000 of December, gets debits of 100
        // + 200 = 300 and credits of 30 + 70 = 100, and ends at 1200. The LF entry of 999 shows up
        // in the fiscal balance alone. Order matters: Lancar numbers the entries from 1, and the
        // functional currency test updates entries 3 and 5 by key.
        const Lcto lctos[] = {
            {"LN", QDate(2025, 12, 20), 1, 111, 21, "1000"}, {"LN", QDate(2026, 1, 10), 1, 111, 21, "100"},
            {"LN", QDate(2026, 1, 20), 2, 112, 22, "50"},    {"LN", QDate(2026, 2, 5), 1, 21, 111, "30"},
            {"LN", QDate(2026, 2, 14), 2, 111, 21, "200"},   {"LN", QDate(2026, 3, 3), 1, 112, 111, "70"},
            {"LN", QDate(2026, 3, 25), 2, 31, 22, "10.05"},  {"LF", QDate(2026, 1, 15), 1, 111, 21, "999"},
        };
        for (const Lcto& l : lctos)
            Lancar(l);
    }

    // Keys come from the m_chave counter, so they follow the order of the calls.
    void Lancar(const Lcto& l)
    {
        Con().ExecuteDirect(
            QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                           "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "VALUES (1, :k, :b, :d, :t, :deb, :cred, :v, :dh, 2, 'AA')"),
            {{"k", ++m_chave}, {"b", l.estab}, {"d", l.data}, {"t", QLatin1String(l.tipo)},
             {"deb", l.deb ? QVariant(l.deb) : QVariant()}, {"cred", l.cred ? QVariant(l.cred) : QVariant()},
             {"v", Decimal::FromText(QString::fromLatin1(l.valor))}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    }

    // Creates the engine by name, sets the parameters and runs it.
    std::unique_ptr<TVornDPGerarSaldoCtbIndividual> Motor()
    {
        std::unique_ptr<TVornDPGerarSaldoCtbIndividual> dp(
            Nutilform::CriarDMNovo<TVornDPGerarSaldoCtbIndividual>(kClasse));
        EXPECT_TRUE(dp);
        // Puts the parameters at their defaults before a test sets its own; synthetic totals, for
        // instance, are on by default.
        dp->LimparParamsINI();
        return dp;
    }
    // Writes company 1 and the first quarter of 2026, then the caller's pairs, so a pair for the
    // same parameter wins. Parameters not named here keep their value, which matters when one
    // engine is run again without LimparParamsINI.
    static void Definir(TVornDPGerarSaldoCtbIndividual& dp, const Params& params)
    {
        dp.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        dp.npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
        dp.npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 3, 31));
        for (const auto& [alias, valor] : params)
            dp.npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    }
    // A new engine per call keeps one run's parameters out of the next. The rows are copied to
    // text before the engine is destroyed on return.
    Linhas Rodar(const Params& params, bool comIndicadores = false)
    {
        auto dp = Motor();
        Definir(*dp, params);
        dp->Executar();
        return Ler(*dp->nClientDataSet, comIndicadores);
    }

    // A live entry of the randomized tests, and one run over them.
    struct Vivo { qint64 chave; QDate data; int estab; QString tipo; qint64 deb, cred; Decimal valor; };
    // tipoSaldo 0 is the corporate balance and 1 the fiscal one. agrupar is 0 for one row over the
    // period, 1 for daily rows and 2 for monthly rows. dias turns on an entry filter that hides
    // nothing but changes how the period is read.
    struct Rodada { QDate inicio, fim; int tipoSaldo; bool porFilial; int agrupar; bool dias; };

    // Unlike Lancar, this takes the key from the caller, who needs it to edit or delete the same
    // entry later.
    void Inserir(const Vivo& l)
    {
        Con().ExecuteDirect(
            QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                           "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "VALUES (1, :k, :b, :d, :t, :deb, :cred, :v, :dh, 2, 'AA')"),
            {{"k", l.chave}, {"b", l.estab}, {"d", l.data}, {"t", l.tipo}, {"deb", l.deb ? QVariant(l.deb) : QVariant()},
             {"cred", l.cred ? QVariant(l.cred) : QVariant()}, {"v", l.valor}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    }

    // Runs the engine over `rd` and compares each analytic row with the balances computed here from
    // the entries (`onde` names the entries in a failure).
    void Conferir(const std::map<qint64, Vivo>& vivos, const Rodada& rd, const std::string& onde = {})
    {
        // Group 2 has credit nature and the other groups used here debit nature, the default the
        // engine applies when the company has recorded none.
        auto natureza = [](qint64 conta) { return QString::number(conta).startsWith(u'2') ? -1 : 1; };
        // Gives the date the engine puts on a row: the day itself, the first of the month, or the
        // end of the period. With monthly grouping from 17/01 the January row is dated 01/01,
        // before the period starts.
        auto grupo = [&](const QDate& d) {
            return rd.agrupar == 1 ? d : rd.agrupar == 2 ? QDate(d.year(), d.month(), 1) : rd.fim;
        };
        // expected: (account, branch, group) -> previous-of-period debit/credit and movement
        std::map<std::tuple<qint64, int, QDate>, std::pair<Decimal, Decimal>> mov;
        // Balance before the period, already signed by the nature of the account, while mov keeps
        // raw debits and credits for the two columns.
        std::map<std::pair<qint64, int>, Decimal> anterior;
        for (const auto& [k, l] : vivos) {
            // LN entries count in both balances; the corporate one leaves out LF and the fiscal
            // one leaves out LS.
            if (l.tipo == (rd.tipoSaldo == 0 ? QLatin1String("LF") : QLatin1String("LS")))
                continue;
            for (int lado = 0; lado < 2; ++lado) {
                const qint64 c = lado == 0 ? l.deb : l.cred;
                if (!c)
                    continue;
                // A positive balance means the account stands on its natural side: a debit on 111
                // gives 1 x 1 = 1, and a credit on 21 gives -1 x -1 = 1.
                const int sinal = (lado == 0 ? 1 : -1) * natureza(c);
                // Branch 0 is the row of all branches and receives each entry; the entry's own
                // branch is added when the run is split by branch. The -1 marks a run that is not.
                for (int estab : {0, rd.porFilial ? l.estab : -1}) {
                    if (estab < 0)
                        continue;
                    // An entry before the start goes into the previous balance, one within the
                    // period into its group, and one after the end into neither.
                    if (l.data < rd.inicio)
                        anterior[{c, estab}] += l.valor * Decimal(sinal);
                    else if (l.data <= rd.fim) {
                        auto& m = mov[{c, estab, grupo(l.data)}];
                        (lado == 0 ? m.first : m.second) += l.valor;
                    }
                }
            }
        }
        auto dp = Motor();
        // The filter names origin QQ while the entries carry AA, so it excludes nothing and the
        // expected balances stay the same with or without dias.
        Definir(*dp, {{"pTipoSaldoCtb", QString::number(rd.tipoSaldo)}, {"pRelacionarEstab", rd.porFilial ? "1" : "0"},
                      {"pTipoAgruparData", QString::number(rd.agrupar)}, {"pTotalizarSintetica", "0"},
                      {"pConsiderarFiltroLctoCtb", rd.dias ? "1" : "0"}, {"pFiltroOrigemLcto", rd.dias ? "QQ" : ""}});
        // Set after Definir, which has just written the dates of the first quarter.
        dp->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(rd.inicio);
        dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(rd.fim);
        dp->Executar();
        TnClientDataSet& r = *dp->nClientDataSet;
        int diferencas = 0;
        // Relies on the rows of one account and branch arriving in date order; different accounts
        // and branches may be interleaved.
        std::map<std::pair<qint64, int>, Decimal> saldo;   // running current balance per account and branch
        for (r.First(); !r.Eof(); r.Next()) {
            const qint64 c = qint64(r.FieldByName(QStringLiteral("CONTACTB"))->AsFloat());
            // Calculated accounts have no entries of their own, so the balances worked out above
            // do not cover them.
            if (c == 38 || c == 39)
                continue;
            const int estab = r.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger();
            const QDate d = r.FieldByName(QStringLiteral("DATASALDO"))->AsDate();
            const auto chave = std::pair(c, estab);
            // The first row seen for an account and branch opens with the balance before the
            // period; later rows open with the one carried from the row before.
            if (!saldo.count(chave))
                saldo[chave] = anterior[chave];
            // Indexing creates a zero pair for a group without entries, which is just what a row
            // without movement should show.
            const auto m = mov[{c, estab, d}];
            const Decimal movimento = (m.first - m.second) * Decimal(natureza(c));
            const QString obtido = QStringList{r.FieldByName(QStringLiteral("SALDOANTERIOR"))->AsDecimal().ToString(2),
                                               r.FieldByName(QStringLiteral("DEBITO"))->AsDecimal().ToString(2),
                                               r.FieldByName(QStringLiteral("CREDITO"))->AsDecimal().ToString(2),
                                               r.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal().ToString(2)}
                                       .join(u' ');
            const QString esperado = QStringList{saldo[chave].ToString(2), m.first.ToString(2), m.second.ToString(2),
                                                 (saldo[chave] + movimento).ToString(2)}
                                         .join(u' ');
            // Differences are all counted, but the first five are printed, so an error that runs
            // through many rows does not flood the log.
            if (obtido != esperado && ++diferencas <= 5)
                ADD_FAILURE() << Chave(c, estab, d).toStdString() << " obtido " << obtido.toStdString() << " esperado "
                              << esperado.toStdString();
            // Carries the expected movement, not the engine's, so the expected values do not drift
            // along with a wrong row.
            saldo[chave] += movimento;
        }
        EXPECT_EQ(diferencas, 0) << rd.inicio.toString(Qt::ISODate).toStdString() << " a "
                                 << rd.fim.toString(Qt::ISODate).toStdString() << (rd.dias ? " por dia" : "") << onde;
        // An empty result would pass the loop without a single comparison.
        EXPECT_GT(r.RecordCount(), 0);
    }

    qint64 m_chave = 0;
};

// End of the default period, and so the date on the rows of a run without grouping.
const QDate kFim(2026, 3, 31);

TEST_F(MotorSaldo, RegistradoPeloNomeEReaproveitado)
{
    EXPECT_TRUE(Nutilform::ClasseRegistrada(kClasse));
    // Created under an instance name and held by a plain pointer; DestruirDM at the end of the
    // test releases it by the same class and name.
    auto* dm = dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDM(kClasse, nullptr, QStringLiteral("Teste")));
    ASSERT_TRUE(dm);
    auto* dp = dynamic_cast<TVornDPGerarSaldoCtbIndividual*>(dm);
    ASSERT_TRUE(dp);
    // The second run on the same object must give the same figures, which fails if rows or sums of
    // the first run are kept.
    for (int vez = 0; vez < 2; ++vez) {
        dm->LimparParamsINI();
        Definir(*dp, {{"pContaCtb", "111"}});
        dm->Executar();
        auto* ds = dm->FindComponent<TnClientDataSet>(QStringLiteral("nClientDataSet"));
        ASSERT_TRUE(ds);
        EXPECT_EQ(Ler(*ds), (Linhas{{Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 1200.00"}})) << vez;
        EXPECT_TRUE(dp->ExisteMovimento());
    }
    // reset values
    dm->npqPowerParam.Param(QStringLiteral("pTotalizarSintetica")).SetValue(QStringLiteral("0"));
    dm->npqPowerParam.Param(QStringLiteral("pConsiderarFiltroLctoCtb")).SetValue(QStringLiteral("1"));
    // The reset must restore defaults and not just blank the values: one of the two parameters
    // goes back to 1, the other to 0, and the company becomes empty.
    dm->LimparParamsINI();
    EXPECT_EQ(dm->npqPowerParam.Param(QStringLiteral("pTotalizarSintetica")).GetAsString(), QStringLiteral("1"));
    EXPECT_EQ(dm->npqPowerParam.Param(QStringLiteral("pConsiderarFiltroLctoCtb")).GetAsString(), QStringLiteral("0"));
    EXPECT_TRUE(dm->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).IsEmpty());
    Nutilform::DestruirDM(kClasse, QStringLiteral("Teste"));
}

TEST_F(MotorSaldo, ParametrosAusentesDaoResultadoVazioSemErro)
{
    // Each case overwrites one of the valid values written by Definir. In "datas invertidas" the
    // start, 01/04, is after the end, 31/03.
    const struct { const char* nome; Params params; } casos[] = {
        {"sem empresa", {{"pCodigoEmpresa", ""}}},
        {"empresa não numérica", {{"pCodigoEmpresa", "x"}}},
        {"sem data inicial", {{"pDataInicial", ""}}},
        {"sem data final", {{"pDataFinal", ""}}},
        {"datas invertidas", {{"pDataInicial", "01/04/2026"}}},
    };
    for (const auto& c : casos) {
        auto dp = Motor();
        Definir(*dp, c.params);
        // A report with incomplete parameters is meant to come out empty: no exception, no rows
        // and no movement reported.
        EXPECT_NO_THROW(dp->Executar()) << c.nome;
        EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0) << c.nome;
        EXPECT_FALSE(dp->ExisteMovimento()) << c.nome;
    }
}

TEST_F(MotorSaldo, PeriodoAtravessandoAdocaoIFRS)
{
    Con().ExecuteDirect(QStringLiteral("INSERT INTO OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) VALUES (1, :d)"), {{"d", QDate(2026, 3, 10)}});
    // The IFRS option is held in shared state, so a row inserted directly in the table is not seen
    // until the key is cleared.
    ControleOpcaoIFRS().LimparChave();
    // The adoption date is 10/03. A period is refused when it has days both before that date and
    // from it on: 01/03 to 31/03 is refused, while starting on 10/03 or ending on 09/03 is
    // accepted. pValidarPeriodoIFRS 0 lets the first period through.
    const struct { const char* inicio; const char* fim; bool recusa; const char* validar; } casos[] = {
        {"01/03/2026", "31/03/2026", true, "1"},  {"10/03/2026", "31/03/2026", false, "1"},
        {"01/03/2026", "09/03/2026", false, "1"}, {"01/03/2026", "31/03/2026", false, "0"},
    };
    for (const auto& c : casos) {
        auto dp = Motor();
        Definir(*dp, {{"pDataInicial", c.inicio}, {"pDataFinal", c.fim}, {"pValidarPeriodoIFRS", c.validar}});
        if (c.recusa) {
            try {
                dp->Executar();
                ADD_FAILURE() << c.inicio << " deveria ser recusado";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Períodos Inválidos: Não é possível calcular o saldo pois a adoção do "
                                                      "IFRS(10/03/2026) foi feita entre os períodos Inicial e Final informados."));
            }
            // The refusal must come before rows are produced, so that a caller who handles the
            // exception is not left with partial balances.
            EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
            // the same refusal through the parallel runner
            dp->ExecutarParalelo();
            // The parallel runner does not throw: the run is marked finished and the message is
            // left in ErroExecucaoParalela, which callers have to read.
            EXPECT_TRUE(dp->FinalizouParalelo);
            EXPECT_TRUE(dp->ErroExecucaoParalela.startsWith(QStringLiteral("Períodos Inválidos")));
        } else {
            EXPECT_NO_THROW(dp->Executar()) << c.inicio << " " << c.fim;
            EXPECT_GT(dp->nClientDataSet->RecordCount(), 0);
            dp->ExecutarParalelo();
            EXPECT_TRUE(dp->FinalizouParalelo);
            // The same engine reports no error text after a good run, so an empty string is how a
            // caller recognises success.
            EXPECT_TRUE(dp->ErroExecucaoParalela.isEmpty());
        }
    }
}

// The whole first quarter, no grouping: every account of the chart, synthetic totals and the
// calculated accounts in dependency order.
TEST_F(MotorSaldo, TrimestreComSinteticasECalculadas)
{
    const Linhas r = Rodar({});
    // Account 1 adds its analytic accounts: debits 300 + 120 = 420. Account 39 is 111 less 21
    // column by column: debit 300 - 30 = 270, credit 100 - 300 = -200, movement 200 - 270 = -70.
    // The movement is combined from the movements and is not debit less credit, which would be
    // 470. Account 38 is 39 plus 112, 270 + 120 = 390 and -70 + 120 = 50, so 39 must be ready
    // before it despite its higher number.
    const Linhas esperado{
        {Chave(1, 0, kFim), "1000.00 420.00 100.00 320.00 1320.00"},
        {Chave(11, 0, kFim), "1000.00 420.00 100.00 320.00 1320.00"},
        {Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 1200.00"},
        {Chave(112, 0, kFim), "0.00 120.00 0.00 120.00 120.00"},
        {Chave(113, 0, kFim), "0.00 0.00 0.00 0.00 0.00"},
        {Chave(12, 0, kFim), "0.00 0.00 0.00 0.00 0.00"},
        {Chave(121, 0, kFim), "0.00 0.00 0.00 0.00 0.00"},
        {Chave(2, 0, kFim), "1000.00 30.00 360.05 330.05 1330.05"},
        {Chave(21, 0, kFim), "1000.00 30.00 300.00 270.00 1270.00"},
        {Chave(22, 0, kFim), "0.00 0.00 60.05 60.05 60.05"},
        {Chave(3, 0, kFim), "0.00 10.05 0.00 10.05 10.05"},
        {Chave(31, 0, kFim), "0.00 10.05 0.00 10.05 10.05"},
        {Chave(38, 0, kFim), "0.00 390.00 -200.00 50.00 50.00"},
        {Chave(39, 0, kFim), "0.00 270.00 -200.00 -70.00 -70.00"},
    };
    EXPECT_EQ(r, esperado);
    // fiscal balance: LN and LF
    EXPECT_EQ(Rodar({{"pTipoSaldoCtb", "1"}, {"pContaCtb", "111"}}),
              (Linhas{{Chave(111, 0, kFim), "1000.00 1299.00 100.00 1199.00 2199.00"}}));
}

// One entry type alone (hidden pTipoLancamento): LN + LS is the corporate balance, LN + LF the
// fiscal one, column by column, whatever pTipoSaldoCtb says.
TEST_F(MotorSaldo, UmTipoDeLancamentoSo)
{
    // Flattens the single row of account 111 into its five amounts, in the order previous, debit,
    // credit, movement, current.
    const auto valores = [&](const Params& params) {
        Params p = params;
        p.push_back({"pContaCtb", "111"});
        std::vector<Decimal> v;
        for (const QString& linha : Rodar(p))
            for (const QString& n : linha.split(' '))
                v.push_back(Decimal::FromText(n));
        return v;
    };
    const auto somar = [](std::vector<Decimal> a, const std::vector<Decimal>& b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            a[i] += b[i];
        return a;
    };
    // pTipoSaldoCtb is set to fiscal on purpose: with one entry type chosen it must have no
    // effect, so the result stays at LN alone.
    const auto ln = valores({{"pTipoLancamento", "LN"}, {"pTipoSaldoCtb", "1"}});
    const auto ls = valores({{"pTipoLancamento", "LS"}});
    const auto lf = valores({{"pTipoLancamento", "LF"}});
    // Guards the sums below: somar stops at the shorter list, and two empty results would compare
    // equal.
    ASSERT_EQ(ln.size(), 5u);
    EXPECT_EQ(somar(ln, ls), valores({{"pTipoSaldoCtb", "0"}}));
    // In numbers, 1000 300 100 200 1200 plus 0 999 0 999 999 gives 1000 1299 100 1199 2199.
    EXPECT_EQ(somar(ln, lf), valores({{"pTipoSaldoCtb", "1"}}));
    // The LF entry of 999 makes the two differ, which shows that the choice of one type was not
    // ignored.
    EXPECT_NE(ln, valores({{"pTipoSaldoCtb", "1"}}));
}

TEST_F(MotorSaldo, OpcoesDoResultado)
{
    // Ignoring the previous balance still shows 1000.00 in its column but leaves it out of the
    // current one, 200.00. A quota of 50 % halves previous and movement but not debit and credit:
    // 60.05 / 2 = 30.025 is shown as 30.03. The origin filter removes the AA entries of the
    // period, yet the previous balance keeps its 1000.00.
    const struct { const char* nome; Params params; Linhas esperado; } casos[] = {
        {"sem sintéticas nem calculadas", {{"pTotalizarSintetica", "0"}, {"pContaCtb", "3"}},
         {{Chave(31, 0, kFim), "0.00 10.05 0.00 10.05 10.05"}, {Chave(38, 0, kFim), "0.00 0.00 0.00 0.00 0.00"},
          {Chave(39, 0, kFim), "0.00 0.00 0.00 0.00 0.00"}}},
        {"ignorar saldo anterior", {{"pIgnorarSaldoAnt", "1"}, {"pContaCtb", "111;21"}},
         {{Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 200.00"}, {Chave(21, 0, kFim), "1000.00 30.00 300.00 270.00 270.00"}}},
        {"percentual de cotas 50", {{"pPercentualCotas", "50"}, {"pContaCtb", "111;22;31"}},
         {{Chave(111, 0, kFim), "500.00 300.00 100.00 100.00 600.00"}, {Chave(22, 0, kFim), "0.00 0.00 60.05 30.03 30.03"},
          {Chave(31, 0, kFim), "0.00 10.05 0.00 5.03 5.03"}}},
        {"filial 2", {{"pCodigoEstab", "2"}, {"pContaCtb", "111;112"}},
         {{Chave(111, 0, kFim), "0.00 200.00 0.00 200.00 200.00"}, {Chave(112, 0, kFim), "0.00 50.00 0.00 50.00 50.00"}}},
        {"origem AA fora do período", {{"pFiltroOrigemLcto", "AA"}, {"pConsiderarFiltroLctoCtb", "1"}, {"pContaCtb", "111"}},
         {{Chave(111, 0, kFim), "1000.00 0.00 0.00 0.00 1000.00"}}},
        {"sintéticas sem analíticas removidas", {{"pListarSinteticasSemAnaliticas", "0"}, {"pContaCtb", "1"}},
         {{Chave(1, 0, kFim), "1000.00 420.00 100.00 320.00 1320.00"}, {Chave(11, 0, kFim), "1000.00 420.00 100.00 320.00 1320.00"},
          {Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 1200.00"}, {Chave(112, 0, kFim), "0.00 120.00 0.00 120.00 120.00"},
          {Chave(113, 0, kFim), "0.00 0.00 0.00 0.00 0.00"}}},
    };
    // Comparing whole maps also checks which rows are absent: synthetic account 3 without totals,
    // and 12 and 121 when synthetics without analytic accounts are dropped. Account 113 stays with
    // zeros because it is analytic, and 38 and 39 stay at zero when totals are off.
    for (const auto& c : casos)
        EXPECT_EQ(Rodar(c.params), c.esperado) << c.nome;
}

TEST_F(MotorSaldo, NaturezaDoGrupoDecideOSinal)
{
    // group 1 debit, group 2 credit by default; then group 2 recorded as debit
    EXPECT_EQ(Rodar({{"pContaCtb", "111;21"}, {"pDataInicial", "01/02/2026"}, {"pDataFinal", "28/02/2026"}}),
              (Linhas{{Chave(111, 0, QDate(2026, 2, 28)), "1100.00 200.00 30.00 170.00 1270.00"},
                      {Chave(21, 0, QDate(2026, 2, 28)), "1100.00 30.00 200.00 170.00 1270.00"}}));
    // Swaps both groups: 1 becomes credit and 2 debit.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2) VALUES (1, -1, 1)"));
    // The natures are held by a shared object, which would go on answering with the old ones.
    PlanoEspecifico().LimparCfg();
    // Debit and credit columns do not change, since they are raw sums. Previous, movement and
    // current turn round: for 111, 200 - 30 = 170 becomes -170.00 and 1270.00 becomes -1270.00.
    EXPECT_EQ(Rodar({{"pContaCtb", "111;21"}, {"pDataInicial", "01/02/2026"}, {"pDataFinal", "28/02/2026"}}),
              (Linhas{{Chave(111, 0, QDate(2026, 2, 28)), "-1100.00 200.00 30.00 -170.00 -1270.00"},
                      {Chave(21, 0, QDate(2026, 2, 28)), "-1100.00 30.00 200.00 -170.00 -1270.00"}}));
}

TEST_F(MotorSaldo, LinhasSemMovimento)
{
    const Params filtro{{"pContaCtb", "111;113;22"}};
    Params semZero = filtro;
    // With this at 0 the engine does not drop the empty row. It keeps it and sets SEMSALDOMOV, as
    // the next two comparisons show for account 113.
    semZero.push_back({"pListarContasMovimentoZero", "0"});
    EXPECT_EQ(Rodar(filtro, true), (Linhas{{Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 1200.00 0 0"},
                                           {Chave(113, 0, kFim), "0.00 0.00 0.00 0.00 0.00 0 0"},
                                           {Chave(22, 0, kFim), "0.00 0.00 60.05 60.05 60.05 0 0"}}));
    EXPECT_EQ(Rodar(semZero, true), (Linhas{{Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 1200.00 0 0"},
                                            {Chave(113, 0, kFim), "0.00 0.00 0.00 0.00 0.00 1 0"},
                                            {Chave(22, 0, kFim), "0.00 0.00 60.05 60.05 60.05 0 0"}}));
    // the caller's fields decide, through a handle or the typed setter
    QStringList campos{QStringLiteral("DEBITO")};
    // Parameters carry text, so the list travels as the text of a handle. The handle and the list
    // must both stay alive until the run has ended.
    Nutilobjeto::TnHandle<QStringList> handle(&campos);
    Params soDebito = semZero;
    soDebito.push_back({"pCamposAvaliaMovimentoZero", handle.Texto()});
    // Judged by debit alone, account 22 counts as empty in spite of its credit of 60.05, and its
    // flag becomes 1.
    const Linhas esperado{{Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 1200.00 0 0"},
                          {Chave(113, 0, kFim), "0.00 0.00 0.00 0.00 0.00 1 0"},
                          {Chave(22, 0, kFim), "0.00 0.00 60.05 60.05 60.05 1 0"}};
    EXPECT_EQ(Rodar(soDebito, true), esperado);
    EXPECT_EQ(campos, QStringList{QStringLiteral("DEBITO")}) << "a lista do chamador fica intacta";
    auto dp = Motor();
    Definir(*dp, semZero);
    // The typed setter must lead to the same result as the handle without any text parameter.
    dp->SetCamposAvaliaMovimentoZero({QStringLiteral("DEBITO")});
    dp->Executar();
    EXPECT_EQ(Ler(*dp->nClientDataSet, true), esperado);
    // a handle that is not a live object of that type is refused
    auto outro = Motor();
    Definir(*outro, {{"pCamposAvaliaMovimentoZero", "999999"}});
    // The number belongs to no registered handle. It must be refused with an exception rather than
    // used as an address.
    EXPECT_THROW(outro->Executar(), Exception);
}

TEST_F(MotorSaldo, PorFilialComLinhaDeTodasAsFiliais)
{
    const Params base{{"pRelacionarEstab", "1"}, {"pContaCtb", "111;112;31"}};
    Params semZero = base;
    semZero.push_back({"pListarContasMovimentoZero", "0"});
    const Linhas r = Rodar(semZero, true);
    // Branch 0 is the sum of the branches: 111 has debits 100 + 200 = 300. SINTFILIAL is 1 where
    // that row adds up two branches with values. Account 31 has values in branch 2 alone, so its
    // branch 0 row repeats that branch and is not marked, while the empty branch 1 row gets
    // SEMSALDOMOV.
    const Linhas esperado{
        {Chave(111, 0, kFim), "1000.00 300.00 100.00 200.00 1200.00 0 1"},
        {Chave(111, 1, kFim), "1000.00 100.00 100.00 0.00 1000.00 0 0"},
        {Chave(111, 2, kFim), "0.00 200.00 0.00 200.00 200.00 0 0"},
        {Chave(112, 0, kFim), "0.00 120.00 0.00 120.00 120.00 0 1"},
        {Chave(112, 1, kFim), "0.00 70.00 0.00 70.00 70.00 0 0"},
        {Chave(112, 2, kFim), "0.00 50.00 0.00 50.00 50.00 0 0"},
        {Chave(31, 0, kFim), "0.00 10.05 0.00 10.05 10.05 0 0"},
        {Chave(31, 1, kFim), "0.00 0.00 0.00 0.00 0.00 1 0"},
        {Chave(31, 2, kFim), "0.00 10.05 0.00 10.05 10.05 0 0"},
    };
    EXPECT_EQ(r, esperado);
    // listing zero rows: no SINTFILIAL
    for (auto [k, v] : Rodar(base, true).asKeyValueRange())
        EXPECT_TRUE(v.endsWith(QLatin1String(" 0 0"))) << k.toStdString();
    // calculated accounts per branch and on the all-branches row, monthly
    const Linhas calc = Rodar({{"pRelacionarEstab", "1"}, {"pTipoAgruparData", "2"}});
    // February, 39 = 111 - 21: branch 1 credit 30 on 111 and debit 30 on 21; branch 2 200 on both
    EXPECT_EQ(calc.value(Chave(39, 1, QDate(2026, 2, 1))), QStringLiteral("0.00 -30.00 30.00 0.00 0.00"));
    // Account 111 debits 200 and account 21 credits 200, so 39 shows 200 - 0 as debit and 0 - 200
    // as credit, and the movements 200 - 200 cancel.
    EXPECT_EQ(calc.value(Chave(39, 2, QDate(2026, 2, 1))), QStringLiteral("0.00 200.00 -200.00 0.00 0.00"));
    // The sum of both branches: -30 + 200 = 170 and 30 - 200 = -170.
    EXPECT_EQ(calc.value(Chave(39, 0, QDate(2026, 2, 1))), QStringLiteral("0.00 170.00 -170.00 0.00 0.00"));
    // 38 = 39 + 112 on the all-branches row of March: 39 credits 70 and 112 debits 70 on branch 1
    EXPECT_EQ(calc.value(Chave(38, 1, QDate(2026, 3, 1))), QStringLiteral("0.00 70.00 70.00 0.00 0.00"));
    // The 50.00 is the January entry of account 112 in branch 2, which is why branch 1 above opens
    // at zero and this row does not.
    EXPECT_EQ(calc.value(Chave(38, 0, QDate(2026, 3, 1))), QStringLiteral("50.00 70.00 70.00 0.00 50.00"));
}

TEST_F(MotorSaldo, AgrupamentoMensalEDiario)
{
    // The entry of 10/01 falls before the start, so the previous balance is 1000 + 100 = 1100.
    // January has no entries left but still gets its row, and each row opens with the current
    // balance of the one before: 1100, 1270, 1200. The credit of 03/03 is inside the period, which
    // ends on 20/03.
    const Linhas mensal = Rodar({{"pTipoAgruparData", "2"}, {"pDataInicial", "15/01/2026"}, {"pDataFinal", "20/03/2026"},
                                 {"pContaCtb", "111"}});
    EXPECT_EQ(mensal, (Linhas{{Chave(111, 0, QDate(2026, 1, 1)), "1100.00 0.00 0.00 0.00 1100.00"},
                              {Chave(111, 0, QDate(2026, 2, 1)), "1100.00 200.00 30.00 170.00 1270.00"},
                              {Chave(111, 0, QDate(2026, 3, 1)), "1270.00 0.00 70.00 -70.00 1200.00"}}));
    // One row for each of the five days, with or without entries. The 50.00 carried in comes from
    // 20/01, and the 70.00 of 03/03 takes it to 120.00 for the days that follow.
    const Linhas diario = Rodar({{"pTipoAgruparData", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "05/03/2026"},
                                 {"pContaCtb", "112"}});
    ASSERT_EQ(diario.size(), 5);
    EXPECT_EQ(diario.value(Chave(112, 0, QDate(2026, 3, 2))), QStringLiteral("50.00 0.00 0.00 0.00 50.00"));
    EXPECT_EQ(diario.value(Chave(112, 0, QDate(2026, 3, 3))), QStringLiteral("50.00 70.00 0.00 70.00 120.00"));
    EXPECT_EQ(diario.value(Chave(112, 0, QDate(2026, 3, 5))), QStringLiteral("120.00 0.00 0.00 0.00 120.00"));
    // calculated accounts have values on every day
    const Linhas calcDia = Rodar({{"pTipoAgruparData", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "04/03/2026"}});
    // Account 38 stands at 50.00 through 112 while 39 is at zero. On 03/03 the debit of 70 on 112
    // and the credit of 70 on 111 cancel in the movement, so the 50.00 remains.
    for (int dia = 1; dia <= 4; ++dia)
        EXPECT_FALSE(calcDia.value(Chave(38, 0, QDate(2026, 3, dia))).startsWith(QLatin1String("0.00 0.00 0.00 0.00 0.00")))
            << dia;
}

TEST_F(MotorSaldo, FiltroDeContasNasInstrucoes)
{
    // inclusao is the account list the engine hands on as text. A classification is translated to
    // its account, 2.1 to 21. Account 1 returns seven rows: itself, 11, 111, 112, 113, 12 and 121.
    // The last case leaves the list empty and still returns just its five accounts, so an empty
    // list does not mean an unfiltered result.
    const struct { const char* filtro; const char* classif; QString inclusao; int linhas; } casos[] = {
        {"111;112", "", QStringLiteral("111;112"), 2},
        {"1", "", QString(), 7},          // synthetic 1 brings its six subordinates
        {"", "2.1", QStringLiteral("21"), 1},
        {"111;112;113;21;22", "", QString(), 5},
    };
    for (const auto& c : casos) {
        auto dp = Motor();
        Definir(*dp, {{"pContaCtb", QLatin1String(c.filtro)}, {"pClassifConta", QLatin1String(c.classif)}});
        dp->Executar();
        EXPECT_EQ(dp->ParansSaldoCtb().ContaCtbInclusion, c.inclusao) << c.filtro;
        EXPECT_EQ(dp->nClientDataSet->RecordCount(), c.linhas) << c.filtro;
    }
    // a calculated account selected without the accounts it is made of cannot be computed
    for (const char* filtro : {"38", "39;111"}) {
        // 38 needs 39 and 112, and 39 needs 111 and 21, so both filters leave a component out. The
        // refusal belongs to runs that do calculate: with totals off, a filter on account 3
        // returns 38 and 39 as zeros.
        auto dp = Motor();
        Definir(*dp, {{"pContaCtb", QLatin1String(filtro)}});
        try {
            dp->Executar();
            ADD_FAILURE() << filtro;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("O filtro informado possui contas calculadas, verifique!"));
        }
    }
    // with its components it can
    EXPECT_EQ(Rodar({{"pContaCtb", "39;111;21"}}).value(Chave(39, 0, kFim)), QStringLiteral("0.00 270.00 -200.00 -70.00 -70.00"));
}

TEST_F(MotorSaldo, CicloDeContasCalculadasRecusado)
{
    // 38 is already built on 39, so making 39 depend on 38 closes a loop in which neither can be
    // computed first.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO CALCPLANOESPEC (CODIGOEMPRESA, CONTACTB, CONTACTBCALC, OPERACAO) VALUES (1, 39, 38, 1)"));
    auto dp = Motor();
    Definir(*dp, {});
    try {
        dp->Executar();
        ADD_FAILURE() << "ciclo aceito";
    } catch (const Exception& e) {
        // Just the word is checked, so the rest of the message can change without touching this
        // test.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ciclo"))) << e.Message().toStdString();
    }
}

TEST_F(MotorSaldo, CancelamentoPeloRelatorio)
{
    TnrwReport report;
    // Cancelled before the run starts, so the engine must notice it by asking the report and not
    // by being told during the run.
    report.Cancelar();
    Nutilobjeto::TnHandle<TnrwReport> handle(&report);
    auto dp = Motor();
    Definir(*dp, {{"pReferReport", handle.Texto()}});
    // Cancelling is not an error: the run returns normally, with the flag set and no rows.
    dp->Executar();
    EXPECT_TRUE(dp->ExecucaoCancelada());
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0);
    TnrwReport segue;
    dp->SetReport(&segue);
    // The parameter still holds the handle of the cancelled report because Definir is not called
    // again. It is emptied so that the report given to SetReport is the one in force.
    dp->npqPowerParam.Param(QStringLiteral("pReferReport")).SetValue(QString());
    dp->Executar();
    // The flag belongs to the last run; one cancelled run must not block the engine afterwards.
    EXPECT_FALSE(dp->ExecucaoCancelada());
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), 14);
}

// Another currency: previous balance day by day from the opening balance (in reais, so marked),
// movement converted at each day's quotation; one invalid quotation marks the run.
TEST_F(MotorSaldo, OutraMoeda)
{
    // The quotations are sparse on purpose: 5 on 31/12, 4 on 10/01 and 2 on 14/02. Days between
    // them have to fall back on an earlier one.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO MOEDA (CODIGOMOEDA, NOMEMOEDA) VALUES (840, 'DOLAR')"));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) VALUES "
                                       "(840, :a, 5), (840, :b, 4), (840, :c, 2)"),
                        {{"a", QDate(2025, 12, 31)}, {"b", QDate(2026, 1, 10)}, {"c", QDate(2026, 2, 14)}});
    // Currency 0 stands for reais here. 111 and 113 open on 31/12 in branch 1, while 112 opens on
    // 25/01 in branch 2, after its entry of 20/01.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, "
                                       "CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) "
                                       "VALUES (1, 1, 0, 'LN', 111, :d, 1, 500, :dh), (1, 1, 0, 'LN', 113, :d, 1, 50, :dh), "
                                       "(1, 2, 0, 'LN', 112, :d2, 1, 80, :dh)"),
                        {{"d", QDate(2025, 12, 31)}, {"d2", QDate(2026, 1, 25)}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    auto dp = Motor();
    Definir(*dp, {{"pCodigoMoeda", "840"}, {"pContaCtb", "111;112;113"}, {"pDataInicial", "01/02/2026"}, {"pDataFinal", "28/02/2026"}});
    dp->Executar();
    // The engine reports which way it calculated, so the figures below are known to come from the
    // conversion and not from the ordinary balance.
    EXPECT_TRUE(dp->CalculandoSaldoOutraMoeda());
    // For account 111 the previous balance is 100 + 25 = 125.00 and the current one 125 + 100 -
    // 7.50 = 217.50. Its entry of 1000 from 20/12 is not counted, because the opening balance of
    // 31/12 takes its place. Account 113 is its opening alone, 50 / 5 = 10.00.
    const QDate fev(2026, 2, 28);
    // 111: 500/5 + 100/4 before; 30/4 on 05/02 (earlier quotation), 200/2 on 14/02.
    // 112: its own opening of 25/01 (80/4) replaces the days up to it (the 50 of 20/01)
    EXPECT_EQ(Ler(*dp->nClientDataSet), (Linhas{{Chave(111, 0, fev), "125.00 100.00 7.50 92.50 217.50"},
                                                {Chave(112, 0, fev), "20.00 0.00 0.00 0.00 20.00"},
                                                {Chave(113, 0, fev), "10.00 0.00 0.00 0.00 10.00"}}));
    // Results also come back through parameters: the first tells that a day had no quotation of
    // its own, as 05/02 here, the second that an opening balance had to be converted from reais.
    EXPECT_EQ(dp->npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).GetAsString(), QStringLiteral("1"));
    EXPECT_EQ(dp->npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).GetAsString(), QStringLiteral("1"));
    // the opening balance in the currency itself is taken as it is
    Con().ExecuteDirect(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, "
                                       "CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) "
                                       "VALUES (1, 1, 840, 'LN', 111, :d, 1, 90, :dh)"),
                        {{"d", QDate(2025, 12, 31)}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    // The start moves to 14/02, so the credit of 05/02 is now part of the previous balance: 90 +
    // 100/4 - 30/4 = 107.50. Converting the 500 reais instead would have given 117.50.
    Definir(*dp, {{"pCodigoMoeda", "840"}, {"pContaCtb", "111"}, {"pDataInicial", "14/02/2026"}, {"pDataFinal", "28/02/2026"}});
    dp->Executar();
    EXPECT_EQ(Ler(*dp->nClientDataSet), (Linhas{{Chave(111, 0, fev), "107.50 100.00 0.00 100.00 207.50"}}));
    // The flag set by the first run on this engine must be cleared when the opening balance is in
    // the currency itself.
    EXPECT_EQ(dp->npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).GetAsString(), QStringLiteral("0"));
}

// Functional currency of branch 2: balances in that currency, then back into reais at the
// last day's quotation.
TEST_F(MotorSaldo, MoedaFuncional)
{
    // The one quotation is that of the last day, so an amount in reais can come from no other
    // rate.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO MOEDA (CODIGOMOEDA, NOMEMOEDA) VALUES (220, 'EURO')"));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (220, :d, 5)"),
                        {{"d", QDate(2026, 3, 31)}});
    // The functional currency is set for branch 2 alone and holds from the first day of the year.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) "
                                       "VALUES (1, 2, :d, 220)"), {{"d", QDate(2026, 1, 1)}});
    // branch 2's entries 3 (112, 50) and 5 (111, 200) in the currency
    Con().ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET VALORLCTOMOEDA = CASE CHAVELCTOCTB WHEN 3 THEN 10 ELSE 40 END "
                                       "WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB IN (3, 5)"));
    // the quarter, and the same entries in a period with edges of part months (20/01 and 14/02)
    for (const char* inicio : {"01/01/2026", "15/01/2026"})
        for (const char* reais : {"0", "1"}) {
            // A new engine for each of the four combinations, so neither the start date nor the
            // choice of reais carries over.
            auto dp = Motor();
            Definir(*dp, {{"pCodigoMoeda", "220"}, {"pContaCtb", "111;112"}, {"pGerarMoedaFuncionalEmReais", QLatin1String(reais)},
                          {"pDataInicial", QLatin1String(inicio)}});
            dp->Executar();
            EXPECT_TRUE(dp->CalculandoSaldoMoedaFuncional());
            // The amounts are the VALORLCTOMOEDA of the entries, with no conversion. The entries
            // of branch 1 on account 111 do not appear, because that branch has no functional
            // currency.
            const Linhas moeda{{Chave(111, 0, kFim), "0.00 40.00 0.00 40.00 40.00"},
                               {Chave(112, 0, kFim), "0.00 10.00 0.00 10.00 10.00"}};
            // The same balances at the quotation of 31/03: 40 x 5 = 200 and 10 x 5 = 50.
            const Linhas emReais{{Chave(111, 0, kFim), "0.00 200.00 0.00 200.00 200.00"},
                                 {Chave(112, 0, kFim), "0.00 50.00 0.00 50.00 50.00"}};
            EXPECT_EQ(Ler(*dp->nClientDataSet), reais[0] == '0' ? moeda : emReais) << inicio << " " << reais;
        }
}

// Random entries posted, edited and deleted; the engine's balances must equal those computed
// here from the entries themselves.
TEST_F(MotorSaldo, AleatorioContraOsLancamentos)
{
    using L = Vivo;
    // Copy in memory of what LCTOCTB should contain. Each insert, edit and delete below is made in
    // both places, and Conferir computes its expectations from this map.
    std::map<qint64, L> vivos;
    // A fixed seed makes a failure repeatable. The distributions are not fully specified by the
    // C++ standard, so another standard library may draw other entries.
    std::mt19937 rng(20260321);
    // Analytic accounts that are not calculated; the ones Conferir can work out from entries.
    const qint64 contas[] = {111, 112, 113, 21, 22, 31};
    const char* tipos[] = {"LN", "LS", "LF"};
    // Draws everything but the key, so it serves both for new entries and for edits that must keep
    // their identity.
    auto sortear = [&](L& l) {
        // From 01/11/2025 to 30/04/2026, so the periods tested have entries before, inside and
        // after them.
        l.data = QDate(2025, 11, 1).addDays(std::uniform_int_distribution<int>(0, 180)(rng));
        l.estab = std::uniform_int_distribution<int>(1, 2)(rng);
        l.tipo = QLatin1String(tipos[std::uniform_int_distribution<int>(0, 2)(rng)]);
        l.deb = contas[std::uniform_int_distribution<int>(0, 5)(rng)];
        l.cred = contas[std::uniform_int_distribution<int>(0, 5)(rng)];
        // About one entry in ten loses its debit or its credit. The reference chosen by the
        // condition is the side that becomes zero, later stored as NULL.
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
            (rng() % 2 ? l.deb : l.cred) = 0;   // one-sided entries
        l.valor = Decimal::FromRaw(Decimal::Bruto(std::uniform_int_distribution<qint64>(1, 5000000)(rng)) * 1000000);
    };
    {
        // One transaction covers the thousands of statements, and the engine runs after it is
        // committed.
        GuardaTransacao t(Con());
        // The entries of the fixture are not in the map and would show up as differences.
        Con().ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB"));
        for (int i = 0; i < 2000; ++i) {
            L l;
            l.chave = 1000 + i;
            sortear(l);
            Inserir(l);
            vivos[l.chave] = l;
        }
        // Odd turns delete and even turns edit, 300 of each, which leaves 1700 entries. An edit
        // can move an entry to another date, branch, type and accounts at once, so balances kept
        // by month or year must lose the old amount and gain the new one.
        for (int i = 0; i < 600; ++i) {
            auto it = std::next(vivos.begin(), std::uniform_int_distribution<int>(0, int(vivos.size()) - 1)(rng));
            if (i % 2) {
                Con().ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = :k"),
                                    {{"k", it->first}});
                // Erased after the statement, which still needs the key through the iterator.
                vivos.erase(it);
            } else {
                // A reference into the map, so drawing new values changes the expectation and the
                // row written below together.
                L& l = it->second;
                sortear(l);
                Con().ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET CODIGOESTAB = :b, DATALCTOCTB = :d, TIPOLANCAMENTO = :t, "
                                                   "CONTACTBDEB = :deb, CONTACTBCRED = :cred, VALORLCTOCTB = :v "
                                                   "WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = :k"),
                                    {{"k", l.chave}, {"b", l.estab}, {"d", l.data}, {"t", l.tipo},
                                     {"deb", l.deb ? QVariant(l.deb) : QVariant()}, {"cred", l.cred ? QVariant(l.cred) : QVariant()},
                                     {"v", l.valor}});
            }
        }
        t.Commit();
    }

    // `dias`: an entry filter hiding an unused origin makes the engine read the period day by day
    const Rodada rodadas[] = {
        {QDate(2026, 1, 1), QDate(2026, 3, 31), 0, false, 0, false}, {QDate(2026, 1, 1), QDate(2026, 3, 31), 0, false, 0, true},
        {QDate(2026, 1, 17), QDate(2026, 4, 9), 1, true, 2, false},  {QDate(2026, 1, 17), QDate(2026, 4, 9), 1, true, 2, true},
        {QDate(2025, 12, 15), QDate(2026, 2, 3), 0, true, 0, false}, {QDate(2026, 2, 1), QDate(2026, 2, 20), 0, false, 1, false},
        // edges of part months without whole months between them, within one month, at one end only
        {QDate(2026, 1, 15), QDate(2026, 2, 10), 0, false, 2, false}, {QDate(2026, 1, 15), QDate(2026, 2, 10), 1, true, 0, false},
        {QDate(2026, 1, 20), QDate(2026, 1, 25), 0, true, 0, false},  {QDate(2026, 1, 20), QDate(2026, 1, 25), 0, false, 2, false},
        {QDate(2026, 2, 1), QDate(2026, 3, 10), 0, false, 2, false},  {QDate(2025, 12, 10), QDate(2026, 1, 31), 1, true, 0, false},
        // an edge month read as the month less the days outside the period: before the start, after the end
        {QDate(2026, 1, 5), QDate(2026, 3, 25), 0, true, 0, false},   {QDate(2026, 1, 5), QDate(2026, 3, 25), 1, false, 2, false},
        {QDate(2026, 1, 12), QDate(2026, 1, 31), 0, true, 0, false},
        // whole calendar years from the yearly balances: alone, between months, between edges
        {QDate(2025, 1, 1), QDate(2025, 12, 31), 0, false, 0, false}, {QDate(2025, 1, 1), QDate(2026, 3, 31), 1, true, 0, false},
        {QDate(2025, 11, 1), QDate(2026, 12, 31), 0, true, 0, false}, {QDate(2025, 10, 20), QDate(2027, 1, 15), 0, false, 0, false},
        // seven months of a year or more: its yearly row less the months outside, after or before
        {QDate(2025, 3, 1), QDate(2025, 11, 30), 0, false, 0, false}, {QDate(2026, 3, 1), QDate(2026, 12, 31), 1, true, 0, false},
        {QDate(2026, 2, 10), QDate(2026, 11, 20), 0, true, 0, false},
    };
    // For 15/01 to 10/02, as an example, an entry of 10/01 must end up in the previous balance,
    // one of 20/01 in the movement and one of 20/02 nowhere, whichever way the engine reads the
    // two edge months.
    for (const Rodada& rd : rodadas)
        Conferir(vivos, rd);
}

// Accounts of one or two entries (as in a company with few entries per account): each lies on one
// side of an edge only, or in one edge month and not the other, or before the period alone; every
// pairing of the edges' sides (the days inside, or the month less the days outside).
TEST_F(MotorSaldo, PoucosLancamentosPorConta)
{
    // start 15/01 and 05/01 read the days before it, 25/01 the days from it; end 25/xx the days
    // after it, 10/xx the days up to it
    const Rodada rodadas[] = {
        {QDate(2026, 1, 15), QDate(2026, 3, 10), 0, false, 0, false}, {QDate(2026, 1, 25), QDate(2026, 3, 25), 0, true, 0, false},
        {QDate(2026, 1, 5), QDate(2026, 3, 25), 0, false, 2, false},  {QDate(2026, 1, 25), QDate(2026, 3, 10), 0, true, 2, false},
        {QDate(2026, 1, 15), QDate(2026, 2, 10), 0, false, 0, false}, {QDate(2026, 1, 25), QDate(2026, 2, 25), 0, true, 0, false},
    };
    std::mt19937 rng(20261229);
    const qint64 contas[] = {111, 112, 113, 21, 22, 31};
    // Thirty small sets of entries, each run over the six periods. With so few entries an account
    // often has movement at one edge alone, a case the 1700 entries of the test above would rarely
    // leave.
    for (int vez = 0; vez < 30; ++vez) {
        std::map<qint64, Vivo> vivos;
        // With three entries at most, the whole set fits in the failure message, and a difference
        // can be worked out by hand from it.
        std::string onde = " lançamentos:";
        {
            GuardaTransacao t(Con());
            // Each turn starts from an empty table, which also lets the keys start at 1000 again.
            Con().ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB"));
            // The number of entries, one to three, is drawn once in the initialiser and not again
            // on each pass.
            for (int i = 0, n = std::uniform_int_distribution<int>(1, 3)(rng); i < n; ++i) {
                // The values follow the field order of Vivo, and a braced list is evaluated from
                // left to right, so the draws keep a defined order. Dates run from 20/12/2025 to
                // 09/04/2026. Type LN counts in both the corporate and the fiscal balance.
                Vivo l{1000 + i, QDate(2025, 12, 20).addDays(std::uniform_int_distribution<int>(0, 110)(rng)),
                       std::uniform_int_distribution<int>(1, 2)(rng), QStringLiteral("LN"),
                       contas[std::uniform_int_distribution<int>(0, 5)(rng)], contas[std::uniform_int_distribution<int>(0, 5)(rng)],
                       Decimal::FromRaw(Decimal::Bruto(std::uniform_int_distribution<qint64>(1, 5000000)(rng)) * 1000000)};
                // Debit and credit on the same account would cancel in its movement, so such an
                // entry keeps its debit side alone.
                if (l.deb == l.cred)
                    l.cred = 0;
                Inserir(l);
                vivos[l.chave] = l;
                onde += QStringLiteral(" %1 %2>%3 %4 filial %5;").arg(l.data.toString(QStringLiteral("dd/MM/yyyy"))).arg(l.deb)
                            .arg(l.cred).arg(l.valor.ToString(2)).arg(l.estab).toStdString();
            }
            // Committed before the comparisons, which create their engines and run them over the
            // finished set.
            t.Commit();
        }
        for (const Rodada& rd : rodadas)
            Conferir(vivos, rd, onde);
    }
}

} // namespace
