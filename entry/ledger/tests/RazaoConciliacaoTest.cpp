// The ledger against the balance engine over a randomized year: a few hundred entries of types
// LN, LS and LF on two branches, some edited or deleted after posting, opening balances, and the
// closing entries (origin "ZZ") of the result accounts on 31/12. For every analytic account the
// opening row equals the engine's previous balance and the last running balance its current one.
#include "RazaoTeste.h"

#include "host/product/Nutilproduto_U.h"

#include <QRandomGenerator>

namespace {

using RazaoTeste::Razao;

// The random year is added on top of the base fixture's own company and entries. Setup posts,
// edits, deletes and closes in that order, and the test then compares two independent readings of
// the same tables.
class RazaoConciliacao : public Razao
{
protected:
    void SetUp() override
    {
        Razao::SetUp();
        // Without an IFRS option the ledger turns balance type 1 into 0, and the type loop of the
        // test would check the corporate ledger twice.
        Exec("INSERT INTO OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) VALUES (1, '2020-01-01')");
        ControleOpcaoIFRS().LimparChave();
        // The fixed seed repeats the same draws in each run. Adding, removing or moving a draw
        // changes all the data that follows it.
        QRandomGenerator r(20260427);
        const qint64 contas[] = {111, 121, 122, 21, 31, 32, 41};
        const char* const tipos[] = {"LN", "LS", "LF"};
        // Account 21 gets its opening balance on the credit side, the others on the debit side.
        // Amounts run from 0.01 to 899.99.
        for (qint64 c : {111, 121, 21, 41})
            for (int estab : {1, 2})
                Saldo(c, "2025-12-31", c == 21 ? -1 : 1, QByteArray::number(r.bounded(1, 90000) / 100.0, 'f', 2).constData(), estab,
                      tipos[r.bounded(3)]);
        QList<qint64> chaves;
        for (int i = 0; i < 300; ++i) {
            const qint64 deb = contas[r.bounded(7)];
            qint64 cred = contas[r.bounded(7)];
            // An entry needs two different accounts, so the credit is drawn again until it differs
            // from the debit.
            while (cred == deb)
                cred = contas[r.bounded(7)];
            // The offset runs from 0 to 363, that is from 1 January to 30 December. This leaves
            // 31/12 to the closing entries alone, here and in the edits below.
            const QDate d = QDate(2026, 1, 1).addDays(r.bounded(364));
            const QByteArray data = d.toString(Qt::ISODate).toLatin1();
            const QByteArray valor = QByteArray::number(r.bounded(1, 500000) / 100.0, 'f', 2);
            chaves << Lancar(1 + r.bounded(2), data.constData(), deb, cred, valor.constData(), r.bounded(2) ? "AA" : "BB", 1,
                             "", 77, tipos[r.bounded(3)]);
        }
        // edited and deleted after posting (the stored balances follow)
        for (int i = 0; i < 30; ++i) {
            // Keys are drawn with repetition, so an entry can be edited twice, and in the next
            // loop a key that is already deleted matches nothing. The loops therefore change at
            // most 30 entries and delete at most 20.
            const qint64 k = chaves[r.bounded(int(chaves.size()))];
            Exec(QStringLiteral("UPDATE LCTOCTB SET VALORLCTOCTB = VALORLCTOCTB + 12.34, DATALCTOCTB = :d WHERE CODIGOEMPRESA = 1 "
                                "AND CHAVELCTOCTB = :k"),
                 {{"d", QDate(2026, 1, 1).addDays(r.bounded(364))}, {"k", k}});
        }
        for (int i = 0; i < 20; ++i)
            Exec(QStringLiteral("DELETE FROM LCTOCTB WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = :k"),
                 {{"k", chaves[r.bounded(int(chaves.size()))]}});
        // the national closing's entries: each result account zeroed against 21 per branch and type
        for (qint64 c : {31, 32, 41})
            for (int estab : {1, 2})
                for (const char* tipo : tipos) {
                    // The sums are read after the edits and deletions, so the closing fits what is
                    // left. They cover entries only: the opening balance of 41 is not included and
                    // survives the closing.
                    const Decimal deb = Decimal::FromVariant(Nutilproduto::PegarValor(
                        "select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBDEB = ? and "
                        "CODIGOESTAB = ? and TIPOLANCAMENTO = ?", {c, estab, QLatin1String(tipo)}));
                    const Decimal cred = Decimal::FromVariant(Nutilproduto::PegarValor(
                        "select coalesce(sum(VALORLCTOCTB), 0) from LCTOCTB where CODIGOEMPRESA = 1 and CONTACTBCRED = ? and "
                        "CODIGOESTAB = ? and TIPOLANCAMENTO = ?", {c, estab, QLatin1String(tipo)}));
                    const Decimal saldo = deb - cred;
                    if (saldo.IsZero())
                        continue;
                    const QByteArray v = saldo.Abs().ToString(2).toLatin1();
                    // Debits of 500 and credits of 200 leave 300 on the debit side, so 21 is
                    // debited and the account credited with 300. A credit balance swaps the two,
                    // since the amount itself is passed without sign.
                    if (saldo > Decimal())
                        Lancar(estab, "2026-12-31", 21, c, v.constData(), "ZZ", 0, "ZERAMENTO", 77, tipo);
                    else
                        Lancar(estab, "2026-12-31", c, 21, v.constData(), "ZZ", 0, "ZERAMENTO", 77, tipo);
                }
    }

