// Balance rebuilds: the rebuilt tables equal what the database upkeep keeps, within the chosen
// companies, types, accounts and months and nothing outside them; refusals, the "Não" answer and
// a failing company (rolled back whole, the next one still rebuilt).
#include "BancoProdutoTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "core/processing/VornDPRecalcularSaldoCtb_U.h"
#include "core/processing/VornDPRecalcularSaldoCtbHistorico_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <gtest/gtest.h>

#include <QMap>
#include <functional>

namespace {

// Month comes first, then day: D(3, 10) is 10 March 2026.
QDate D(int mes, int dia, int ano = 2026) { return QDate(ano, mes, dia); }

// One stored row: key columns joined by "|" -> "debit/credit".
using Tabela = QMap<QString, QString>;

// The part of a row key that decides whether the row is in the scope of a rebuild. Establishment
// and history code are left out because no scope used here depends on them.
struct Chave
{
    int empresa;
    qint64 conta;
    QDate data;
    QString tipo;
};

// Compares rebuilt balances with the ones the database keeps by itself. SetUp inserts entries and
// opening balances and photographs the resulting balance tables as the expected content; a test
// then damages the tables with Estragar, photographs them again, runs a process and lets Conferir
// decide row by row which of the two photographs must hold. The photographs must therefore be
// taken before any damage.
class RecalculoSaldo : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        // Three companies get entries but only 1 and 2 get a configuration; company 3 is there to
        // show that a company without one is left alone.
        for (int e : {1, 2, 3})
            VornTestKit::SemearEmpresa(Con(), e);
        for (int e : {1, 2})
            ProdutoTeste::Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, "
                               "DATAFINALEXERC) values (?, 1, ?, ?)",
                               {e, D(1, 1), D(12, 31)});
        // A zero in deb, cred or hist stands for null, as the insert below turns it into one. The
        // amount is text so that it becomes an exact Decimal.
        struct Lcto { int empresa, estab, mes, dia; const char* tipo; qint64 deb, cred; int hist; const char* valor; };
        // The two LN entries of March on accounts 1 and 2 share a month and a history code, so
        // monthly tables must add them up: 100.00 + 20.50 = 120.50. Others have one side only or
        // no history code.
        const Lcto lctos[] = {
            {1, 1, 3, 10, "LN", 1, 2, 7, "100.00"},   {1, 1, 3, 25, "LN", 1, 2, 7, "20.50"},
            {1, 2, 3, 25, "LS", 1, 0, 7, "3.10"},     {1, 1, 4, 2, "LF", 0, 2, 8, "9.99"},
            {1, 1, 2, 28, "LN", 111, 1, 0, "40.00"},  {1, 1, 4, 30, "LS", 111, 2, 8, "12.00"},
            {2, 1, 3, 10, "LN", 1, 2, 7, "55.55"},    {2, 2, 5, 1, "LF", 2, 111, 0, "1.00"},
            {3, 1, 3, 10, "LN", 1, 2, 7, "8.00"},
        };
        // Runs on across the companies, so no two entries share a key.
        int chave = 1;
        // Only the entry is inserted; the balance rows come from the database's own upkeep, which
        // makes them a reference independent of the process under test.
        for (const Lcto& l : lctos)
            Con().ExecuteDirect(
                QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                               "CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) "
                               "VALUES (:e, :k, :b, :d, :t, :deb, :cred, :h, :v, :dh, 2)"),
                {{"e", l.empresa}, {"k", chave++}, {"b", l.estab}, {"d", D(l.mes, l.dia)}, {"t", QLatin1String(l.tipo)},
                 {"deb", l.deb ? QVariant(l.deb) : QVariant()}, {"cred", l.cred ? QVariant(l.cred) : QVariant()},
                 {"h", l.hist ? QVariant(l.hist) : QVariant()}, {"v", QVariant::fromValue(Decimal::FromText(QString::fromLatin1(l.valor)))},
                 {"dh", QDateTime(D(1, 1), QTime(8, 0))}});
        // Opening balances: natureza 1 ends up on the debit side and -1 on the credit side, as the
        // expected values 50.00/0.00 and 0.00/70.00 further down show. They are dated 31/12/2025,
        // the day before the fiscal year starts.
        struct Impl { int empresa; int moeda; const char* tipo; qint64 conta; int natureza; int valor; };
        const Impl impls[] = {{1, 0, "LN", 1, 1, 50}, {1, 0, "LN", 2, -1, 70}, {1, 0, "LS", 111, 1, 5},
                              {1, 220, "LN", 1, 1, 900}, {2, 0, "LN", 2, -1, 30}};
        for (const Impl& i : impls)
            Con().ExecuteDirect(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, "
                                               "TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, "
                                               "DATAHORAIMPLSALDOCTB) VALUES (:e, 1, :m, :t, :c, :d, :n, :v, :dh)"),
                                {{"e", i.empresa}, {"m", i.moeda}, {"t", QLatin1String(i.tipo)}, {"c", i.conta},
                                 {"d", D(12, 31, 2025)}, {"n", i.natureza}, {"v", QVariant::fromValue(Decimal(i.valor))},
                                 {"dh", QDateTime(D(1, 1), QTime(8, 0))}});
        m_diario = Ler("SALDOCTB");
        m_mensal = Ler("SALDOCTBMENSAL");
        m_hist = Ler("SALDOCTBMENSALHIST");
        // Questions are answered from a script, so no test waits for a user. The previous dialogs
        // are kept for TearDown to put back, since the setting is global.
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        ProdutoTeste::BancoProduto::TearDown();
    }

    // Loads a whole balance table into a map that can be compared directly. A row becomes, for
    // example, "1|1|2026-03-10|LN|1|0" -> "100.00/0.00".
    Tabela Ler(const QString& tabela)
    {
        // Only this table has a history code; the others select a constant 0 in its place, so
        // every key has six parts.
        const bool hist = tabela == QLatin1String("SALDOCTBMENSALHIST");
        const auto c = Con().ExecuteQuery(QStringLiteral("select CODIGOEMPRESA, CONTACTB, DATASALDO, TIPOLANCAMENTO, "
                                                         "CODIGOESTAB, %1, VALORDEB, VALORCRED from %2")
                                              .arg(hist ? QStringLiteral("CODIGOHISTCTB") : QStringLiteral("0"), tabela));
        Tabela t;
        Decimal deb, cred;
        // The comma expression ends in true, so Next alone ends the loop. The && keeps the two
        // amounts from being read after the last row.
        while (c->Next() && (c->ValorDecimal(6, deb), c->ValorDecimal(7, cred), true))
            t.insert(QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(c->Value(0).toInt())
                         .arg(c->Value(1).toLongLong())
                         .arg(c->Value(2).toDate().toString(Qt::ISODate), c->Value(3).toString().trimmed())
                         .arg(c->Value(4).toInt())
                         .arg(c->Value(5).toInt()),
                     deb.ToString(2) + "/" + cred.ToString(2));
        return t;
    }
    // Takes apart a key made by Ler and keeps the first four of its six parts.
    static Chave ChaveDe(const QString& linha)
    {
        const QStringList p = linha.split('|');
        return {p[0].toInt(), p[1].toLongLong(), QDate::fromString(p[2], Qt::ISODate), p[3]};
    }
    // Spoils every stored row: amounts changed, a row lost and a row no source reaches.
    void Estragar()
    {
        for (const QString t : {QStringLiteral("SALDOCTB"), QStringLiteral("SALDOCTBMENSAL"), QStringLiteral("SALDOCTBMENSALHIST")}) {
            // Adds up with each call, so a test must photograph the tables after Estragar and not
            // before.
            Con().ExecuteDirect(QStringLiteral("update %1 set VALORDEB = VALORDEB + 7").arg(t));
            // Hits the credit of 9.99 on account 2, from the LF entry of 02/04/2026 of company 1.
            Con().ExecuteDirect(QStringLiteral("delete from %1 where CONTACTB = 2 and CODIGOESTAB = 1 and TIPOLANCAMENTO = 'LF'").arg(t));
            // The method runs once per case, and a row added by an earlier call may still be
            // there, as in the history table when only the other two were rebuilt. It goes first
            // so that the insert below does not repeat its key.
            Con().ExecuteDirect(QStringLiteral("delete from %1 where CONTACTB = 999").arg(t));
            // No entry or opening balance uses account 999, so a rebuild that covers 01/03/2026
            // must remove the row and any other must leave it at 1.00/2.00.
            for (int e : {1, 2})
                Con().ExecuteDirect(QStringLiteral("insert into %1 (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, %2"
                                                   "VALORDEB, VALORCRED) values (:e, 1, 999, :d, 'LN', %3 1, 2)")
                                        .arg(t, t.endsWith("HIST") ? "CODIGOHISTCTB, " : "", t.endsWith("HIST") ? "7," : ""),
                                    {{"e", e}, {"d", D(3, 1)}});
        }
    }
    // A statement of the upkeep that fails for company 1.
    void FalharEmpresa1(const QString& tabela, const QString& evento)
    {
        // A delete trigger has only the OLD row and an insert trigger only the NEW one.
        const bool apaga = evento == QLatin1String("DELETE");
        // SQLite takes the failing statement inside the trigger itself; the other branch needs a
        // separate plpgsql function.
        if (Con().EhSQLite()) {
            Con().ExecuteDirect(QStringLiteral("CREATE TRIGGER TESTE_FALHA BEFORE %1 ON %2 WHEN %3.CODIGOEMPRESA = 1 "
                                               "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END")
                                    .arg(evento, tabela, apaga ? "OLD" : "NEW"));
            return;
        }
        // Returning the row lets the statements of the other companies go through; a BEFORE
        // trigger that returns null would silently skip them.
        Con().ExecuteDirect(QStringLiteral("CREATE FUNCTION TESTE_FALHA() RETURNS trigger AS $$ BEGIN IF %1.CODIGOEMPRESA = 1 "
                                           "THEN RAISE EXCEPTION 'falha de teste'; END IF; RETURN %1; END $$ LANGUAGE plpgsql")
                                .arg(apaga ? "OLD" : "NEW"));
        Con().ExecuteDirect(QStringLiteral("CREATE TRIGGER TESTE_FALHA BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION TESTE_FALHA()")
                                .arg(evento, tabela));
    }
    // Runs the process as the host does, answering the confirmation; the refusal when there is one.
    std::optional<QString> Rodar(TnDMPowerParam& processo, const QVariantMap& valores, const QString& resposta = "Sim")
    {
        // Parameters absent from the map keep the default of the process.
        for (auto it = valores.begin(); it != valores.end(); ++it)
            processo.npqPowerParam.Param(it.key()).SetValue(it.value());
        // Has to be queued before the run, because the question is asked during it.
        m_dialogos->Responder(resposta);
        try {
            ExecutarProcesso(processo, false);
        } catch (const EnParam& e) {
            return e.Message();
        }
        // Says only that nothing was refused. A "Não" answer and a company that failed also end
        // here, so callers check the tables, the tree or TeveErro as well.
        return std::nullopt;
    }
    // Rows equal the upkeep's where `dentro`, the spoiled ones elsewhere.
    static void Conferir(const Tabela& obtido, const Tabela& mantido, const Tabela& estragado,
                         const std::function<bool(const Chave&)>& dentro, const char* nome)
    {
        // The keys of all three tables are joined so that a row missing from the result is noticed
        // as well as one too many. An absent key reads as an empty text: account 999 inside the
        // scope is expected as "" and fails if it still exists.
        QStringList chaves = obtido.keys() + mantido.keys() + estragado.keys();
        chaves.removeDuplicates();
        for (const QString& k : chaves) {
            const Tabela& esperado = dentro(ChaveDe(k)) ? mantido : estragado;
            EXPECT_EQ(obtido.value(k).toStdString(), esperado.value(k).toStdString()) << nome << " " << k.toStdString();
        }
    }

    // Content kept by the upkeep, read at the end of SetUp and not changed afterwards.
    Tabela m_diario, m_mensal, m_hist;
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

