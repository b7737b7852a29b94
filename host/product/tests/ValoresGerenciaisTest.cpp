// Managerial amounts to the cent: a million managerial rows of 0,01 and amounts at the edge of
// the money range sum exactly through the statements' exact sum (Nutilsomavalor) on both
// engines, past the range too; the conversion of the stored managerial amounts keeps every cent
// of a database written before it.
#include "BancoProdutoTeste.h"

#include "host/db/Migracoes_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsomavalor_U.h"

#include <QDate>

using namespace ProdutoTeste;

namespace {

const char* const kLimite = "70368744177663.99";   // the largest amount of the money range

class ValoresGerenciais : public BancoProduto
{
protected:
    Decimal Soma(const QString& tabela, const QString& coluna, const QString& onde = QStringLiteral("1 = 1"))
    {
        auto cur = Con().ExecuteQuery(
            QStringLiteral("select %1 from %2 where %3").arg(Nutilsomavalor::Soma(Con(), coluna), tabela, onde));
        EXPECT_TRUE(cur->Next());
        return Nutilsomavalor::Ler(Con(), *cur, 0);
    }
    static Decimal D(const char* texto) { return *Decimal::Parse(QString::fromLatin1(texto)); }
};

} // namespace

TEST_F(ValoresGerenciais, UmMilhaoDeCentavosEValoresNoLimiteSomamExatos)
{
    // one statement, one transaction: a correctness test, not a speed test
    Con().StartTransaction();
    Con().ExecuteDirect(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000) "
        "insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
        "VALORLCTOGER, ORIGEMDADO) select 1, i, 1, 5, 10, '2026-03-10', 0.01, 1 from n"));
    Con().Commit();
    const QString centavos = QStringLiteral("CODIGOEMPRESA = 1");
    EXPECT_EQ(Soma("LCTOGER", "VALORLCTOGER", centavos).ToString(2), "10000.00");

    // each at the edge of the range, then the cents: the sums pass the range and keep every cent
    struct Linha { int empresa; const char* valor; };
    const Linha linhas[] = {{2, kLimite}, {2, kLimite}, {2, kLimite}, {2, "0.01"}, {3, kLimite}, {3, "-70368744177663.98"},
                            {4, "-70368744177663.99"}, {4, "-70368744177663.99"}, {4, "-0.01"}};
    int chave = 0;
    for (const Linha& l : linhas)
        Con().ExecuteDirect(QStringLiteral("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, "
                                           "CONTACTB, DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) values (:e, :k, 1, 5, 10, :dia, :v, 1)"),
                            {{QStringLiteral("e"), l.empresa}, {QStringLiteral("k"), ++chave},
                             {QStringLiteral("dia"), QDate(2026, 3, 10)}, {QStringLiteral("v"), QVariant::fromValue(D(l.valor))}});
    const struct { const char* onde; const char* soma; } somas[] = {
        {"CODIGOEMPRESA = 2", "211106232532991.98"},
        {"CODIGOEMPRESA = 3", "0.01"},
        {"CODIGOEMPRESA = 4", "-140737488355327.99"},
        {"CODIGOEMPRESA in (1, 2)", "211106232542991.98"},
        {"CODIGOEMPRESA = 9", "0.00"},   // no row
    };
    for (const auto& s : somas)
        EXPECT_EQ(Soma("LCTOGER", "VALORLCTOGER", QString::fromLatin1(s.onde)).ToString(2), s.soma) << s.onde;
}

