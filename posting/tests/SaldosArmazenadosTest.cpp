// Stored balances kept by the database: after random inserts, updates and deletes of entries,
// opening balances and functional-currency options, every stored balance table must equal what
// the balance rebuilds compute from the entries and opening balances.
#include "BancoProdutoTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "host/core/Decimal.h"
#include "host/db/Migracoes_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildialeto_U.h"

#include <QDate>
#include <QMap>
#include <random>
#include <set>
#include <tuple>

namespace {

using ProdutoTeste::Ler;
using ProdutoTeste::Linhas;

// Fixture shared by the tests below. It adds to the product database of its base class the two
// things they all need: a way to write one entry, and a comparison of the stored balances with a
// fresh calculation.
class SaldosArmazenados : public ProdutoTeste::BancoProduto
{
protected:

    // Zero means that stored and recalculated balances agree, so each test ends a stage by
    // expecting zero.
    int Diferencas() { return ProdutoTeste::DiferencasSaldosArmazenados(Con()); }

    // Inserts one entry directly by SQL, so the balances change only through what the database
    // itself does on the insert. Accounts, history and currency amount are QVariant so that a null
    // one is written as NULL, for instance for an entry with a debit side only. The caller chooses
    // the key and must keep it unique.
    void Lancar(int empresa, int chave, int estab, const QDate& data, const QString& tipo, const QVariant& deb,
                const QVariant& cred, const QVariant& hist, const Decimal& valor, const QVariant& moeda)
    {
        Con().ExecuteDirect(
            QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                           "CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, VALORLCTOMOEDA, DATAHORALCTOCTB, "
                           "ORIGEMDADO, CODIGOORIGLCTOCTB) VALUES (:e, :k, :b, :d, :t, :deb, :cred, :h, :v, :m, :dh, 2, 'XX')"),
            {{"e", empresa}, {"k", chave}, {"b", estab}, {"d", data}, {"t", tipo}, {"deb", deb}, {"cred", cred},
             {"h", hist}, {"v", valor}, {"m", moeda}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    }
};

// Amount up to 10^11 with cents, spread over every order of magnitude; now and then a third
// decimal that the column rounds away.
Decimal Valor(std::mt19937_64& rnd)
{
    // Between 0 and 11 digits are drawn. Zero digits leave the integer part at 0, and leading
    // zeros may shorten the number, so the largest integer part is 99999999999.
    const int digitos = int(rnd() % 12);
    qint64 inteiro = 0;
    for (int i = 0; i < digitos; ++i)
        inteiro = inteiro * 10 + qint64(rnd() % 10);
    // Nine times in ten the fraction is whole cents: a draw of 37 becomes 370 thousandths, that is
    // 0.37. Otherwise it may be something like 375, that is 0.375.
    const int milesimos = rnd() % 10 == 0 ? int(rnd() % 1000) : int(rnd() % 100) * 10;
    return Decimal(inteiro) + Decimal::Div(Decimal(milesimos), Decimal(1000));
}

// Runs 3000 random operations in transactions of 250 and compares after 1000, 2000 and 3000 of
// them. Two vectors mirror the rows now in the tables, so that each update or delete aims at a row
// that exists.
TEST_F(SaldosArmazenados, SequenciaAleatoriaIgualAoRecalculo)
{
    // The fixed seed lets a failing sequence be repeated with the same build. Adding or removing a
    // draw changes every operation that follows it.
    std::mt19937_64 rnd(20261221);
    // Gives 0 to n - 1. The argument must be above zero, so a vector's size may be passed only
    // when the vector is not empty.
    auto sorteio = [&](int n) { return int(rnd() % unsigned(n)); };
    // across a year's end: the yearly rows of both years
    auto data = [&] { return QDate(2025, 11, 15).addDays(sorteio(120)); };
    const char* tipos[] = {"LN", "LS", "LF"};
    // One side in ten is null; the others fall on only six accounts, 100 to 105, so that many
    // entries meet in the same balance row.
    auto conta = [&]() -> QVariant { return sorteio(10) == 0 ? QVariant() : QVariant(qint64(100 + sorteio(6))); };
    auto historico = [&]() -> QVariant { return sorteio(3) == 0 ? QVariant() : QVariant(1 + sorteio(3)); };
    auto moeda = [&](std::mt19937_64& r) -> QVariant { return r() % 3 == 0 ? QVariant() : QVariant(Valor(r)); };

    // Random dates run from 2025-11-15 to 2026-03-14. Entries therefore fall both before and
    // inside each option's period, while the end of 2026-03-31 lies beyond them until a later
    // operation moves it.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, "
                                       "DATAFINAL, CODIGOMOEDA) VALUES (1, 2, :i, NULL, 220), (2, 1, :i2, :f2, 220)"),
                        {{"i", QDate(2026, 2, 1)}, {"i2", QDate(2026, 1, 1)}, {"f2", QDate(2026, 3, 31)}});