// One scope of a rebuild. Empty accounts mean all of them, and an invalid date leaves that end of
// the period open.
struct CasoRecalculo
{
    const char* nome;
    QString empresas, tipos, contas;
    QDate inicial, final_;
};

TEST_F(RecalculoSaldo, ReconstroiOQueAManutencaoGuardaSoNoEscopo)
{
    // Lists accept single values joined by ";" and ranges such as "1..2". The last row names a
    // company without configuration, for which nothing may change.
    const CasoRecalculo casos[] = {
        {"tudo", "1;2", "LN;LS;LF", "", {}, {}},
        {"so societario", "1;2", "LS", "", {}, {}},
        {"so marco", "1..2", "LN;LS;LF", "", D(3, 1), D(3, 31)},
        {"desde abril", "1;2", "LN;LS;LF", "", D(4, 1), {}},
        {"uma conta de uma empresa", "2", "LN;LS;LF", "2", {}, {}},
        {"empresa sem configuracao", "3", "LN;LS;LF", "", {}, {}},
    };
    for (const CasoRecalculo& c : casos) {
        SCOPED_TRACE(c.nome);
        Estragar();
        // Read after the damage: rows outside the scope must still look exactly like this.
        const Tabela diario = Ler("SALDOCTB"), mensal = Ler("SALDOCTBMENSAL"), hist = Ler("SALDOCTBMENSALHIST");
        TVornDPRecalcularSaldoCtb p;
        ASSERT_EQ(Rodar(p, {{"pCodigoEmpresa", c.empresas}, {"pTipoSaldo", c.tipos}, {"pContaCtb", c.contas},
                            {"pPeriodoInicial", c.inicial}, {"pPeriodoFinal", c.final_}}),
                  std::nullopt);
        // Companies expected to be rebuilt. Only the texts "3" and "2" are told apart and
        // everything else means 1 and 2, so a new case with other companies needs a branch here.
        const QList<int> empresas = c.empresas == QLatin1String("3") ? QList<int>{}
                                    : c.empresas == QLatin1String("2") ? QList<int>{2} : QList<int>{1, 2};
        // States the scope again independently of the process. Monthly rows carry the first day of
        // their month, so 01/03 to 31/03 selects the March rows of both tables with the same test.
        const auto dentro = [&](const Chave& k) {
            return empresas.contains(k.empresa) && c.tipos.split(';').contains(k.tipo)
                && (c.contas.isEmpty() || c.contas == QString::number(k.conta))
                && (!c.inicial.isValid() || k.data >= c.inicial) && (!c.final_.isValid() || k.data <= c.final_);
        };
        Conferir(Ler("SALDOCTB"), m_diario, diario, dentro, "SALDOCTB");
        Conferir(Ler("SALDOCTBMENSAL"), m_mensal, mensal, dentro, "SALDOCTBMENSAL");
        EXPECT_EQ(Ler("SALDOCTBMENSALHIST"), hist);   // never touched
        // the yearly rows follow the monthly ones, spoiled or rebuilt
        EXPECT_EQ(ProdutoTeste::DiferencasSaldosAnuais(Con()), 0);
        // One branch under the root for each company processed, hence none for company 3.
        EXPECT_EQ(p.Tree().Filhos(nmRaiz).size(), size_t(empresas.size()));
        EXPECT_FALSE(p.TeveErro()) << p.Tree().Texto().toStdString();
        // restore the upkeep's rows for the next case
        TVornDPRecalcularSaldoCtb tudo;
        ASSERT_EQ(Rodar(tudo, {{"pCodigoEmpresa", "1;2;3"}}), std::nullopt);
    }
}

