// Session parameters: names checked, values read back and by triggers, gone when the
// transaction ends, on both engines.
#include "host/core/Excecoes.h"
#include "host/testkit/BancoTeste.h"

using VornTestKit::BancoTesteFixture;

namespace {

// Sets and reads one named parameter on the fixture's connection and checks how long the value
// lives. A value can be set only inside a transaction and is gone once that ends, by commit or by
// rollback, so the tests open a transaction before they call Definir. Reading a parameter that has
// no value gives an empty string, not an error. Triggers read the same value from SQL, by a
// different route on each engine.
class ParametroSessaoTest : public BancoTesteFixture
{
protected:
    QString Ler() { return Con().ParametroSessao(QStringLiteral("vorn.teste")); }
    void Definir(const char* valor) { Con().SetParametroSessao(QStringLiteral("vorn.teste"), QString::fromLatin1(valor)); }
};

TEST_F(ParametroSessaoTest, NomesInvalidosSaoRecusados)
{
    // Setting outside a transaction is refused as well, so one is opened to make sure that the
    // name is what causes the error.
    Con().StartTransaction();
    // The names fail for different reasons: nothing at all, an empty part around a dot, a leading
    // digit, a quote, a space, a hyphen.
    for (const char* nome : {"", "vorn.", ".vorn", "vorn..x", "1vorn.x", "vorn.x'; select 1; --", "vorn x", "vorn.x-y"}) {
        SCOPED_TRACE(nome);
        EXPECT_THROW(Con().SetParametroSessao(QString::fromLatin1(nome), QStringLiteral("1")), Exception);
        EXPECT_THROW(Con().ParametroSessao(QString::fromLatin1(nome)), Exception);
    }
    Con().RollBack();
}

TEST_F(ParametroSessaoTest, ValeAteOFimDaTransacao)
{
    // No transaction is open yet, so there is nothing whose end could clear the value.
    EXPECT_THROW(Definir("1"), Exception);
    struct Caso
    {
        const char* nome;
        bool commit;
    };
    for (const Caso c : {Caso{"commit", true}, Caso{"rollback", false}}) {
        SCOPED_TRACE(c.nome);
        Con().StartTransaction();
        // In the second round this also shows that nothing remained from the first.
        EXPECT_EQ(Ler(), QString());
        Definir("1");
        EXPECT_EQ(Ler(), QStringLiteral("1"));
        Definir("2");
        EXPECT_EQ(Ler(), QStringLiteral("2"));
        if (c.commit)
            Con().Commit();
        else
            Con().RollBack();
        Con().StartTransaction();
        // Read in a new transaction: a commit saves the data but not the parameter.
        EXPECT_EQ(Ler(), QString());
        // an empty value clears it
        Definir("3");
        Definir("");
        EXPECT_EQ(Ler(), QString());
        Con().RollBack();
    }
}

// A trigger reads the value of the moment, through the same prepared statement each time.
TEST_F(ParametroSessaoTest, GatilhoLeOValorDoMomento)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10))"));
    // PostgreSQL can change NEW.V before the row is written. A SQLite trigger cannot assign to
    // NEW, so it updates the row after the insert and reads the parameter through the SQL function
    // VORN_PARAMETRO.
    if (EhPG()) {
        Con().ExecutarScript(QStringLiteral(
            "CREATE FUNCTION T_PARAM() RETURNS trigger AS $$ BEGIN "
            "NEW.V := current_setting('vorn.teste', true); RETURN NEW; END $$ LANGUAGE plpgsql;\n"
            "CREATE TRIGGER T_PARAM BEFORE INSERT ON T FOR EACH ROW EXECUTE FUNCTION T_PARAM();"));
    } else {
        Con().ExecutarScript(QStringLiteral("CREATE TRIGGER T_PARAM AFTER INSERT ON T BEGIN "
                                            "UPDATE T SET V = VORN_PARAMETRO('vorn.teste') WHERE ID = NEW.ID; END;"));
    }
    Con().StartTransaction();
    // The empty value sits between two others, so a "1" left over from the first insert would show
    // up in the second row.
    const char* valores[] = {"1", "", "abc"};
    for (int i = 0; i < 3; ++i) {
        Definir(valores[i]);
        Con().ExecuteDirect(QStringLiteral("INSERT INTO T (ID) VALUES (:id)"), {{QStringLiteral("id"), i}});
    }
    Con().Commit();
    // A cleared parameter may reach the column as null or as empty text; coalesce makes both
    // compare as "".
    auto cur = Con().ExecuteQuery(QStringLiteral("SELECT coalesce(V, '') FROM T ORDER BY ID"));
    QStringList lidos;
    while (cur->Next())
        lidos << cur->Value(0).toString();
    EXPECT_EQ(lidos, (QStringList{"1", "", "abc"}));
}

// SQLite: only the program sets a parameter; a trigger or a view stored in the database cannot.
TEST_F(ParametroSessaoTest, GatilhoNaoDefineParametro)
{
    if (EhPG())
        GTEST_SKIP() << "set_config is the server's";
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
    // Creating the trigger is accepted. The call with a second argument, which would set the
    // value, is refused only when the insert fires it.
    Con().ExecutarScript(QStringLiteral("CREATE TRIGGER T_DEFINE AFTER INSERT ON T BEGIN "
                                        "SELECT VORN_PARAMETRO('vorn.teste', '1'); END;"));
    Con().StartTransaction();
    EXPECT_THROW(Con().ExecuteDirect(QStringLiteral("INSERT INTO T (ID) VALUES (1)")), EDatabaseError);
    // The refused call left no value behind, seen in the same transaction.
    EXPECT_EQ(Ler(), QString());
    Con().RollBack();
}

} // namespace
