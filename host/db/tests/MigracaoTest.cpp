// Migration runner: global order, dialect bodies, one record each when run twice, hook.
#include "host/db/Migracoes_U.h"
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTeste;

namespace {

// Registers small migrations under folders of their own, opens test databases that apply them, and
// checks order, choice of dialect, records and refusals. The registry is shared by the whole
// process, so registration has to come before a BancoTeste is built, and each folder has to be
// removed afterwards or later databases would run it too. For that reason the tests build
// BancoTeste themselves instead of using the database fixture. A hook counts how often the
// conversion step ran.
class MigracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two folders whose numbers interleave; the second depends on the first's tables.
        Migracoes::Registrar(QStringLiteral("teste/b"),
                             {{20, QStringLiteral("filho"), QString(),
                               QStringLiteral("CREATE TABLE MIG_FILHO (ID INTEGER NOT NULL PRIMARY KEY, "
                                              "IDPAI INTEGER REFERENCES MIG_PAI (ID));")}});
        // Number 30 has three bodies under one name. The portable one calls a function that does
        // not exist, so the migration would fail if it were chosen over the dialect's body. The
        // scripts also hold semicolons that do not end a statement: in a comment, in a trigger
        // body and between $$ marks.
        Migracoes::Registrar(QStringLiteral("teste/a"),
                             {{10, QStringLiteral("pai"), QString(),
                               QStringLiteral("CREATE TABLE MIG_PAI (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(18,2));\n"
                                              "-- a comment; with a semicolon\n"
                                              "INSERT INTO MIG_PAI (ID, V) VALUES (1, 0);")},
                              {30, QStringLiteral("dialeto"), QString(), QStringLiteral("SELECT nao_existe_aqui();")},
                              {30, QStringLiteral("dialeto"), QStringLiteral("sqlite"),
                               QStringLiteral("CREATE TRIGGER MIG_T AFTER INSERT ON MIG_FILHO BEGIN "
                                              "UPDATE MIG_PAI SET V = V + 1; END;")},
                              {30, QStringLiteral("dialeto"), QStringLiteral("pg"),
                               QStringLiteral("CREATE FUNCTION mig_f() RETURNS trigger AS $$ BEGIN "
                                              "UPDATE MIG_PAI SET V = V + 1; RETURN NEW; END; $$ LANGUAGE plpgsql;\n"
                                              "CREATE TRIGGER MIG_T AFTER INSERT ON MIG_FILHO FOR EACH ROW "
                                              "EXECUTE FUNCTION mig_f();")}});
        // The hook captures this fixture, so TearDown has to clear it before the object goes away.
        Nutil::FDepoisConverter = [this] { ++m_conversoes; };
    }
    void TearDown() override
    {
        Nutil::FDepoisConverter = nullptr;
        Migracoes::Remover(QStringLiteral("teste/a"));
        Migracoes::Remover(QStringLiteral("teste/b"));
    }
    int m_conversoes = 0;
};

TEST_F(MigracaoTest, AplicarDuasVezesDeixaUmRegistroDeCada)
{
    BancoTeste banco;   // applies everything registered (host folders and these)
    TnDMConexao& con = banco.Conexao();
    // The hook ran once while the database was being built. The second Aplicar finds nothing
    // pending, returns 0 and leaves the count at 1.
    EXPECT_EQ(m_conversoes, 1);
    EXPECT_EQ(Migracoes::Aplicar(con), 0);
    EXPECT_EQ(m_conversoes, 1);
    auto cur = con.ExecuteQuery(QStringLiteral("SELECT PASTA, NUMERO, COUNT(*) FROM NH_MIGRACAO "
                                               "GROUP BY PASTA, NUMERO HAVING COUNT(*) > 1"));
    EXPECT_FALSE(cur->Next());
    // Three records, 10, 20 and 30: the three bodies of number 30 count as one migration.
    EXPECT_EQ(Nutildb::PegarValorCampo(con, QStringLiteral("NH_MIGRACAO"), QStringLiteral("COUNT(*)"),
                                       QStringLiteral("PASTA LIKE 'teste/%'")).toInt(), 3);
    // the dialect body ran instead of the portable one
    con.ExecuteDirect(QStringLiteral("INSERT INTO MIG_FILHO (ID, IDPAI) VALUES (1, 1)"));
    // The seed row has V = 0 and the trigger from the dialect body adds 1 for the inserted child,
    // so 1 shows that the trigger exists and fired once.
    EXPECT_EQ(Nutildb::PegarValorCampo(con, QStringLiteral("MIG_PAI"), QStringLiteral("V"), QStringLiteral("ID = 1")).toInt(), 1);
    // migrated amount columns keep what SQL writes rounded to their scale
    con.ExecuteDirect(QStringLiteral("UPDATE MIG_PAI SET V = 0.1 + 0.2"));
    // In binary floating point 0.1 + 0.2 is 0.30000000000000004, which is not equal to 0.3. The
    // match holds on SQLite only if the stored value was rounded to the two decimals of
    // NUMERIC(18,2).
    EXPECT_TRUE(Nutildb::PegarTemRegistro(con, QStringLiteral("MIG_PAI"), QStringLiteral("ID"), QStringLiteral("V = 0.3")));
}

