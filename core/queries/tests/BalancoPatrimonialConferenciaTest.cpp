// Balance sheet against plain SQL: on a randomized company (groups 1 to 4, two branches,
// opening balances and entries over two years), every row of both layouts, with and without
// the previous base date, equals the balance computed straight from LCTOCTB and IMPLSALDOCTB.
#include "BalancoPatrimonialTeste.h"

#include <algorithm>
#include <random>

namespace {

using namespace BalancoPatrimonialTeste;

// Fills a company with repeatable random data and compares each cell of the report with SaldosSQL,
// which works out the same balances from the tables without the engine. The expected values come
// from the very rows that were drawn, so the test depends on no particular amounts, and changing
// the seed only changes the data.
class Conferencia : public Balanco
{
protected:
    // Four groups, each with two or three synthetic levels and 3 to 6 analytic accounts under
    // each; balanced opening balances on 31/12/2024 and 400 entries between 2025 and 2026.
    void Aleatorio(unsigned semente)
    {
        std::mt19937 gerador(semente);
        auto sorteio = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
        Empresa(1);
        Exec("update CFGPLANOESPEC set NATURGRUPO3 = -1, NATURGRUPO4 = 1 where CODIGOEMPRESA = 1");
        std::vector<qint64> analiticas;
        // Analytic accounts are numbered from 1001 up, clear of the synthetic codes, which are 1
        // to 4 for the groups and 11 to 43 for the level below.
        qint64 proxima = 1000;
        for (int g = 1; g <= 4; ++g) {
            Conta(1, g, 1, QString::number(g));
            const int subgrupos = sorteio(2, 3);
            for (int s = 1; s <= subgrupos; ++s) {
                const QString cs = QStringLiteral("%1.%2").arg(g).arg(s);
                Conta(1, g * 10 + s, 1, cs);
                const int folhas = sorteio(3, 6);
                for (int f = 1; f <= folhas; ++f) {
                    // The leaf number is padded to two digits: g = 1, s = 2, f = 3 gives "1.2.03".
                    Conta(1, ++proxima, 2, cs + QStringLiteral(".%1").arg(f, 2, 10, QLatin1Char('0')));
                    analiticas.push_back(proxima);
                }
            }
        }
        // Cents are padded too, so 123 and 7 read as 123.07 and not 123.7. The range is 0.00 to
        // 99999.99.
        auto valor = [&] { return Decimal::FromText(QStringLiteral("%1.%2").arg(sorteio(0, 99999)).arg(sorteio(0, 99), 2, 10,
                                                                                                   QLatin1Char('0'))); };
        auto conta = [&] { return analiticas[size_t(sorteio(0, int(analiticas.size()) - 1))]; };
        std::vector<qint64> abertura = analiticas;
        std::shuffle(abertura.begin(), abertura.end(), gerador);
        // Up to six pairs are taken from the shuffled list, so no account gets two opening
        // balances. Both halves of a pair share value and branch, which keeps the opening balanced
        // within each branch.
        for (size_t i = 0; i + 1 < abertura.size() && i < 12; i += 2) {
            const Decimal v = valor();
            const int estab = sorteio(1, 2);
            Implantar(1, abertura[i], 1, v, QDate(2024, 12, 31), estab);
            Implantar(1, abertura[i + 1], -1, v, QDate(2024, 12, 31), estab);
        }
        for (int i = 0; i < 400; ++i) {
            qint64 d = conta(), c = conta();
            // An entry needs two different accounts. Equal draws are dropped, so the company may
            // end up with fewer than 400 entries.
            if (d == c)
                continue;
            // Offsets 0 to 729 cover 01/01/2025 to 31/12/2026, since both years have 365 days. The
            // last possible entry falls on the base date itself.
            Lancar(1, QDate(2025, 1, 1).addDays(sorteio(0, 729)), d, c, valor(), sorteio(1, 2));
        }
    }
};

TEST_F(Conferencia, CadaLinhaIgualAoSaldoDasTabelas)
{
    Aleatorio(20260331);
    const QDate base(2026, 12, 31), anterior(2026, 6, 30);
    const std::map<QString, Decimal> atual = SaldosSQL(1, base), antes = SaldosSQL(1, anterior);
    for (const char* modelo : {"0", "1"})
        for (const bool comAnterior : {false, true}) {
            SCOPED_TRACE(std::string(modelo) + (comAnterior ? " com anterior" : ""));
            // Accounts without balance are requested because SaldosSQL also returns them, and the
            // size check at the end needs both sides to list the same accounts.
            Execucao r = Rodar({{"pModelo", QString::fromLatin1(modelo)}, {"pDataBase", QStringLiteral("31/12/2026")},
                                {"pImpSaldoZero", QStringLiteral("1")},
                                {"pIncluirSaldoAnterior", comAnterior ? QStringLiteral("1") : QStringLiteral("0")},
                                {"pDataBaseAnterior", QStringLiteral("30/06/2026")}});
            ASSERT_EQ(r.erro, QString());
            TnClientDataSet& ds = *r.Cds();
            std::map<QString, Decimal> vistos;
            // The single-column layout has unprefixed fields, so one empty prefix makes the same
            // loop serve both layouts.
            const QStringList lados = modelo[0] == '1' ? QStringList{QStringLiteral("Ativo"), QStringLiteral("Passivo")}
                                                       : QStringList{QString()};
            for (ds.First(); !ds.Eof(); ds.Next())
                for (const QString& lado : lados) {
                    const QString cl = ds.FieldByName(lado + QStringLiteral("ClassifConta"))->AsString();
                    // In two columns the shorter side runs out of accounts first and its remaining
                    // cells are empty.
                    if (cl.isEmpty())
                        continue;
                    const Decimal saldo = ds.FieldByName(lado + QStringLiteral("SaldoAtual"))->AsDecimal();
                    vistos[cl] = saldo;
                    // at() throws for a classification outside groups 1 and 2, so an unexpected
                    // row fails the test instead of being compared with zero.
                    EXPECT_EQ(saldo, atual.at(cl)) << cl.toStdString();
                    const Decimal previo = ds.FieldByName(lado + QStringLiteral("SaldoAnterior"))->AsDecimal();
                    // Without the previous date the field still exists and must read zero, even
                    // though pDataBaseAnterior was passed.
                    EXPECT_EQ(previo, comAnterior ? antes.at(cl) : Decimal()) << cl.toStdString();
                    if (!lado.isEmpty())
                        EXPECT_EQ(cl.at(0), lado == QStringLiteral("Ativo") ? u'1' : u'2');
                }
            // every account of groups 1 and 2, none other
            EXPECT_EQ(vistos.size(), atual.size());
        }
}

} // namespace