    // One pair of balances per account, used both for what the engine reports and for what is read
    // back from the ledger rows.
    struct Motor { Decimal anterior, atual; };
    QHash<qint64, Motor> SaldosMotor(const QString& inicio, const QString& fim, const QString& estab, const QString& tipo)
    {
        std::unique_ptr<TnDMPowerParam> m(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
        for (const auto& [a, v] : std::vector<std::pair<const char*, QString>>{
                 {"pCodigoEmpresa", QStringLiteral("1")}, {"pDataInicial", inicio}, {"pDataFinal", fim},
                 {"pCodigoEstab", estab}, {"pTipoSaldoCtb", tipo}, {"pValidarPeriodoIFRS", QStringLiteral("0")}})
            m->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
        m->Executar();
        QHash<qint64, Motor> r;
        TnClientDataSet& ds = *m->nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            r.insert(ds.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt(),
                     {ds.FieldByName(QStringLiteral("SALDOANTERIOR"))->AsDecimal(), ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal()});
        return r;
    }
};

TEST_F(RazaoConciliacao, SaldosIguaisAosDoMotor)
{
    struct Periodo { const char* inicio; const char* fim; };
    // The second period starts mid-year, so its opening balances must take in earlier entries. The
    // third ends before 31/12 and so leaves the closing out.
    const Periodo periodos[] = {{"01/01/2026", "31/12/2026"}, {"15/07/2026", "31/12/2026"}, {"01/07/2026", "30/11/2026"}};
    int comparadas = 0;
    for (const Periodo& p : periodos)
        for (const char* estab : {"", "2"})
            for (const char* tipo : {"0", "1"}) {
                const std::string caso = std::string(p.inicio) + "-" + p.fim + " filial '" + estab + "' tipo " + tipo;
                auto dp = Novo();
                // pContasSemMov makes the ledger list accounts that have an opening balance but no
                // entry in the period. Without it they would read as zero here and differ from the
                // engine.
                Definir(*dp, {{"pDataInicial", QLatin1String(p.inicio)}, {"pDataFinal", QLatin1String(p.fim)},
                              {"pCodigoEstab", QLatin1String(estab)}, {"pTipoSaldoCtb", QLatin1String(tipo)},
                              {"pContasSemMov", QStringLiteral("1")}});
                dp->Executar();
                const auto motor = SaldosMotor(QLatin1String(p.inicio), QLatin1String(p.fim), QLatin1String(estab), QLatin1String(tipo));
                // the ledger's opening and last balance per account
                QHash<qint64, Motor> razao;
                TnClientDataSet& ds = *dp->nClientDataSet;
                for (ds.First(); !ds.Eof(); ds.Next()) {
                    const qint64 conta = ds.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt();
                    const QString natureza = ds.FieldByName(QStringLiteral("NATURCONTA"))->AsString();
                    const Decimal saldo = SaldoTexto(ds.FieldByName(QStringLiteral("VALORSALDOCTB"))->AsString(), natureza);
                    // A null key marks the opening row, whose text balance must also equal its
                    // numeric field.
                    if (ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->IsNull()) {
                        EXPECT_EQ(ds.FieldByName(QStringLiteral("VALORSALDOANT"))->AsDecimal(), saldo) << caso;
                        razao[conta].anterior = saldo;
                    }
                    // Each row overwrites this, so the last one of the account wins. An account
                    // with only an opening row ends with its opening balance.
                    razao[conta].atual = saldo;
                }
                for (qint64 c : {111, 121, 122, 21, 31, 32, 41}) {
                    if (c == 32 && QLatin1String(tipo) == QLatin1String("0"))
                        continue;   // an LF account is outside the corporate ledger
                    // An account missing from either side reads as zero on both ends, so absence
                    // passes only if the other side has zero too.
                    const Motor m = motor.value(c);
                    const Motor l = razao.value(c);
                    EXPECT_EQ(l.anterior, m.anterior) << caso << " conta " << c;
                    EXPECT_EQ(l.atual, m.atual) << caso << " conta " << c;
                    comparadas += !m.anterior.IsZero() && !m.atual.IsZero();
                }
            }
    // There are 3 periods x 2 branch filters x (6 + 7) accounts = 78 comparisons. Requiring more
    // than 40 with both balances nonzero keeps the test from passing on empty results.
    EXPECT_GT(comparadas, 40);   // most of them with balances on both ends
}

} // namespace