TEST_F(MigracaoTest, OrdemGlobalPorNumeroDepoisPasta)
{
    QStringList ordem;
    for (const auto& m : Migracoes::EmOrdem(TipoConexao::SQLite)) {
        // The list also holds the folders registered by the program, so only the test ones are
        // kept.
        if (m.pasta.startsWith(u"teste/"))
            ordem << QStringLiteral("%1:%2").arg(m.pasta).arg(m.numero);
    }
    // The number decides first: teste/b:20 falls between the two of teste/a. Number 30 appears
    // once, since only one of its bodies applies to a dialect.
    EXPECT_EQ(ordem, (QStringList{"teste/a:10", "teste/b:20", "teste/a:30"}));
}

TEST_F(MigracaoTest, MigracaoQueFalhaNaoFicaRegistrada)
{
    // The first statement is valid and the second is not, so the failure comes when part of the
    // script has already run.
    Migracoes::Registrar(QStringLiteral("teste/c"), {{40, QStringLiteral("ruim"), QString(),
                                                      QStringLiteral("CREATE TABLE MIG_OK (ID INTEGER);\nCREATE TABLE;")}});
    EXPECT_THROW(BancoTeste banco, EDatabaseError);
    // TearDown knows only folders a and b. Left registered, this one would make the next database
    // fail to open.
    Migracoes::Remover(QStringLiteral("teste/c"));
}

// Two files of one number in a folder stop the start-up, both named; one migration's bodies for
// different dialects are not a repeat.
TEST_F(MigracaoTest, NumeroRepetidoNaPastaEhRecusado)
{
    const QString sql = QStringLiteral("SELECT 1;");
    struct Caso
    {
        const char* oque;
        QList<Migracao> lista;
        const char* recusa;   // empty: accepted
    };
    // A repeat is judged by number, name and dialect together. Two names under one number are
    // refused even for different dialects, and one name is refused when its dialect comes twice,
    // even with number 51 in between. One name with different dialects, with or without a portable
    // body, is a single migration. The messages build the file name from the number in four
    // digits, the name and the dialect, if there is one.
    const Caso casos[] = {
        {"dois nomes", {{50, "um", "", sql}, {50, "outro", "", sql}},
         "Número de migração repetido na pasta teste/d: 0050_um.sql e 0050_outro.sql."},
        {"dois nomes, dialetos", {{50, "um", "pg", sql}, {50, "outro", "sqlite", sql}},
         "Número de migração repetido na pasta teste/d: 0050_um.pg.sql e 0050_outro.sqlite.sql."},
        {"o mesmo dialeto", {{50, "um", "sqlite", sql}, {51, "dois", "", sql}, {50, "um", "sqlite", sql}},
         "Número de migração repetido na pasta teste/d: 0050_um.sqlite.sql e 0050_um.sqlite.sql."},
        {"par de dialetos", {{50, "um", "pg", sql}, {50, "um", "sqlite", sql}}, ""},
        {"portável e dialetos", {{50, "um", "", sql}, {50, "um", "pg", sql}, {50, "um", "sqlite", sql}}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        // Registering does not throw on a repeat. The folder is left out of Pastas and the reason
        // is kept in Recusas, to be raised when a database is opened.
        Migracoes::Registrar(QStringLiteral("teste/d"), c.lista);
        const QString recusa = QString::fromUtf8(c.recusa);
        EXPECT_EQ(Migracoes::Pastas().contains(QStringLiteral("teste/d")), recusa.isEmpty());
        EXPECT_EQ(Migracoes::Recusas(), recusa.isEmpty() ? QStringList() : QStringList{recusa});
        if (!recusa.isEmpty()) {
            try {
                BancoTeste banco;
                ADD_FAILURE() << "o banco abriu";
            } catch (const Exception& e) {
                // Opening a database reports the stored refusal word for word.
                EXPECT_EQ(e.Message(), recusa);
            }
        }
        // Removing the folder also clears its refusal; otherwise the next case would find two in
        // the list.
        Migracoes::Remover(QStringLiteral("teste/d"));
    }
    EXPECT_TRUE(Migracoes::Recusas().isEmpty());
}

} // namespace
