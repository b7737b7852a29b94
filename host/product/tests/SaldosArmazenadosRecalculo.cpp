// Recomputation statements of the stored balance tables (see the header).
#include "SaldosArmazenadosRecalculo.h"

#include "host/core/Decimal.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildialeto_U.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>

namespace {

using ProdutoTeste::Linhas;
using ProdutoTeste::Ler;


// The daily rebuild (entries on each side plus national opening balances).
QString RecalculoDiario()
{
    // An LCTOCTB row names a debit and a credit account, so the union reads the table once per
    // side, with zero on the other. An entry of 100.00 debiting 10 and crediting 20 gives (10,
    // 100, 0) and (20, 0, 100); a null account drops that side. For opening balances,
    // NATUREZASALDO -1 goes to CRED and any other value to DEB. Only CODIGOMOEDA 0 is taken; the
    // others belong to RecalculoMoeda.
    return QStringLiteral(
        "SELECT CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOCTB, TIPOLANCAMENTO, sum(coalesce(DEB, 0)) DEB, "
        "sum(coalesce(CRED, 0)) CRED from ( "
        " SELECT L.CODIGOEMPRESA,  L.CODIGOESTAB,  L.DATALCTOCTB,  L.CONTACTBCRED CONTACTB,  L.TIPOLANCAMENTO, "
        " sum(cast(0 as Numeric(14,2))) DEB,  sum(L.VALORLCTOCTB) CRED  from LCTOCTB L  where L.CONTACTBCRED is not null "
        " group by L.CODIGOEMPRESA, L.CODIGOESTAB, L.DATALCTOCTB, L.CONTACTBCRED, L.TIPOLANCAMENTO "
        " UNION ALL "
        " SELECT L.CODIGOEMPRESA,  L.CODIGOESTAB,  L.DATALCTOCTB,  L.CONTACTBDEB CONTACTB,  L.TIPOLANCAMENTO, "
        " sum(L.VALORLCTOCTB) DEB,  sum(cast(0 as Numeric(14,2))) CRED  FROM LCTOCTB L  where L.CONTACTBDEB is not null "
        " group by L.CODIGOEMPRESA, L.CODIGOESTAB, L.DATALCTOCTB, L.CONTACTBDEB, L.TIPOLANCAMENTO "
        " UNION ALL "
        " select I.CODIGOEMPRESA,  I.CODIGOESTAB,  I.DATASALDO DATALCTOCTB,  I.CONTACTB,  I.TIPOLANCAMENTO, "
        " case when I.NATUREZASALDO = -1 then 0 else I.VALORSALDO end DEB, "
        " case when I.NATUREZASALDO = -1 then I.VALORSALDO else 0 end CRED  from IMPLSALDOCTB i  where I.CODIGOMOEDA = 0 "
        " ) mssqlalias group by mssqlalias.CODIGOEMPRESA, mssqlalias.CODIGOESTAB, mssqlalias.DATALCTOCTB, "
        "mssqlalias.CONTACTB, mssqlalias.TIPOLANCAMENTO ");
}

// Sums the daily query again by the dialect's first-of-month expression, so opening balances reach
// the monthly figures through it.
QString RecalculoMensal(TipoConexao tipo)
{
    const QString m = Nutildialeto::PegarSQLPrimeiroMes(QStringLiteral("C.DATALCTOCTB"), tipo);
    // The names VALORDEB and VALORCRED must stay: RecalculoAnual sums them when it is handed this
    // query.
    return QStringLiteral("select C.CODIGOEMPRESA, C.CODIGOESTAB, C.CONTACTB, %1 DATASALDO, C.TIPOLANCAMENTO, "
                          "sum(C.DEB) VALORDEB, sum(C.CRED) VALORCRED from (%2) C "
                          "group by C.CODIGOEMPRESA, C.CODIGOESTAB, C.CONTACTB, %1, C.TIPOLANCAMENTO")
        .arg(m, RecalculoDiario());
}

// Reads LCTOCTB directly, as the daily query does not carry CODIGOHISTCTB. Opening balances
// therefore take no part, and entries with a null CODIGOHISTCTB are left out.
QString RecalculoHistorico(TipoConexao tipo)
{
    const QString m = Nutildialeto::PegarSQLPrimeiroMes(QStringLiteral("L.DATALCTOCTB"), tipo);
    // Template for one side: %1 is the month, %2 the account column, %3 and %4 the debit and
    // credit expressions.
    QString lado = QStringLiteral(
        "SELECT L.CODIGOEMPRESA, L.CODIGOESTAB, %1 DATALCTOCTB, L.%2 CONTACTB, L.TIPOLANCAMENTO, L.CODIGOHISTCTB, "
        "%3 VALORDEB, %4 VALORCRED FROM LCTOCTB L WHERE L.%2 IS NOT NULL AND L.CODIGOHISTCTB IS NOT NULL "
        "GROUP BY L.CODIGOEMPRESA, L.CODIGOESTAB, %1, L.%2, L.TIPOLANCAMENTO, CODIGOHISTCTB");
    // The outer sum joins the two halves, so an account both debited and credited under one
    // CODIGOHISTCTB in a month comes out as a single row.
    return QStringLiteral("SELECT CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOCTB, TIPOLANCAMENTO, CODIGOHISTCTB, "
                          "SUM(VALORDEB) VALORDEB, SUM(VALORCRED) VALORCRED FROM (%1 UNION ALL %2) T "
                          "GROUP BY CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATALCTOCTB,TIPOLANCAMENTO,CODIGOHISTCTB")
        .arg(lado.arg(m, QStringLiteral("CONTACTBDEB"), QStringLiteral("SUM(L.VALORLCTOCTB)"),
                      QStringLiteral("CAST(0 AS NUMERIC(14,2))")),
             lado.arg(m, QStringLiteral("CONTACTBCRED"), QStringLiteral("CAST(0 AS NUMERIC(14,2))"),
                      QStringLiteral("SUM(L.VALORLCTOCTB)")));
}

// Currency rule: an entry's currency value counts in the functional currency of its branch at its
// date; opening balances in a currency count in it.
QString RecalculoMoeda()
{
    // Correlated on the alias L, so it fits only where LCTOCTB is called L. A null DATAFINAL
    // leaves the period open, and of overlapping periods the latest start wins. With no period
    // covering the date it yields null, and the outer WHERE drops the entry.
    const QString moeda = QStringLiteral(
        "(SELECT O.CODIGOMOEDA FROM OPCAOMOEDAFUNCIONAL O WHERE O.CODIGOEMPRESA = L.CODIGOEMPRESA "
        "AND O.CODIGOESTAB = L.CODIGOESTAB AND O.DATAINICIAL <= L.DATALCTOCTB "
        "AND (O.DATAFINAL IS NULL OR O.DATAFINAL >= L.DATALCTOCTB) ORDER BY O.DATAINICIAL DESC LIMIT 1)");
    return QStringLiteral(
               "SELECT CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO, sum(DEB), sum(CRED) "
               "FROM (SELECT L.CODIGOEMPRESA, L.CODIGOESTAB, %1 CODIGOMOEDA, L.CONTACTBDEB CONTACTB, "
               "L.DATALCTOCTB DATASALDO, L.TIPOLANCAMENTO, L.VALORLCTOMOEDA DEB, 0 CRED FROM LCTOCTB L "
               "WHERE L.CONTACTBDEB IS NOT NULL AND L.VALORLCTOMOEDA IS NOT NULL "
               "UNION ALL SELECT L.CODIGOEMPRESA, L.CODIGOESTAB, %1, L.CONTACTBCRED, L.DATALCTOCTB, L.TIPOLANCAMENTO, "
               "0, L.VALORLCTOMOEDA FROM LCTOCTB L WHERE L.CONTACTBCRED IS NOT NULL AND L.VALORLCTOMOEDA IS NOT NULL "
               "UNION ALL SELECT I.CODIGOEMPRESA, I.CODIGOESTAB, I.CODIGOMOEDA, I.CONTACTB, I.DATASALDO, I.TIPOLANCAMENTO, "
               "CASE WHEN I.NATUREZASALDO = -1 THEN 0 ELSE I.VALORSALDO END, "
               "CASE WHEN I.NATUREZASALDO = -1 THEN I.VALORSALDO ELSE 0 END FROM IMPLSALDOCTB I WHERE I.CODIGOMOEDA <> 0) X "
               "WHERE CODIGOMOEDA IS NOT NULL GROUP BY CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, "
               "TIPOLANCAMENTO")
        .arg(moeda);
}

QString RecalculoMoedaMensal(TipoConexao tipo)
{
    const QString m = Nutildialeto::PegarSQLPrimeiroMes(QStringLiteral("C.DATASALDO"), tipo);
    // RecalculoMoeda leaves its sums unnamed; the replace adds the names that C.DEB and C.CRED
    // refer to. It matches that text exactly, so both places must change together.
    return QStringLiteral("select C.CODIGOEMPRESA, C.CODIGOESTAB, C.CODIGOMOEDA, C.CONTACTB, %1, C.TIPOLANCAMENTO, "
                          "sum(C.DEB), sum(C.CRED) from (%2) C group by C.CODIGOEMPRESA, C.CODIGOESTAB, C.CODIGOMOEDA, "
                          "C.CONTACTB, %1, C.TIPOLANCAMENTO")
        .arg(m, RecalculoMoeda().replace(QLatin1String("sum(DEB), sum(CRED)"), QLatin1String("sum(DEB) DEB, sum(CRED) CRED")));
}

// The yearly table: monthly rows (a query, or the table) summed by calendar year.
QString RecalculoAnual(TipoConexao tipo, const QString& mensal)
{
    // Any type other than PostgreSQL takes the SQLite form. date_trunc returns a timestamp, hence
    // the cast; both turn 2026-03-01 into 2026-01-01.
    const QString ano = tipo == TipoConexao::PostgreSQL ? QStringLiteral("CAST(date_trunc('year', M.DATASALDO) AS DATE)")
                                                        : QStringLiteral("date(M.DATASALDO, 'start of year')");
    return QStringLiteral("select M.CODIGOEMPRESA, M.CODIGOESTAB, M.CONTACTB, %1 DATASALDO, M.TIPOLANCAMENTO, "
                          "sum(M.VALORDEB), sum(M.VALORCRED) from %2 M "
                          "group by M.CODIGOEMPRESA, M.CODIGOESTAB, M.CONTACTB, %1, M.TIPOLANCAMENTO")
        .arg(ano, mensal);
}

// Rows where `gravado` and `esperado` differ (the first 20 reported, naming `tabela`).
int Comparar(const char* tabela, const ProdutoTeste::Linhas& gravado, const ProdutoTeste::Linhas& esperado, int jaReportadas)
{
    int total = 0;
    // Keys of both sides, so a row present on only one of them is also found.
    QStringList chaves = gravado.keys() + esperado.keys();
    chaves.removeDuplicates();
    for (const QString& k : chaves) {
        // The -1 pair only fills in for a missing row. The contains tests below decide, since a
        // real row could hold -1.00 on both sides.
        const auto g = gravado.value(k, {Decimal(-1), Decimal(-1)});
        const auto e = esperado.value(k, {Decimal(-1), Decimal(-1)});
        if (!gravado.contains(k) || !esperado.contains(k) || g != e) {
            // Every difference is counted, but printing stops at 20 across calls: with 18 already
            // reported, two more are shown.
            if (++total + jaReportadas <= 20)
                ADD_FAILURE() << tabela << " " << k.toStdString() << " gravado "
                              << (gravado.contains(k) ? g.first.ToString(2).toStdString() + "/" + g.second.ToString(2).toStdString() : "-")
                              << " esperado "
                              << (esperado.contains(k) ? e.first.ToString(2).toStdString() + "/" + e.second.ToString(2).toStdString() : "-");
        }
    }
    return total;
}

} // namespace

