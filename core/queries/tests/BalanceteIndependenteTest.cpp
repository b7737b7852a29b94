// The trial balance checked against figures computed apart: a randomized company (entries of
// types LN, LS and LF over two branches, some edited or deleted after posting, opening balances,
// a "ZZ" closing of the result accounts on the last day), every row of every run compared with
// sums the test makes from LCTOCTB and IMPLSALDOCTB by plain SQL and Decimal additions, never
// from the stored balance tables: analytic and synthetic accounts, consolidated and per branch,
// whole period and by month, both balance types; each run's debits equal its credits; with the
// "ZZ" origin filtered out the run after the closing equals the run before it.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaBalanceteMovimento_U.h"

#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"

#include <QMap>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

using namespace BalanceteTeste;

// Runs the trial balance over generated entries and compares each row that is not all zero with an
// independent sum. Gerar fills the company, Zerar closes the result accounts, Esperado adds up the
// source tables and Obtido reads the query's dataset. The last two give a Resultado with the same
// keys and order of values, which is what lets Comparar match them. Zerar works from the entries
// already posted, so it has to follow Gerar, and any run meant to show the state before the
// closing has to come ahead of it.
const QDate kInicio(2026, 1, 1);
const QDate kFim(2026, 3, 31);
// Gerar pairs the first five with the last five for the opening balances, so both the order and
// the count of ten matter.
const qint64 kAnaliticas[] = {111, 112, 121, 122, 123, 211, 22, 31, 32, 33};

struct Conta { qint64 conta; bool sintetica; QString classif; };

// Values of one row: previous balance, then debit, credit, movement per column group, current balance.
using Valores = std::vector<Decimal>;
// "account|branch" -> values
using Resultado = std::map<QString, Valores>;

// Two places for each value, so rows compare as text and a failure prints both in full.
QString Texto(const Valores& v)
{
    QStringList l;
    for (const Decimal& d : v)
        l << d.ToString(2);
    return l.join(u' ');
}

// Expected and obtained results both drop rows that are all zero, so it makes no difference
// whether the query shows an account without balance or movement.
bool Zerado(const Valores& v)
{
    return std::all_of(v.begin(), v.end(), [](const Decimal& d) { return d.IsZero(); });
}

