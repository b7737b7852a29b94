// Row count under a condition: values bound, names from code only.
#include "host/core/Excecoes.h"
#include "host/db/NutilQtdRegistro_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

// Counts rows of a small table through PegarQtdRegistro under different keys and conditions.
// Values travel as bound parameters, while table and column names become part of the SQL and are
// therefore checked as identifiers. The four seeded rows are three for EMP 1 and one for EMP 2,
// with one null name and one name containing a quote.
class QtdRegistroTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        BancoTesteFixture::SetUp();
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE Q (EMP INTEGER NOT NULL, COD BIGINT NOT NULL, NOME VARCHAR(20), PRIMARY KEY (EMP, COD));"
            "INSERT INTO Q VALUES (1, 1, 'um');"
            "INSERT INTO Q VALUES (1, 2, 'd''ois');"
            "INSERT INTO Q VALUES (1, 3, NULL);"
            "INSERT INTO Q VALUES (2, 1, 'um');"));
    }
};

TEST_F(QtdRegistroTest, ContaAsLinhasDaCondicaoComValoresLigados)
{
    struct Caso { const char* chave; const char* condicao; QVariantMap params; qint64 qtd; };
    // A condition may start with "where" or "and", and both give the same result as one without.
    // EMP 1 has three rows but NOME counts 2, because row (1, 3) has a null name. EMP 9 has no
    // rows and gives 0, not an error.
    const Caso casos[] = {
        {"COD", "", {}, 4},
        {"", "", {}, 4},
        {"*", "EMP = 1", {}, 3},
        {"COD", "EMP = :e", {{QStringLiteral("e"), 1}}, 3},
        {"COD", "where EMP = :e AND COD = :c", {{QStringLiteral("e"), 2}, {QStringLiteral("c"), 1}}, 1},
        {"COD", " and EMP = :e", {{QStringLiteral("e"), 9}}, 0},
        // count of a column leaves its nulls out
        {"NOME", "EMP = :e", {{QStringLiteral("e"), 1}}, 2},
        // a quote in a value is only a value
        {"COD", "NOME = :n", {{QStringLiteral("n"), QStringLiteral("d'ois")}}, 1},
        {"COD", "NOME = :n", {{QStringLiteral("n"), QStringLiteral("x' OR '1'='1")}}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicao);
        EXPECT_EQ(Nutildb::PegarQtdRegistro(QStringLiteral("Q"), QString::fromLatin1(c.chave),
                                            QString::fromLatin1(c.condicao), c.params), c.qtd);
    }
}

TEST_F(QtdRegistroTest, RecusaNomesQueNaoSaoIdentificadores)
{
    EXPECT_THROW(Nutildb::PegarQtdRegistro(QStringLiteral("Q; DROP TABLE Q"), QStringLiteral("COD"), QString()), Exception);
    EXPECT_THROW(Nutildb::PegarQtdRegistro(QStringLiteral("Q"), QStringLiteral("COD) FROM Q --"), QString()), Exception);
    // The table still answers with its four rows after the refused names.
    EXPECT_EQ(Nutildb::PegarQtdRegistro(QStringLiteral("Q"), QStringLiteral("COD"), QString()), 4);
}

} // namespace