TEST_F(RecalculoSaldo, SomaCadaLadoESaldoInicialNacional)
{
    // With the daily table empty, each row found later can only come from the rebuild.
    Con().ExecuteDirect(QStringLiteral("delete from SALDOCTB"));
    TVornDPRecalcularSaldoCtb p;
    ASSERT_EQ(Rodar(p, {{"pCodigoEmpresa", "1"}}), std::nullopt);
    const Tabela t = Ler("SALDOCTB");
    // The first two rows are the two sides of one entry: 100.00 as debit of account 1 and as
    // credit of account 2.
    const struct { const char* chave; const char* valores; } esperados[] = {
        {"1|1|2026-03-10|LN|1|0", "100.00/0.00"},
        {"1|2|2026-03-10|LN|1|0", "0.00/100.00"},
        {"1|1|2025-12-31|LN|1|0", "50.00/0.00"},    // national opening balance only: 900 in currency 220 left out
        {"1|2|2025-12-31|LN|1|0", "0.00/70.00"},
        {"1|1|2026-03-25|LS|2|0", "3.10/0.00"},     // debit side only
    };
    for (const auto& e : esperados)
        EXPECT_EQ(t.value(QLatin1String(e.chave)).toStdString(), e.valores) << e.chave;
    // 10/03 and 25/03 fall into one monthly row dated the first of the month: 100.00 + 20.50. The
    // 3.10 stays out because it has another type and establishment.
    EXPECT_EQ(Ler("SALDOCTBMENSAL").value("1|1|2026-03-01|LN|1|0").toStdString(), "120.50/0.00");
}

