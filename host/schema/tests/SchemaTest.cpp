// Host tables: the seeded company, branch columns the module reads, the record log.
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/schema/NutilLog_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::EmpresaTesteFixture;

namespace {

using SchemaTest = EmpresaTesteFixture;

TEST_F(SchemaTest, EmpresaSemeadaTemDuasFiliais)
{
    // One field name gives a plain value, while names joined by ';', as in the next query, give a
    // list in the order they were asked for.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("ESTAB"), QStringLiteral("COUNT(*)"),
                                       QStringLiteral("CODIGOEMPRESA = 1")).toInt(), 2);
    const QVariantList f = Nutildb::PegarValorCampo(QStringLiteral("ESTAB"), QStringLiteral("INSCRFEDERAL;CAEPF;DATAINICIOATIV"),
                                                    QStringLiteral("CODIGOEMPRESA = 1 AND CODIGOESTAB = 2")).toList();
    EXPECT_EQ(f.value(0).toString(), QStringLiteral("11222333000262"));
    // SemearEmpresa leaves CAEPF out of its INSERT, so the column has to read back as NULL.
    EXPECT_TRUE(f.value(1).isNull());
    EXPECT_EQ(f.value(2).toDate(), QDate(2020, 1, 1));
    // Only company 1 was seeded, so a branch that points to company 99 has to be refused by the
    // database.
    EXPECT_THROW(Con().ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) "
                                                    "VALUES (99, 1, 'X')")), EDatabaseError);
}

TEST_F(SchemaTest, MunicipioPeloCodigoNasFiliaisEPessoas)
{
    // The municipality goes in first because the branch and the person below refer to its code,
    // and the join finds a name only through this row.
    Con().ExecuteDirect(QStringLiteral("INSERT INTO MUNICIPIO (CODIGOMUNIC, NOMEMUNIC, SIGLAESTADO) VALUES (4104808, 'CASCAVEL', 'PR')"));
    // Branch 2 alone gets the municipality. Branch 1 has none, so the inner join below yields
    // exactly one row for company 1: the first Next() succeeds and the second fails.
    Con().ExecuteDirect(QStringLiteral("UPDATE ESTAB SET CODIGOMUNIC = 4104808, CPFRESPCNO = '12345678909' "
                                       "WHERE CODIGOEMPRESA = 1 AND CODIGOESTAB = 2"));
    Con().ExecuteDirect(QStringLiteral("INSERT INTO PESSOA (CODIGOPESSOA, NOMEPESSOA, CODIGOMUNIC) VALUES (900, 'PESSOA', 4104808)"));
    auto c = Con().ExecuteQuery(QStringLiteral("SELECT M.NOMEMUNIC, E.CPFRESPCNO FROM ESTAB E JOIN MUNICIPIO M "
                                               "ON M.CODIGOMUNIC = E.CODIGOMUNIC WHERE E.CODIGOEMPRESA = 1"));
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toString(), QStringLiteral("CASCAVEL"));
    EXPECT_EQ(c->Value(1).toString(), QStringLiteral("12345678909"));
    EXPECT_FALSE(c->Next());
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("PESSOA"), QStringLiteral("CODIGOMUNIC"),
                                       QStringLiteral("CODIGOPESSOA = 900")).toInt(), 4104808);
}

TEST_F(SchemaTest, LogDBGravaUsuarioEData)
{
    // Set on the fixture's connection, which SetUp also made the host connection. The LogDB
    // overload without a connection argument therefore picks up this 7.
    Con().CodigoUsuario = 7;
    Nutil::LogDB(QStringLiteral("TESTE"), QStringLiteral("Saldos gerados"), QStringLiteral("SALDOCTB"), QStringLiteral("GERAR"), 1);
    // No filter is needed, since every test starts on a new database and this one writes a single
    // record.
    const QVariantList r = Nutildb::PegarValorCampo(QStringLiteral("NH_LOGDB"), QStringLiteral("CODIGOUSUARIO;DESCRICAO;DATAHORA"),
                                                    QString()).toList();
    EXPECT_EQ(r.value(0).toInt(), 7);
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Saldos gerados"));
    // LogDB takes the time itself, so the test can check only that a valid date and time came
    // back, not an exact value.
    EXPECT_TRUE(r.value(2).toDateTime().isValid());
}

} // namespace