TEST_F(ValoresGerenciais, ConversaoGuardaCadaCentavoGravado)
{
    // what an earlier writer may have left: on SQLite a REAL off its cents, written with the
    // amount-rounding triggers out of the way as a database of that time had them
    if (!EhPG())
        for (const char* t : {"LCTOGER", "IMPLSALDOGER", "ZERAMENTOGER", "ZERAMENTOGERMOEDA"})
            Con().ExecutarScript(QStringLiteral("drop trigger if exists VORN_RND_%1_I; drop trigger if exists VORN_RND_%1_U;")
                                     .arg(QLatin1String(t)));
    struct Caso { QVariant gravado; const char* centavos; };
    const Caso casos[] = {
        {0.1 + 0.2, "0.30"},
        {0.01, "0.01"},
        {100, "100.00"},
        {1234567.891 - 0.001, "1234567.89"},
        {70368744177663.99, kLimite},
        {-70368744177663.99, "-70368744177663.99"},
        {QVariant::fromValue(D("12345678901.23")), "12345678901.23"},
    };
    const QDate dia(2026, 3, 10);
    int chave = 0;
    for (const Caso& c : casos) {
        ++chave;
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, VALORLCTOGERMOEDA, ORIGEMDADO) values (1, ?, 1, 5, 10, ?, ?, ?, 1)",
             {chave, dia, c.gravado, c.gravado});
        Exec("insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, CODIGOCENTROCUSTO, "
             "VALORSALDOGER, ORIGEMDADO) values (1, 1, 0, 'LN', 10, ?, ?, 1)",
             {chave, c.gravado});
        // closing rows are positive by rule
        if (QString::fromLatin1(c.centavos).startsWith(u'-'))
            continue;
        for (const char* t : {"ZERAMENTOGER", "ZERAMENTOGERMOEDA"})
            Exec(QStringLiteral("insert into %1 (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB, "
                                "NATURLCTOGER, VALORZERAGER%2) values (1, 1, ?, ?, 10, 1, ?%3)")
                     .arg(QLatin1String(t), QLatin1String(t == QByteArray("ZERAMENTOGER") ? ", ORIGEMDADO" : ""),
                          QLatin1String(t == QByteArray("ZERAMENTOGER") ? ", 1" : "")),
                 {dia, chave, c.gravado});
    }
    // the conversions run again on this database
    Con().ExecuteDirect(QStringLiteral("delete from NH_MIGRACAO where (PASTA = 'posting' and NUMERO = 102) "
                                       "or (PASTA = 'core/processing' and NUMERO = 192)"));
    Migracoes::Aplicar(Con());

    const struct { const char* tabela; const char* coluna; const char* chave; } colunas[] = {
        {"LCTOGER", "VALORLCTOGER", "CHAVELCTOCTB"},
        {"LCTOGER", "VALORLCTOGERMOEDA", "CHAVELCTOCTB"},
        {"IMPLSALDOGER", "VALORSALDOGER", "CODIGOCENTROCUSTO"},
        {"ZERAMENTOGER", "VALORZERAGER", "CODIGOCENTROCUSTO"},
        {"ZERAMENTOGERMOEDA", "VALORZERAGER", "CODIGOCENTROCUSTO"},
    };
    for (const auto& col : colunas) {
        SCOPED_TRACE(std::string(col.tabela) + "." + col.coluna);
        chave = 0;
        for (const Caso& c : casos) {
            ++chave;
            if (QByteArray(col.tabela).startsWith("ZERAMENTO") && QString::fromLatin1(c.centavos).startsWith(u'-'))
                continue;
            const QString onde = QStringLiteral("%1 = %2").arg(QLatin1String(col.chave)).arg(chave);
            // the row reads its cents, and sums to them
            auto cur = Con().ExecuteQuery(QStringLiteral("select %1 from %2 where %3").arg(QLatin1String(col.coluna),
                                                                                            QLatin1String(col.tabela), onde));
            ASSERT_TRUE(cur->Next());
            Decimal lido;
            ASSERT_TRUE(cur->ValorDecimal(0, lido));
            EXPECT_EQ(lido.ToString(2), c.centavos) << chave;
            EXPECT_EQ(Soma(QString::fromLatin1(col.tabela), QString::fromLatin1(col.coluna), onde).ToString(2), c.centavos)
                << chave;
            if (!EhPG()) {
                // stored as the accounting amounts are: the REAL of the cents, an INTEGER when whole
                auto tipo = Con().ExecuteQuery(
                    QStringLiteral("select typeof(%1), %1 = VORN_CENTAVOS(%1) / 100.0 from %2 where %3")
                        .arg(QLatin1String(col.coluna), QLatin1String(col.tabela), onde));
                ASSERT_TRUE(tipo->Next());
                EXPECT_EQ(tipo->Value(1).toInt(), 1) << chave << " " << tipo->Value(0).toString().toStdString();
            }
        }
    }
}