    // Must follow every insert, move and delete in LCTOCTB, or later statements would aim at rows
    // that are gone.
    std::vector<std::pair<int, int>> lancamentos;                 // (company, key)
    // Holds the identifying columns of each opening balance in this order: company, branch,
    // currency, entry type, account.
    std::vector<std::tuple<int, int, int, QString, qint64>> saldosIniciais;
    // One counter serves both companies, so an entry that moves to the other company cannot meet
    // an equal key there.
    int proximaChave = 1;
    const int operacoes = 3000;
    for (int op = 0; op < operacoes; ++op) {
        if (op % 250 == 0)
            Con().StartTransaction();
        // The operation is a lambda so that a return inside it ends this operation only. A
        // continue in the loop would also jump over the commit check below.
        [&] {
            // The draw sets the mix: below 45 inserts an entry, 45 to 71 changes one column, 72
            // and 73 move it to the other company, 74 to 86 delete it. From 87 to 93 an opening
            // balance is inserted, 94 to 97 change one, 98 deletes one and 99 changes the currency
            // option. An empty vector turns the draw into an insert, so the branches that pick a
            // row always have one.
            const int r = sorteio(100);
            if (r < 45 || lancamentos.empty()) {
                QVariant deb = conta(), cred = conta();
                // An inserted entry always has at least one account, even when both draws come out
                // null.
                if (deb.isNull() && cred.isNull())
                    deb = qint64(100);
                const int empresa = 1 + sorteio(2);
                Lancar(empresa, proximaChave, 1 + sorteio(2), data(), QLatin1String(tipos[sorteio(3)]), deb, cred,
                       historico(), Valor(rnd), moeda(rnd));
                lancamentos.emplace_back(empresa, proximaChave++);
            } else if (r < 74 && r >= 72) {
                // The entry moves to the other company.
                auto& [empresa, chave] = lancamentos[size_t(sorteio(int(lancamentos.size())))];
                // With companies 1 and 2, 3 - empresa gives the other one.
                Con().ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET CODIGOEMPRESA = :n WHERE CODIGOEMPRESA = :e AND CHAVELCTOCTB = :k"),
                                    {{"n", 3 - empresa}, {"e", empresa}, {"k", chave}});
                // The binding is a reference, so this updates the mirror itself. It must come
                // after the UPDATE, which still finds the row by the old company.
                empresa = 3 - empresa;
            } else if (r < 72) {
                const auto [empresa, chave] = lancamentos[size_t(sorteio(int(lancamentos.size())))];
                static const char* campos[] = {"VALORLCTOCTB", "DATALCTOCTB", "CONTACTBDEB", "CONTACTBCRED", "CODIGOESTAB",
                                               "TIPOLANCAMENTO", "VALORLCTOMOEDA", "CODIGOHISTCTB"};
                // The index selects both the column name and the case below, so the array and the
                // switch must stay in the same order.
                const int campo = sorteio(8);
                QVariant valor;
                switch (campo) {
                case 0: valor = QVariant(Valor(rnd)); break;
                case 1: valor = data(); break;
                // Account changes never write NULL. An entry may gain a second side this way, but
                // it cannot lose its last one.
                case 2: case 3: valor = qint64(100 + sorteio(6)); break;
                case 4: valor = 1 + sorteio(2); break;
                case 5: valor = QLatin1String(tipos[sorteio(3)]); break;
                case 6: valor = moeda(rnd); break;
                default: valor = historico(); break;
                }
                // A column name cannot be a bound parameter, so it is put into the text from the
                // fixed list, while the value stays bound.
                Con().ExecuteDirect(QStringLiteral("UPDATE LCTOCTB SET %1 = :v WHERE CODIGOEMPRESA = :e AND CHAVELCTOCTB = :k")
                                        .arg(QLatin1String(campos[campo])),
                                    {{"v", valor}, {"e", empresa}, {"k", chave}});
            } else if (r < 87) {
                const size_t i = size_t(sorteio(int(lancamentos.size())));
                Con().ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = :e AND CHAVELCTOCTB = :k"),
                                    {{"e", lancamentos[i].first}, {"k", lancamentos[i].second}});
                lancamentos.erase(lancamentos.begin() + qsizetype(i));
            } else if (r < 94 || saldosIniciais.empty()) {
                // One opening balance in three is in currency 220, the others in currency 0.
                const auto chave = std::make_tuple(1 + sorteio(2), 1 + sorteio(2), sorteio(3) == 0 ? 220 : 0,
                                                   QString::fromLatin1(tipos[sorteio(3)]), qint64(100 + sorteio(6)));
                // A combination already present is skipped and the operation does nothing, which
                // keeps one vector element for each row.
                if (std::find(saldosIniciais.begin(), saldosIniciais.end(), chave) != saldosIniciais.end())
                    return;
                Con().ExecuteDirect(
                    QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
                                   "DATASALDO, NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) VALUES (:e, :b, :m, :t, :c, :d, :n, :v, :dh)"),
                    {{"e", std::get<0>(chave)}, {"b", std::get<1>(chave)}, {"m", std::get<2>(chave)}, {"t", std::get<3>(chave)},
                     {"c", std::get<4>(chave)}, {"d", data()}, {"n", sorteio(2) ? 1 : -1}, {"v", Valor(rnd)},
                     {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
                saldosIniciais.push_back(chave);
            } else if (r < 98) {
                // Taken by reference, because a change of currency must also reach the mirror.
                auto& chave = saldosIniciais[size_t(sorteio(int(saldosIniciais.size())))];
                if (sorteio(4) == 0) {
                    // The opening balance changes currency (a key column).
                    auto nova = chave;
                    // Switches between 0 and 220: (1, 1, 0, LN, 103) becomes (1, 1, 220, LN, 103).
                    std::get<2>(nova) = std::get<2>(chave) == 0 ? 220 : 0;
                    // If the other currency already has an opening balance for the same account,
                    // the change is left out, since two rows would then share one key.
                    if (std::find(saldosIniciais.begin(), saldosIniciais.end(), nova) == saldosIniciais.end()) {
                        Con().ExecuteDirect(QStringLiteral("UPDATE IMPLSALDOCTB SET CODIGOMOEDA = :n WHERE CODIGOEMPRESA = :e "
                                                           "AND CODIGOESTAB = :b AND CODIGOMOEDA = :m AND TIPOLANCAMENTO = :t AND CONTACTB = :c"),
                                            {{"n", std::get<2>(nova)}, {"e", std::get<0>(chave)}, {"b", std::get<1>(chave)},
                                             {"m", std::get<2>(chave)}, {"t", std::get<3>(chave)}, {"c", std::get<4>(chave)}});
                        // Only after the UPDATE, whose WHERE still needs the old currency.
                        chave = nova;
                    }
                    return;
                }
                static const char* campos[] = {"VALORSALDO", "DATASALDO", "NATUREZASALDO"};
                const int campo = sorteio(3);
                const QVariant valor = campo == 0 ? QVariant(Valor(rnd)) : campo == 1 ? QVariant(data()) : QVariant(sorteio(2) ? 1 : -1);
                Con().ExecuteDirect(QStringLiteral("UPDATE IMPLSALDOCTB SET %1 = :v WHERE CODIGOEMPRESA = :e AND CODIGOESTAB = :b "
                                                   "AND CODIGOMOEDA = :m AND TIPOLANCAMENTO = :t AND CONTACTB = :c")
                                        .arg(QLatin1String(campos[campo])),
                                    {{"v", valor}, {"e", std::get<0>(chave)}, {"b", std::get<1>(chave)}, {"m", std::get<2>(chave)},
                                     {"t", std::get<3>(chave)}, {"c", std::get<4>(chave)}});
            } else if (r < 99) {
                const size_t i = size_t(sorteio(int(saldosIniciais.size())));
                const auto& chave = saldosIniciais[i];
                Con().ExecuteDirect(QStringLiteral("DELETE FROM IMPLSALDOCTB WHERE CODIGOEMPRESA = :e AND CODIGOESTAB = :b "
                                                   "AND CODIGOMOEDA = :m AND TIPOLANCAMENTO = :t AND CONTACTB = :c"),
                                    {{"e", std::get<0>(chave)}, {"b", std::get<1>(chave)}, {"m", std::get<2>(chave)},
                                     {"t", std::get<3>(chave)}, {"c", std::get<4>(chave)}});
                // The reference chave points into this vector, so the erase has to follow its last
                // use in the DELETE.
                saldosIniciais.erase(saldosIniciais.begin() + qsizetype(i));
            } else {
                // The functional-currency option of a branch moves.
                Con().ExecuteDirect(QStringLiteral("UPDATE OPCAOMOEDAFUNCIONAL SET DATAFINAL = :f WHERE CODIGOEMPRESA = 2"),
                                    {{"f", sorteio(2) ? QVariant(data()) : QVariant(QMetaType(QMetaType::QDate))}});
            }
        }();
        // Closes the block of 250. The second condition would also commit a shorter last block if
        // the number of operations were no longer a multiple of 250.
        if (op % 250 == 249 || op == operacoes - 1) {
            Con().Commit();
            // The comparison comes after the commit and stands outside the lambda, because
            // ASSERT_EQ returns from the function it is in and here must end the whole test.
            if (op % 1000 == 999 || op == operacoes - 1)
                ASSERT_EQ(Diferencas(), 0) << "após " << op + 1 << " operações";
        }
    }
    // A rolled-back change leaves the stored balances as they were.
    Con().StartTransaction();
    Con().ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB"));
    Con().RollBack();
    EXPECT_EQ(Diferencas(), 0);
    if (EhPG()) {
        // A TRUNCATE fires no row trigger: the statement trigger derives the balances again.
        Con().ExecuteDirect(QStringLiteral("TRUNCATE LCTOCTB"));
        // Opening balances are not touched by the TRUNCATE, so those still present must keep their
        // share of the balances.
        EXPECT_EQ(Diferencas(), 0) << "TRUNCATE";
    }
    // Deleting everything empties every table.
    Con().ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB"));
    // Both sources have to go, since an opening balance alone is enough to give a balance row.
    Con().ExecuteDirect(QStringLiteral("DELETE FROM IMPLSALDOCTB"));
    EXPECT_EQ(Diferencas(), 0);
    // Counting rows asks for more than correct sums: a row left behind with zero debit and credit
    // would fail here.
    for (const auto& t : ProdutoTeste::kTabelasSaldoArmazenado)
        EXPECT_EQ(Con().ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.nome)))->FetchAll()
                      .value(0).value(0).toInt(), 0) << t.nome;
}