TEST_F(RecalculoSaldo, RecusasNaoGravamNada)
{
    // March has 31 days and February 2026 has 28, so 30/03 and 27/02 miss the month end by one
    // day. The last row has valid month limits in the wrong order and so gets as far as the
    // comparison of the two dates.
    const struct { QDate inicial, final_; const char* erro; const char* param; } casos[] = {
        {D(3, 15), {}, "A data incial deve corresponder ao primeiro dia do mês!", "pPeriodoInicial"},
        {D(3, 1), D(3, 30), "A data final deve corresponder ao último dia do mês!", "pPeriodoFinal"},
        {{}, D(2, 27), "A data final deve corresponder ao último dia do mês!", "pPeriodoFinal"},
        {D(4, 1), D(3, 31), "Data inicial maior que data final!", "pPeriodoInicial"},
    };
    Estragar();
    const Tabela diario = Ler("SALDOCTB");
    for (const auto& c : casos) {
        TVornDPRecalcularSaldoCtb p;
        p.npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1;2"));
        p.npqPowerParam.Param("pPeriodoInicial").SetValue(QVariant(c.inicial));
        p.npqPowerParam.Param("pPeriodoFinal").SetValue(QVariant(c.final_));
        // Rodar is not used here, since it returns only the message and queues an answer; these
        // runs must name the parameter and never get as far as the question.
        try {
            ExecutarProcesso(p, false);
            // Reached only when the process accepted the period.
            ADD_FAILURE() << c.erro;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Message().toStdString(), c.erro);
            EXPECT_EQ(e.Parametro().toStdString(), c.param);
        }
    }
    EXPECT_EQ(Ler("SALDOCTB"), diario);
    // The refusals come before the confirmation, so no question was asked yet.
    EXPECT_EQ(m_dialogos->Transcricao().size(), 0u);
    // "Não" ends the run before any statement
    TVornDPRecalcularSaldoCtb p;
    // Declining is not a refusal: the run ends without an exception and leaves the tables and the
    // tree untouched.
    ASSERT_EQ(Rodar(p, {{"pCodigoEmpresa", "1;2"}}, "Não"), std::nullopt);
    EXPECT_EQ(Ler("SALDOCTB"), diario);
    EXPECT_EQ(p.Tree().Count(), 0);
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_TRUE(m_dialogos->Transcricao()[0].texto.startsWith("AVISO: Não é recomendável"));
}