class BalanceteIndependente : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        auto cur = Con().ExecuteQuery(QStringLiteral("select CONTACTB, TIPOCONTA, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = 1"));
        // Esperado needs the type and classification of each account to find the analytic ones
        // under a synthetic one.
        while (cur->Next())
            m_contas.push_back({cur->Value(0).toLongLong(), cur->Value(1).toInt() == 1, cur->Value(2).toString()});
        Gerar();
    }

    void Gerar()
    {
        // The fixed seed repeats the same sequence of numbers in each run, so a failure can be
        // reproduced.
        std::mt19937 rnd(20260331);
        auto conta = [&] { return kAnaliticas[rnd() % std::size(kAnaliticas)]; };
        // From 1.00 to 5000.99, so never zero; the cents are padded to two digits, 7 becoming
        // "07".
        auto valor = [&] { return QStringLiteral("%1.%2").arg(rnd() % 5000 + 1).arg(rnd() % 100, 2, 10, QLatin1Char('0')); };
        // LN stands twice, so about half of the entries take it and a quarter each take LS and LF.
        const char* tipos[] = {"LN", "LN", "LS", "LF"};
        Con().StartTransaction(1);
        // opening balances in pairs of the same type, so each type balances
        for (int i = 0; i < 5; ++i) {
            const char* tipo = tipos[rnd() % 4];
            // One branch for both halves of the pair, so each branch balances as well. The date,
            // one day before kInicio, puts them in the previous balance.
            const int estab = 1 + int(rnd() % 2);
            const QString v = valor();
            Abertura(1, QDate(2025, 12, 31), estab, kAnaliticas[i], 1, v, tipo);
            Abertura(1, QDate(2025, 12, 31), estab, kAnaliticas[i + 5], -1, v, tipo);
        }
        std::vector<qint64> chaves;
        for (int i = 0; i < 2000; ++i) {
            qint64 deb = conta(), cred = conta();
            // Debit and credit must differ: 111 steps in as the credit account, or 112 when 111 is
            // the one debited. Zerar relies on this when it decides the side by looking at the
            // debit account alone.
            if (deb == cred)
                cred = cred == 111 ? 112 : 111;
            // Offsets 0 to 119 run from 1 December 2025 to 30 March 2026. The first 31 days feed
            // the previous balance, and none falls on kFim, which is left to the closing.
            const QDate d = QDate(2025, 12, 1).addDays(int(rnd() % 120));
            chaves.push_back(Lancar(1, d, 1 + int(rnd() % 2), deb, cred, valor(), tipos[rnd() % 4]));
        }
        // edited and deleted after posting
        for (int i = 0; i < 100; ++i)
            ProdutoTeste::Exec("update LCTOCTB set VALORLCTOCTB = ? where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?",
                               {Decimal::FromText(valor()), chaves[rnd() % chaves.size()]});
        // Moves the debit to account 33 and the date to between 1 February and 12 March, so a
        // December entry can leave the previous balance for a month's column. The last condition
        // skips entries crediting 33, which would otherwise have the same account on both sides.
        for (int i = 0; i < 60; ++i)
            ProdutoTeste::Exec("update LCTOCTB set CONTACTBDEB = ?, DATALCTOCTB = ? where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ? "
                               "and CONTACTBCRED <> ?",
                               {qint64(33), QDate(2026, 2, 1).addDays(int(rnd() % 40)), chaves[rnd() % chaves.size()], qint64(33)});
        // A key drawn twice matches no row the second time, so at most 60 entries go.
        for (int i = 0; i < 60; ++i)
            ProdutoTeste::Exec("delete from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?", {chaves[rnd() % chaves.size()]});
        Con().Commit(1);
    }

    // The "ZZ" closing of the result accounts (group 3) on the last day, per branch and type,
    // against the capital account.
    void Zerar()
    {
        Con().StartTransaction(1);
        for (const char* tipo : {"LN", "LS", "LF"})
            for (int estab : {1, 2})
                for (qint64 c : {31, 32, 33}) {
                    Decimal saldo;   // debit minus credit up to the last day
                    // Closings posted earlier in this loop do not disturb the sum: each touches 22
                    // and its own account, so closing 31 leaves the balance of 32 as it was.
                    auto cur = Con().ExecuteQuery(
                        QStringLiteral("select CONTACTBDEB, VALORLCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 and CODIGOESTAB = :e "
                                       "and TIPOLANCAMENTO = :t and (CONTACTBDEB = :c or CONTACTBCRED = :c) and DATALCTOCTB <= :f"),
                        QVariantMap{{"e", estab}, {"t", QString::fromLatin1(tipo)}, {"c", c}, {"f", kFim}});
                    while (cur->Next()) {
                        const Decimal v = Decimal::FromVariant(cur->Value(1));
                        saldo += cur->Value(0).toLongLong() == c ? v : -v;
                    }
                    // Without this, an account with nothing to close would get an entry of value
                    // zero.
                    if (saldo.IsZero())
                        continue;
                    // The closing takes the opposite side, with a positive value: a debit balance
                    // of 120 debits 22 and credits the account, and a credit balance of 120 does
                    // the reverse.
                    if (saldo.Sign() > 0)
                        Lancar(1, kFim, estab, 22, c, saldo.ToString(2), tipo, "ZZ");
                    else
                        Lancar(1, kFim, estab, c, 22, (-saldo).ToString(2), tipo, "ZZ");
                }
        Con().Commit(1);
    }

    // What the trial balance must show, from the entries and opening balances themselves.
    Resultado Esperado(const QString& tipoSaldo, bool porFilial, bool porMes, const QString& semOrigem = QString())
    {
        // LN counts in both balance types; LF joins it for type 1 and LS for the other.
        const QStringList tipos = tipoSaldo == QLatin1String("1") ? QStringList{"LN", "LF"} : QStringList{"LN", "LS"};
        // The three months, or the single column, cover kInicio to kFim without gap or overlap, so
        // an entry of the period lands in exactly one column.
        std::vector<std::pair<QDate, QDate>> colunas;
        if (porMes)
            for (int m = 1; m <= 3; ++m)
                colunas.emplace_back(QDate(2026, m, 1), QDate(2026, m, QDate(2026, m, 1).daysInMonth()));
        else
            colunas.emplace_back(kInicio, kFim);
        // (account, branch) -> previous debit-credit, and per column debit and credit
        struct Soma { Decimal anterior; std::vector<Decimal> deb, cred; };
        std::map<std::pair<qint64, int>, Soma> somas;
        auto somar = [&](qint64 conta, int estab, const QDate& d, const Decimal& v, bool debito) {
            Soma& s = somas[{conta, estab}];
            // The first use of a key creates its Soma, and the resize gives it one slot per
            // column; later calls find the size already right and keep the sums.
            s.deb.resize(colunas.size());
            s.cred.resize(colunas.size());
            if (d < kInicio) {
                // Anything before the period folds into one signed figure, debit positive, and
                // returns before reaching the columns.
                s.anterior += debito ? v : -v;
                return;
            }
            for (size_t i = 0; i < colunas.size(); ++i)
                if (d >= colunas[i].first && d <= colunas[i].second)
                    (debito ? s.deb[i] : s.cred[i]) += v;
        };
        auto lctos = Con().ExecuteQuery(QStringLiteral("select CONTACTBDEB, CONTACTBCRED, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                                                       "CODIGOORIGLCTOCTB, VALORLCTOCTB from LCTOCTB where CODIGOEMPRESA = 1"));
        while (lctos->Next()) {
            const QDate d = lctos->Value(3).toDate();
            if (!tipos.contains(lctos->Value(4).toString()) || d > kFim)
                continue;
            // The origin filter cuts only movement inside the period; an entry of that origin
            // dated before kInicio still counts in the previous balance.
            if (!semOrigem.isEmpty() && lctos->Value(5).toString() == semOrigem && d >= kInicio)
                continue;
            const Decimal v = Decimal::FromVariant(lctos->Value(6));
            const int estab = lctos->Value(2).toInt();
            // An entry counts once for each side it names, so one with a null account adds to the
            // other side alone.
            if (!lctos->Value(0).isNull())
                somar(lctos->Value(0).toLongLong(), estab, d, v, true);
            if (!lctos->Value(1).isNull())
                somar(lctos->Value(1).toLongLong(), estab, d, v, false);
        }
        auto impl = Con().ExecuteQuery(QStringLiteral("select CONTACTB, CODIGOESTAB, DATASALDO, TIPOLANCAMENTO, NATUREZASALDO, VALORSALDO "
                                                      "from IMPLSALDOCTB where CODIGOEMPRESA = 1 and CODIGOMOEDA = 0"));
        // Nature -1 goes in as credit and any other as debit. These rows pass through the same
        // date test as the entries, so the openings of 31 December reach the previous balance.
        while (impl->Next())
            if (tipos.contains(impl->Value(3).toString()))
                somar(impl->Value(0).toLongLong(), impl->Value(1).toInt(), impl->Value(2).toDate(),
                      Decimal::FromVariant(impl->Value(5)), impl->Value(4).toInt() != -1);

        Resultado r;
        // Adds the given parts into one row. The previous balance and the movement take the sign
        // of the nature, while debit and credit stay as they are. With nature -1, a previous
        // balance of -100, a debit of 30 and a credit of 50 give 100, 30, 50, (30 - 50) × -1 = 20
        // and a current balance of 120.
        auto linha = [&](const Conta& c, int estab, int natureza, const std::vector<const Soma*>& partes) {
            Decimal anterior;
            std::vector<Decimal> deb(colunas.size()), cred(colunas.size());
            for (const Soma* s : partes) {
                anterior += s->anterior;
                for (size_t i = 0; i < colunas.size(); ++i) {
                    deb[i] += s->deb[i];
                    cred[i] += s->cred[i];
                }
            }
            Valores v{anterior * Decimal(natureza)};
            Decimal atual = v[0];
            for (size_t i = 0; i < colunas.size(); ++i) {
                const Decimal mov = (deb[i] - cred[i]) * Decimal(natureza);
                v.insert(v.end(), {deb[i], cred[i], mov});
                atual += mov;
            }
            v.push_back(atual);
            if (!Zerado(v))
                r[QStringLiteral("%1|%2").arg(c.conta).arg(estab)] = v;
        };
        for (const Conta& c : m_contas) {
            // Only accounts under classification 1 count debit as positive; in the others a debit
            // shows as a negative movement.
            const int natureza = c.classif.startsWith(QLatin1Char('1')) ? 1 : -1;
            // Branch 0 stands for the consolidated row, which takes the parts of both branches.
            for (int estab : {0, 1, 2}) {
                // synthetic accounts consolidated only; analytic per branch only when asked
                if (estab != 0 && (c.sintetica || !porFilial))
                    continue;
                std::vector<const Soma*> partes;
                for (const auto& [chave, soma] : somas) {
                    const Conta* a = nullptr;
                    for (const Conta& x : m_contas)
                        if (x.conta == chave.first)
                            a = &x;
                    // A synthetic account takes the analytic ones whose classification begins with
                    // its own, as "3" takes "3.2"; an analytic account takes only its own sums.
                    const bool dentro = c.sintetica ? a && !a->sintetica && a->classif.startsWith(c.classif) : chave.first == c.conta;
                    if (dentro && (estab == 0 || chave.second == estab))
                        partes.push_back(&soma);
                }
                // An account without entries arrives with no parts, sums to zero and is dropped by
                // the lambda.
                linha(c, estab, natureza, partes);
            }
        }
        return r;
    }

    // Reads the dataset into the shape Esperado gives. The two totals are optional but go
    // together: creditos has to be passed whenever debitos is.
    Resultado Obtido(TnClientDataSet& ds, bool porMes, Decimal* debitos = nullptr, Decimal* creditos = nullptr)
    {
        QStringList campos{"SaldoAnterior"};
        // Monthly fields carry month and year, as in DEBITO012026; the single column has no
        // suffix.
        for (const QString& s : porMes ? QStringList{"012026", "022026", "032026"} : QStringList{QString()})
            campos << "DEBITO" + s << "CREDITO" + s << "MOVIMENTO" + s;
        campos << "SaldoAtual";
        Resultado r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            Valores v;
            for (const QString& c : campos)
                v.push_back(ds.FieldByName(c)->AsDecimal());
            const int estab = ds.FieldByName("CodigoEstab")->AsInteger();
            // Synthetic and branch rows repeat amounts already in the consolidated analytic rows,
            // so only the latter enter the totals. The loop below starts after the previous
            // balance and steps by three: with 11 values it stops at 1, 4 and 7, the debit of each
            // month.
            if (debitos && ds.FieldByName("TipoConta")->AsString() == QLatin1String("A") && estab == 0)
                for (size_t i = 1; i + 2 < v.size(); i += 3) {
                    *debitos += v[i];
                    *creditos += v[i + 1];
                }
            if (!Zerado(v))
                r[QStringLiteral("%1|%2").arg(ds.FieldByName("CodigoConta")->AsString()).arg(estab)] = v;
        }
        return r;
    }

    static void Comparar(const Resultado& obtido, const Resultado& esperado, const std::string& caso)
    {
        // The loop goes by the expected rows, so this count is what catches a row the query shows
        // without entries behind it.
        EXPECT_EQ(obtido.size(), esperado.size()) << caso;
        for (const auto& [chave, v] : esperado) {
            auto it = obtido.find(chave);
            // A missing row compares as empty text, so it fails under its own key and the loop
            // goes on.
            EXPECT_EQ(it == obtido.end() ? QString() : Texto(it->second), Texto(v)) << caso << " " << chave.toStdString();
        }
    }

    Params Base(const QString& tipo, bool porFilial, bool porMes)
    {
        return {{"pTipoSaldoCtb", tipo},
                {"pRelacionarEstab", porFilial ? "2" : "0"},
                {"pQuebrarMovPeriodo", porMes ? "1" : "0"},
                {"pImpSaldoZero", "1"},
                {"pDetalharClienteFornecedor", "1"}};
    }

    std::vector<Conta> m_contas;
};