// A day of one account beyond 10^13 stays exact to the cent.
TEST_F(SaldosArmazenados, DiaAlemDeDezTrilhoes)
{
    Con().StartTransaction();
    // All 400 entries share day, branch, type and accounts, so they add up in one daily row per
    // account.
    for (int k = 1; k <= 400; ++k)
        Lancar(1, k, 1, QDate(2026, 3, 10), "LN", qint64(1), qint64(2), QVariant(), *Decimal::Parse(u"99999999999.99"), QVariant());
    Con().Commit();
    EXPECT_EQ(Diferencas(), 0);
    // As used here, Ler takes the last two columns as the debit and credit pair and joins the
    // columns before them with a bar to form the key.
    const Linhas dia = Ler(Con(), QStringLiteral("SELECT CONTACTB, VALORDEB, VALORCRED FROM SALDOCTB"));
    // 400 times 99999999999.99 is 39999999999996.00. Sums in binary floating point could drift, as
    // .99 has no exact binary form.
    EXPECT_EQ(dia.value(QStringLiteral("1")).first, *Decimal::Parse(u"39999999999996.00"));
}

// The examples of the rebuilds: one entry gives a row per side, an opening balance goes by its
// nature, a currency opening balance stays out of the national tables, an entry without history
// stays out of the history table and two entries of one month make one monthly row.
TEST_F(SaldosArmazenados, CasosDosRecalculos)
{
    Lancar(1, 1, 1, QDate(2026, 3, 10), "LN", qint64(1), qint64(2), 5, Decimal(100), QVariant());
    // Has a debit side only, so it must add 30 to account 1 and create no credit row.
    Lancar(1, 2, 1, QDate(2026, 3, 25), "LN", qint64(1), QVariant(), 5, Decimal(30), QVariant());
    Lancar(1, 3, 1, QDate(2026, 3, 25), "LN", qint64(3), QVariant(), QVariant(), Decimal(7), QVariant());
    // Both opening balances are for account 4 and differ in currency and amount, so 50 and 60 show
    // which one reached a table.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, "
                                       "CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) VALUES "
                                       "(1, 1, 0, 'LN', 4, :d, 1, 50, :dh), (1, 1, 220, 'LN', 4, :d, 1, 60, :dh)"),
                        {{"d", QDate(2026, 1, 1)}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    const Linhas diario = Ler(Con(), QStringLiteral("SELECT CONTACTB, DATASALDO, VALORDEB, VALORCRED FROM SALDOCTB"));
    // Five rows: two from the first entry, one from each of the other two, and one from the
    // opening balance in currency 0. Its nature of 1 puts the 50 on the debit side.
    const Linhas esperadoDiario{{"1|2026-03-10", {Decimal(100), Decimal(0)}}, {"2|2026-03-10", {Decimal(0), Decimal(100)}},
                                {"1|2026-03-25", {Decimal(30), Decimal(0)}}, {"3|2026-03-25", {Decimal(7), Decimal(0)}},
                                {"4|2026-01-01", {Decimal(50), Decimal(0)}}};
    EXPECT_EQ(diario, esperadoDiario);
    const Linhas hist = Ler(Con(), QStringLiteral("SELECT CONTACTB, DATASALDO, CODIGOHISTCTB, VALORDEB, VALORCRED FROM SALDOCTBMENSALHIST"));
    // Account 1 joins 100 and 30 under the first day of March. Account 3 is absent because its
    // entry has no history, and account 4 because it has only opening balances.
    const Linhas esperadoHist{{"1|2026-03-01|5", {Decimal(130), Decimal(0)}}, {"2|2026-03-01|5", {Decimal(0), Decimal(100)}}};
    EXPECT_EQ(hist, esperadoHist);
    const Linhas moeda = Ler(Con(), QStringLiteral("SELECT CODIGOMOEDA, CONTACTB, VALORDEB, VALORCRED FROM SALDOCTBMOEDAMENSAL"));
    // Only the opening balance in currency 220 appears, since none of the three entries carries a
    // currency amount.
    EXPECT_EQ(moeda, (Linhas{{"220|4", {Decimal(60), Decimal(0)}}}));
    EXPECT_EQ(Diferencas(), 0);
}