TEST_F(RecalculoSaldo, EmpresaQueFalhaVoltaInteiraEAProximaSegue)
{
    Estragar();
    const Tabela diario = Ler("SALDOCTB"), mensal = Ler("SALDOCTBMENSAL");
    // Must come after Estragar, which itself inserts a monthly row for company 1 and would be
    // stopped by the trigger.
    FalharEmpresa1("SALDOCTBMENSAL", "INSERT");
    // on the worker thread the statement comes back with the error; in cloud mode the error as it is
    for (const bool nuvem : {false, true}) {
        SCOPED_TRACE(nuvem ? "nuvem" : "thread");
        // A global setting, put back right after the run and before the ASSERT, so that a failing
        // check cannot leave it on for other tests.
        Nutil::SetEhCloud(nuvem);
        TVornDPRecalcularSaldoCtb p;
        const auto resultado = Rodar(p, {{"pCodigoEmpresa", "1;2"}});
        Nutil::SetEhCloud(false);
        // The error of one company is not thrown to the caller; it appears only in the tree.
        ASSERT_EQ(resultado, std::nullopt);
        // Company 1 must be as spoiled as before in both rounds, so the photographs taken before
        // the loop serve both.
        const auto dentro = [](const Chave& k) { return k.empresa == 2; };
        // The trigger fails on the monthly table, yet the daily rows of company 1 must also be the
        // old ones: both tables are undone together.
        Conferir(Ler("SALDOCTB"), m_diario, diario, dentro, "SALDOCTB");
        Conferir(Ler("SALDOCTBMENSAL"), m_mensal, mensal, dentro, "SALDOCTBMENSAL");
        const QString texto = p.Tree().Texto();
        EXPECT_TRUE(texto.contains("Empresa: 0001 - EMPRESA TESTE 1")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(nuvem ? "Problemas ao recalcular o saldo: " : "Problemas ao recalcular o saldo: Erro: "))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains("falha de teste")) << texto.toStdString();
        // The failing statement is shown only when the work ran on the thread; this is the check
        // that tells the two modes apart.
        EXPECT_EQ(texto.contains("Comando: insert into SALDOCTBMENSAL"), !nuvem) << texto.toStdString();
        // Comes from company 2, which is processed after the failure.
        EXPECT_TRUE(texto.contains("Saldos contábeis recalculados com sucesso!")) << texto.toStdString();
    }
}