TEST_F(BalanceteIndependente, CadaLinhaIgualASomaDosLancamentos)
{
    // Closed first, so the "ZZ" entries on the last day are part of what each run has to show.
    Zerar();
    for (const char* tipo : {"0", "1"})
        for (bool porFilial : {false, true})
            for (bool porMes : {false, true}) {
                // Names the combination in failure messages, since eight of them go through the
                // same checks.
                const std::string caso = std::string("tipo ") + tipo + (porFilial ? " filiais" : "") + (porMes ? " mensal" : "");
                auto dp = Rodar(Base(QString::fromLatin1(tipo), porFilial, porMes));
                Decimal debitos, creditos;
                const Resultado obtido = Obtido(*dp->RetornaDataSet(), porMes, &debitos, &creditos);
                Comparar(obtido, Esperado(QString::fromLatin1(tipo), porFilial, porMes), caso);
                // Keeps the next check from passing on an empty result, where 0 would equal 0.
                EXPECT_FALSE(debitos.IsZero()) << caso;
                EXPECT_EQ(debitos.ToString(2), creditos.ToString(2)) << caso;
            }
}

TEST_F(BalanceteIndependente, FiltroDaOrigemZZDesfazOZeramento)
{
    std::map<QString, Resultado> antes;
    // The query object lives until the end of this statement, long enough for Obtido to copy the
    // rows out of its dataset.
    for (const char* tipo : {"0", "1"})
        antes[QString::fromLatin1(tipo)] = Obtido(*Rodar(Base(QString::fromLatin1(tipo), true, false))->RetornaDataSet(), false);
    Zerar();
    for (const char* tipo : {"0", "1"}) {
        Params comFiltro = Base(QString::fromLatin1(tipo), true, false);
        comFiltro.push_back({"pFiltroOrigemLcto", "ZZ"});
        const Resultado filtrado = Obtido(*Rodar(comFiltro)->RetornaDataSet(), false);
        // The filtered run is held against two references: the rows seen before the closing, and
        // the sums made with the "ZZ" entries of the period left out.
        Comparar(filtrado, antes[QString::fromLatin1(tipo)], std::string("tipo ") + tipo);
        Comparar(filtrado, Esperado(QString::fromLatin1(tipo), true, false, QStringLiteral("ZZ")), std::string("sql ") + tipo);
        // the closing did change the unfiltered run
        EXPECT_NE(Texto(Obtido(*Rodar(Base(QString::fromLatin1(tipo), true, false))->RetornaDataSet(), false)["31|0"]),
                  Texto(filtrado.at(QStringLiteral("31|0"))));
    }
}

} // namespace