// Installing the upkeep on a database that already has entries and opening balances fills the
// daily, monthly and currency tables from them and lists the companies for the rebuild by history.
TEST_F(SaldosArmazenados, InstalacaoSobreLancamentosExistentes)
{
    const QString pasta = QStringLiteral("core/processing");
    // Collects the folder's migrations for both dialects, whichever database is under test,
    // because this list is registered again at the end and has to be complete.
    QList<Migracao> todas;
    for (const char* dialeto : {"sqlite", "pg"}) {
        const TipoConexao tipo = QLatin1String(dialeto) == QLatin1String("pg") ? TipoConexao::PostgreSQL : TipoConexao::SQLite;
        for (const Migracoes::Pendente& m : Migracoes::EmOrdem(tipo))
            if (m.pasta == pasta)
                todas.append({m.numero, m.nome, QLatin1String(dialeto), m.sql});
    }
    QList<Migracao> antes;
    // Migrations below 110 give a database that has entries but no stored balances yet, which the
    // assertion on SALDOCTB confirms.
    for (const Migracao& m : todas)
        if (m.numero < 110)
            antes.append(m);
    // Puts the full list back when the test ends, even when an assertion leaves it early. The
    // registration is not tied to this test's database, so a shortened list would otherwise remain
    // for later tests.
    struct Restaurar
    {
        QString pasta;
        QList<Migracao> lista;
        ~Restaurar() { Migracoes::Registrar(pasta, lista); }
    } restaurar{pasta, todas};

    // A database of its own, apart from the fixture's, so that it can be built in two stages.
    VornTestKit::BancoTeste banco(false);
    TnDMConexao& con = banco.Conexao();
    // The short list must be registered before Aplicar runs, or the balance tables would be there
    // from the start.
    Migracoes::Registrar(pasta, antes);
    Migracoes::Aplicar(con);
    ASSERT_FALSE(Nutildb::ExisteTabela(con, QStringLiteral("SALDOCTB")));
    const QDateTime agora(QDate(2026, 1, 1), QTime(8, 0));
    con.ExecuteDirect(QStringLiteral("INSERT INTO OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) "
                                     "VALUES (3, 1, :d, 220)"), {{"d", QDate(2026, 1, 1)}});
    // Gives entries on 5, 15 and 25 February for 100, 200 and 300, each with a currency amount of
    // 2.
    for (int k = 1; k <= 3; ++k)
        con.ExecuteDirect(QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                                         "CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, VALORLCTOMOEDA, DATAHORALCTOCTB, ORIGEMDADO) "
                                         "VALUES (3, :k, 1, :d, 'LN', 10, 20, 1, :v, 2, :dh, 2)"),
                          {{"k", k}, {"d", QDate(2026, 2, 10 * k - 5)}, {"v", Decimal(100 * k)}, {"dh", agora}});
    con.ExecuteDirect(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
                                     "DATASALDO, NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) VALUES (3, 1, 0, 'LN', 10, :d, -1, 5, :dh)"),
                      {{"d", QDate(2026, 1, 1)}, {"dh", agora}});

    // The second Aplicar finds the remaining migrations to run, this time over a database that
    // already has data.
    Migracoes::Registrar(pasta, todas);
    Migracoes::Aplicar(con);
    // February holds 100 + 200 + 300 = 600 on each side. The opening balance has nature -1, so its
    // 5 is a credit in January.
    EXPECT_EQ(Ler(con, QStringLiteral("SELECT CONTACTB, DATASALDO, VALORDEB, VALORCRED FROM SALDOCTBMENSAL")),
              (Linhas{{"10|2026-01-01", {Decimal(0), Decimal(5)}}, {"10|2026-02-01", {Decimal(600), Decimal(0)}},
                      {"20|2026-02-01", {Decimal(0), Decimal(600)}}}));
    // Three entries of 2 give 6 per side. The opening balance in currency 0 adds nothing here.
    EXPECT_EQ(Ler(con, QStringLiteral("SELECT CONTACTB, CODIGOMOEDA, VALORDEB, VALORCRED FROM SALDOCTBMOEDAMENSAL")),
              (Linhas{{"10|220", {Decimal(6), Decimal(0)}}, {"20|220", {Decimal(0), Decimal(6)}}}));
    // Three entries with two sides each, on different days, plus one opening balance make 7 daily
    // rows. The two zeros fill the value pair that Ler expects, which leaves the count as the key.
    EXPECT_EQ(Ler(con, QStringLiteral("SELECT COUNT(*), 0, 0 FROM SALDOCTB")).firstKey(), QStringLiteral("7"));
    // The key 3|3 is company 3 with its three entries.
    EXPECT_EQ(Ler(con, QStringLiteral("SELECT CODIGOEMPRESA, QTDLCTOCTB, 0, 0 FROM EMPRESASALDOCTBHIST")).keys(),
              QStringList{QStringLiteral("3|3")});
    // The history table stays empty at this point although the entries do have a history: the
    // installation only lists the company for that rebuild.
    EXPECT_EQ(Ler(con, QStringLiteral("SELECT COUNT(*), 0, 0 FROM SALDOCTBMENSALHIST")).firstKey(), QStringLiteral("0"));
    // From then on the triggers keep them.
    con.ExecuteDirect(QStringLiteral("DELETE FROM LCTOCTB WHERE CHAVELCTOCTB = 1"));
    // Removing the entry of 100 lowers the credit of account 20 from 600 to 500.
    EXPECT_EQ(Ler(con, QStringLiteral("SELECT CONTACTB, DATASALDO, VALORDEB, VALORCRED FROM SALDOCTBMENSAL WHERE CONTACTB = 20")),
              (Linhas{{"20|2026-02-01", {Decimal(0), Decimal(500)}}}));
}

} // namespace