// Adds the list of companies waiting for the rebuild by history. A company leaves the list when
// its rebuild succeeds, so the tests follow the table and the dataset of the process side by side.
class RecalculoSaldoHistorico : public RecalculoSaldo
{
protected:
    void SetUp() override
    {
        RecalculoSaldo::SetUp();
        // Starts from a known list. The counts lie around one million: 999999 is just below the
        // mark and 1000000 exactly on it.
        Con().ExecuteDirect(QStringLiteral("delete from EMPRESASALDOCTBHIST"));
        Con().ExecuteDirect(QStringLiteral("insert into EMPRESASALDOCTBHIST (CODIGOEMPRESA, QTDLCTOCTB) values "
                                           "(1, 1500000), (2, 999999), (3, 1000000)"));
    }
    // Gives "company:CAMPOSTYLE" for each row, such as "1:1" for a highlighted company. It moves
    // the dataset's cursor and leaves it at the end.
    static QStringList Pendentes(TVornDPRecalcularSaldoCtbHistorico& p)
    {
        QStringList r;
        for (p.cdsEmpRecalc->First(); !p.cdsEmpRecalc->Eof(); p.cdsEmpRecalc->Next())
            r << QStringLiteral("%1:%2").arg(p.cdsEmpRecalc->FieldByName("CODIGOEMPRESA")->AsInteger())
                     .arg(p.cdsEmpRecalc->FieldByName("CAMPOSTYLE")->AsInteger());
        return r;
    }
    // Reads the list from the database, so it shows what was really stored and not what the
    // dataset holds.
    QList<int> Listadas()
    {
        QList<int> r;
        const auto c = Con().ExecuteQuery(QStringLiteral("select CODIGOEMPRESA from EMPRESASALDOCTBHIST order by 1"));
        while (c->Next())
            r << c->Value(0).toInt();
        return r;
    }
};

TEST_F(RecalculoSaldoHistorico, ReconstroiPorMesETiraDaLista)
{
    Estragar();
    const Tabela hist = Ler("SALDOCTBMENSALHIST");
    TVornDPRecalcularSaldoCtbHistorico p;
    p.CarregarPendentes();
    EXPECT_EQ(Pendentes(p), QStringList({"1:1", "2:0", "3:1"}));   // one million entries or more in red
    ASSERT_EQ(Rodar(p, {{"pCodigoEmpresa", "1;2;3"}}), std::nullopt);
    // Company 3 was asked for too, but its rows must keep the added 7, as it has no configuration.
    Conferir(Ler("SALDOCTBMENSALHIST"), m_hist, hist, [](const Chave& k) { return k.empresa != 3; }, "HIST");
    const Tabela t = Ler("SALDOCTBMENSALHIST");
    EXPECT_EQ(t.value("1|1|2026-03-01|LN|1|7").toStdString(), "120.50/0.00");   // 10/03 and 25/03 in one row
    EXPECT_FALSE(t.contains("1|111|2026-02-01|LN|1|0"));                       // entry without history
    EXPECT_EQ(Listadas(), QList<int>{3});   // company 3 has no configuration: never processed
    // CarregarPendentes is not called again here: the process itself must refresh the dataset
    // after the run.
    EXPECT_EQ(Pendentes(p), QStringList{"3:1"});
    // Skipping a company without configuration does not count as an error.
    EXPECT_FALSE(p.TeveErro()) << p.Tree().Texto().toStdString();
}

TEST_F(RecalculoSaldoHistorico, FalhaDeixaEmpresaNaListaESaldosComoEstavam)
{
    Estragar();
    const Tabela hist = Ler("SALDOCTBMENSALHIST");
    // Makes the removal from the list fail rather than the balances, to show that both belong to
    // one unit of work: the rebuilt rows of company 1 must be undone too.
    FalharEmpresa1("EMPRESASALDOCTBHIST", "DELETE");
    TVornDPRecalcularSaldoCtbHistorico p;
    p.CarregarPendentes();
    ASSERT_EQ(Rodar(p, {{"pCodigoEmpresa", "1;2"}}), std::nullopt);
    Conferir(Ler("SALDOCTBMENSALHIST"), m_hist, hist, [](const Chave& k) { return k.empresa == 2; }, "HIST");
    // Company 1 stays because its removal failed, company 3 because it was not asked for.
    EXPECT_EQ(Listadas(), (QList<int>{1, 3}));
    EXPECT_EQ(Pendentes(p), (QStringList{"1:1", "3:1"}));
    const QString texto = p.Tree().Texto();
    EXPECT_TRUE(texto.contains("Problemas ao recalcular os saldos: Erro: ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Comando: delete from EMPRESASALDOCTBHIST")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Saldos contábeis por histórico recalculados com sucesso!")) << texto.toStdString();
}

} // namespace