namespace ProdutoTeste {

// The key is built by column position, so two queries compare only if they select their key
// columns in the same order, with one row per key: insert replaces an earlier row of equal key.
Linhas Ler(TnDMConexao& con, const QString& sql)
{
    Linhas r;
    auto cur = con.ExecuteQuery(sql);
    // At least two columns are needed. With seven, 0 to 4 form the key, such as
    // 1|1|10|2026-03-10|LN, and 5 and 6 are the amounts.
    const int n = cur->ColumnCount();
    while (cur->Next()) {
        QStringList chave;
        for (int i = 0; i < n - 2; ++i) {
            const QVariant v = cur->Value(i);
            chave << (v.metaType().id() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().trimmed());
        }
        r.insert(chave.join(QLatin1Char('|')), {Decimal::FromVariant(cur->Value(n - 2)).Round(2),
                                                Decimal::FromVariant(cur->Value(n - 1)).Round(2)});
    }
    return r;
}

// Each column list follows the select order of its recomputation, since Ler keys by position.
const TabelaSaldoArmazenado kTabelasSaldoArmazenado[6] = {
    {"SALDOCTB", "CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO"},
    {"SALDOCTBMENSAL", "CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO"},
    {"SALDOCTBMENSALHIST", "CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, CODIGOHISTCTB"},
    {"SALDOCTBMOEDA", "CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO"},
    {"SALDOCTBMOEDAMENSAL", "CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO"},
    {"SALDOCTBANUAL", "CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO"},
};

int DiferencasSaldosArmazenados(TnDMConexao& con)
{
    const TipoConexao tipo = con.PegarTipoCon();
    // Paired by index with kTabelasSaldoArmazenado, so the two must be reordered together. The
    // yearly query gets the monthly one in parentheses, as a derived table.
    const QString recalculo[] = {RecalculoDiario(), RecalculoMensal(tipo), RecalculoHistorico(tipo),
                                 RecalculoMoeda(), RecalculoMoedaMensal(tipo),
                                 RecalculoAnual(tipo, QLatin1Char('(') + RecalculoMensal(tipo) + QLatin1Char(')'))};
    int total = 0;
    for (int t = 0; t < 6; ++t) {
        const TabelaSaldoArmazenado& tab = kTabelasSaldoArmazenado[t];
        // The running total goes in as the count already reported, which makes the limit of 20
        // messages common to all six tables.
        total += Comparar(tab.nome, Ler(con, QStringLiteral("SELECT %1, VALORDEB, VALORCRED FROM %2")
                                                 .arg(QLatin1String(tab.colunas), QLatin1String(tab.nome))),
                          Ler(con, recalculo[t]), total);
    }
    return total;
}

int DiferencasSaldosAnuais(TnDMConexao& con)
{
    // The monthly table is read as stored, so an error in it that was carried into the yearly
    // table does not show here.
    return Comparar("SALDOCTBANUAL",
                    Ler(con, QStringLiteral("SELECT CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, "
                                            "VALORCRED FROM SALDOCTBANUAL")),
                    Ler(con, RecalculoAnual(con.PegarTipoCon(), QStringLiteral("SALDOCTBMENSAL"))), 0);
}

} // namespace ProdutoTeste
