// SQL datasets, ExecutarSQL/RefreshSQL, the provider's apply and GravarCDS on both engines.
#include "host/data/NDataSetProvider_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using VornTestKit::BancoTesteFixture;

namespace {

// Builds an exact Decimal from text with a point, without passing through a double. value() throws
// when the text does not parse, so a mistyped literal stops the test.
Decimal Dec(const char* t) { return Decimal::Parse(QString::fromLatin1(t)).value(); }

// Each test starts from the same three rows of CONTA: 1:10, 1:20 and 2:10. Expected texts, counts
// and sums in the tests below rest on these rows, so changing the seed means revising them.
class ProviderTest : public BancoTesteFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because the script below already needs the connection
        // behind Con().
        BancoTesteFixture::SetUp();
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE CONTA (EMPRESA SMALLINT NOT NULL, CONTA INTEGER NOT NULL, DESCR VARCHAR(40), "
            "  VALOR NUMERIC(18,2), DATA DATE, PRIMARY KEY (EMPRESA, CONTA));"
            "INSERT INTO CONTA VALUES (1, 10, 'Caixa', 100.10, '2026-01-05');"
            "INSERT INTO CONTA VALUES (1, 20, 'Bancos', 0.20, NULL);"
            "INSERT INTO CONTA VALUES (2, 10, 'Caixa 2', -5.55, '2026-02-01');"));
    }

    // Register-like trio: SQL dataset, provider, client dataset.
    struct Cadastro
    {
        // The order of these members matters. The provider points at `sql` and the client dataset
        // at the provider; members are destroyed in reverse, so each user goes before what it
        // points at.
        TnSQLDataSet sql;
        TnDataSetProvider provider{&sql};
        TnClientDataSet cds{QStringLiteral("nClientDataSet")};
        explicit Cadastro(const QString& comando)
        {
            sql.SetCommandText(comando);
            // These columns identify a row when changes are written back and when a single row is
            // read again.
            provider.ChavePrimaria = QStringLiteral("EMPRESA;CONTA");
            cds.SetProvider(&provider);
        }
    };

    // Table contents as "EMPRESA:CONTA:DESCR:VALOR" in key order.
    QStringList Tabela(TnDMConexao* con = nullptr)
    {
        // Reads the table with its own query, past the provider under test, so the texts show what
        // the database holds. A null DESCR appears as empty text and a null VALOR as "0.00".
        Nutildb::TnResultadoSQL r =
            Nutildb::AbrirSQL(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR from CONTA order by EMPRESA, CONTA"), {}, con);
        QStringList l;
        for (r->First(); !r->Eof(); r->Next())
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(r->FieldByName("EMPRESA")->AsString(), r->FieldByName("CONTA")->AsString(),
                          r->FieldByName("DESCR")->AsString(), r->FieldByName("VALOR")->AsDecimal().ToString(2));
        return l;
    }
};

} // namespace

TEST_F(ProviderTest, ExecutarSQLTiposIndiceERefresh)
{
    // The value list binds by position, so 1 goes to :pEmp. The result is a raw pointer that the
    // caller gives back through DestruirSQL, which also sets the variable to null.
    TnClientDataSet* ds = Nutildb::ExecutarSQL(
        QStringLiteral("select CONTA, EMPRESA, DESCR, VALOR, DATA from CONTA where EMPRESA >= :pEmp order by CONTA desc, EMPRESA"),
        QVariantList{1});
    struct Tipo
    {
        const char* campo;
        TFieldType tipo;
        int tamanho;
    };
    for (const Tipo& t : {Tipo{"CONTA", ftInteger, 0}, Tipo{"DESCR", ftString, 40}, Tipo{"VALOR", ftFMTBcd, 2},
                          Tipo{"DATA", ftDate, 0}}) {
        const TField* f = ds->FieldByName(t.campo);
        // An integer column may arrive in either integer width, so both are accepted; the other
        // types must match exactly.
        if (t.tipo == ftInteger) {
            EXPECT_TRUE(f->DataType() == ftInteger || f->DataType() == ftLargeint) << t.campo;
        } else {
            EXPECT_EQ(f->DataType(), t.tipo) << t.campo;
        }
        // A size of 0 in the table of cases means that the size is not checked.
        if (t.tamanho) {
            EXPECT_EQ(f->Size(), t.tamanho) << t.campo;
        }
    }
    // The index takes its fields from the query's order by, and the first row is CONTA 20, so the
    // descending order holds. FindKey takes its values in index order: {10, 2} means CONTA 10,
    // EMPRESA 2.
    EXPECT_EQ(ds->IndexFieldNames(), "CONTA;EMPRESA");
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->FieldByName("CONTA")->AsInteger(), 20);
    ASSERT_TRUE(ds->FindKey({10, 2}));
    EXPECT_EQ(ds->FieldByName("VALOR")->AsDecimal(), Dec("-5.55"));
    EXPECT_EQ(ds->FieldByName("DATA")->AsDate(), QDate(2026, 2, 1));
    // 100.10 + 0.20 - 5.55 = 94.75, summed as exact decimals.
    EXPECT_EQ(ds->SumFloatValue("VALOR"), Dec("94.75"));
    EXPECT_EQ(Nutildb::GetFieldRecordValues(*ds, "EMPRESA"), QVariantList({1, 1, 2}));

    // Repeating the parameter of the last run returns false, while a new value runs the query and
    // returns true, leaving the one row of company 2.
    EXPECT_FALSE(Nutildb::RefreshSQL(ds, QVariantList{1}));
    EXPECT_TRUE(Nutildb::RefreshSQL(ds, QVariantList{2}));
    EXPECT_EQ(ds->RecordCount(), 1);
    Con().ExecuteDirect(QStringLiteral("delete from CONTA where EMPRESA = 2"));
    // The row is gone from the table, but with the same parameter and no forcing the dataset keeps
    // its old copy. Passing true forces the read: the dataset becomes empty, and the result is
    // false although the query ran.
    EXPECT_FALSE(Nutildb::RefreshSQL(ds, QVariantList{2}, false));
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_FALSE(Nutildb::RefreshSQL(ds, QVariantList{2}, true));
    EXPECT_EQ(ds->RecordCount(), 0);
    Nutildb::DestruirSQL(ds);
    EXPECT_EQ(ds, nullptr);

    // A missing table is reported by the database as EDatabaseError. A parameter without a value
    // is caught as the more general Exception.
    EXPECT_THROW(Nutildb::ExecutarSQL(QStringLiteral("select * from NAOEXISTE")), EDatabaseError);
    EXPECT_THROW(Nutildb::ExecutarSQL(QStringLiteral("select * from CONTA where EMPRESA = :a"), QVariantList{}), Exception);
}

TEST_F(ProviderTest, AplicaInsercoesAlteracoesEExclusoes)
{
    // The table alias and the positional order by must not keep the provider from finding the
    // table CONTA and its columns to write to.
    Cadastro c(QStringLiteral("select t_t.EMPRESA, t_t.CONTA, t_t.DESCR, t_t.VALOR, t_t.DATA from CONTA t_t order by 1, 2"));
    c.cds.Open();
    ASSERT_EQ(c.cds.RecordCount(), 3);
    std::vector<TUpdateKind> vistos;
    // Records the kind of each applied row, so that the order of application can be compared
    // below.
    c.provider.AfterUpdateRecord = [&](TnDataSetProvider*, TnClientDataSet*, TUpdateKind k) { vistos.push_back(k); };

    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{1, 20}));
    c.cds.Edit();
    c.cds.FieldByName("DESCR")->SetAsString("Bancos conta movimento");
    c.cds.FieldByName("VALOR")->SetAsDecimal(Dec("1234567890123.45"));
    c.cds.Post();
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{2, 10}));
    c.cds.Delete();
    c.cds.Append();
    c.cds.FieldByName("EMPRESA")->SetAsInteger(3);
    c.cds.FieldByName("CONTA")->SetAsInteger(30);
    c.cds.FieldByName("DESCR")->SetAsString("Nova D'Ávila");
    // Text with a decimal comma is accepted and stored as 0.01. The apostrophe in the name above
    // must reach the database as data and not end a literal.
    c.cds.FieldByName("VALOR")->SetAsString("0,01");
    c.cds.Post();
    // a key change updates the row found by its old key
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{1, 10}));
    c.cds.Edit();
    c.cds.FieldByName("CONTA")->SetAsInteger(11);
    c.cds.Post();

    EXPECT_EQ(c.cds.ApplyUpdates(0), 0);
    EXPECT_EQ(c.cds.ChangeCount(), 0);
    // The changes are applied in the order they were made: 1:20 modified, 2:10 deleted, 3:30
    // inserted, and then 1:10 given its new key.
    EXPECT_EQ(vistos, std::vector<TUpdateKind>({ukModify, ukDelete, ukInsert, ukModify}));
    const QStringList esperado = {"1:11:Caixa:100.10", "1:20:Bancos conta movimento:1234567890123.45",
                                  "3:30:Nova D'Ávila:0.01"};
    EXPECT_EQ(Tabela(), esperado);
    // the dataset re-read from the database matches
    c.cds.Close();
    c.cds.Open();
    QStringList lido;
    for (c.cds.First(); !c.cds.Eof(); c.cds.Next())
        lido << QStringLiteral("%1:%2:%3:%4")
                    .arg(c.cds.FieldByName("EMPRESA")->AsString(), c.cds.FieldByName("CONTA")->AsString(),
                         c.cds.FieldByName("DESCR")->AsString(), c.cds.FieldByName("VALOR")->AsDecimal().ToString(2));
    EXPECT_EQ(lido, esperado);
}

// The money range holds on the columns the provider writes, typed or computed; a column of the
// query that is no column of the table, and a dataset without a provider, take any Decimal.
TEST_F(ProviderTest, LimiteMonetarioNasColunasGravadas)
{
    // DOBRO comes from an expression, so it has a field in the dataset but no column in the table
    // to be written to.
    Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR, VALOR * 2 as DOBRO from CONTA order by 1, 2"));
    c.cds.AddField(QStringLiteral("EMPRESA"), ftSmallint);
    c.cds.AddField(QStringLiteral("CONTA"), ftInteger);
    c.cds.AddField(QStringLiteral("DESCR"), ftString, 40);
    for (const char* campo : {"VALOR", "DOBRO"})
        c.cds.AddField(QLatin1String(campo), ftFMTBcd, 2, false, 18);
    c.cds.Open();
    // A hundred times the limit, so that a value refused on VALOR can still be shown to fit where
    // no range applies.
    const Decimal alem = Decimal::LimiteMonetario() * Decimal(100);
    TField* valor = c.cds.FieldByName("VALOR");
    TField* dobro = c.cds.FieldByName("DOBRO");
    c.cds.First();
    c.cds.Edit();
    struct Recusa
    {
        const char* caso;
        std::function<void()> gravar;
    };
    // The limit is exclusive: the value of LimiteMonetario() itself is refused, and the highest
    // accepted is 70368744177663.99. Each way of setting VALOR is tried. The last case shows that
    // typed text is held to the range on DOBRO too, though SetAsDecimal on it is not.
    const Recusa recusas[] = {
        {"SetAsDecimal", [&] { valor->SetAsDecimal(Decimal::LimiteMonetario()); }},
        {"SetValue", [&] { valor->SetValue(QVariant::fromValue(alem)); }},
        {"SetAsString", [&] { valor->SetAsString(QStringLiteral("-70368744177664")); }},
        {"SetText", [&] { valor->SetText(QStringLiteral("70.368.744.177.664,00")); }},
        {"SetText noutra coluna", [&] { dobro->SetText(QStringLiteral("70.368.744.177.664,00")); }},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.caso);
        try {
            r.gravar();
            // ADD_FAILURE records the failure and lets the loop go on, so the remaining setters
            // are still tried.
            ADD_FAILURE() << "aceito";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("está fora do limite dos valores (até 70.368.744.177.663,99)")))
                << e.Message().toStdString();
        }
    }
    // Five refusals later the field still holds the value read from the table: a refused set
    // changes nothing.
    EXPECT_EQ(valor->AsDecimal(), Dec("100.10"));
    valor->SetAsDecimal(Dec("70368744177663.99"));
    // The same amount that VALOR refused is taken by DOBRO, because the provider does not write
    // that column.
    dobro->SetAsDecimal(alem);
    EXPECT_EQ(dobro->AsDecimal(), alem);
    c.cds.Post();
    // The apply succeeds with the highest accepted amount in VALOR, and the outsized DOBRO takes
    // no part in the write.
    EXPECT_EQ(c.cds.ApplyUpdates(0), 0);
    EXPECT_EQ(Tabela().first(), "1:10:Caixa:70368744177663.99");

    TnClientDataSet memoria;
    memoria.AddField(QStringLiteral("VALOR"), ftFMTBcd, 2, false, 18);
    memoria.CreateDataSet();
    memoria.Append();
    memoria.FieldByName("VALOR")->SetAsDecimal(alem);
    memoria.Post();
    EXPECT_EQ(memoria.SumFloatValue(QStringLiteral("VALOR")), alem);
}

TEST_F(ProviderTest, LinhaComErroNaoGravaNada)
{
    struct Caso
    {
        const char* nome;
        bool tratadorPadrao;
        int maxErros;
        int errosEsperados;
        QStringList banco;
    };
    const QStringList original = {"1:10:Caixa:100.10", "1:20:Bancos:0.20", "2:10:Caixa 2:-5.55"};
    // Both cases send the same three changes. With the default handler and no error allowed, the
    // one duplicate key undoes the lot. With -1 there is no limit on errors, and the good row 5:50
    // stays.
    const Caso casos[] = {
        {"padrão desfaz tudo", true, 0, 1, original},
        {"tolerância grava o resto", false, -1, 1, {"1:10:Caixa:100.10", "1:20:Bancos:0.20", "2:10:Caixa 2:-5.55", "5:50:boa:0.00"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR from CONTA"));
        c.cds.Open();
        // The values follow the order of the names given: CONTA 20, EMPRESA 1.
        ASSERT_TRUE(c.cds.Locate("CONTA;EMPRESA", QVariantList{20, 1}));
        c.cds.Edit();
        c.cds.FieldByName("DESCR")->SetAsString("alterada");
        c.cds.Post();
        c.cds.Append();   // duplicate key
        c.cds.FieldByName("EMPRESA")->SetAsInteger(1);
        c.cds.FieldByName("CONTA")->SetAsInteger(10);
        c.cds.Post();
        c.cds.Append();
        c.cds.FieldByName("EMPRESA")->SetAsInteger(5);
        c.cds.FieldByName("CONTA")->SetAsInteger(50);
        c.cds.FieldByName("DESCR")->SetAsString("boa");
        c.cds.FieldByName("VALOR")->SetAsInteger(0);
        c.cds.Post();
        if (!caso.tratadorPadrao) {
            // the row that failed is put back; the update is abandoned
            c.provider.OnReconcileError = [](TnClientDataSet*, const EDatabaseError&, TUpdateKind, TReconcileAction& a) {
                a = raCancel;
            };
            // Setting `aplicado` tells the provider that the hook has dealt with the row. The
            // change to 1:20 therefore counts as applied without being written, which is why the
            // expected table still says "Bancos".
            c.provider.BeforeUpdateRecord = [](TnDataSetProvider*, TnClientDataSet* d, TUpdateKind k, bool& aplicado) {
                aplicado = k == ukModify && d->FieldByName("DESCR")->AsString() == "alterada";
            };
        }
        int ganchos = 0;
        // -1 stands for a hook that did not run, so a missing call cannot pass for an error kind.
        int tipoErro = -1;
        QVariant contaComErro;
        c.provider.OnUpdateError = [&](TnDataSetProvider*, TnClientDataSet* d, const EDatabaseError& e, TUpdateKind k,
                                       TUpdateAction& resposta) {
            ++ganchos;
            tipoErro = Nutilexception::ErroBanco(e);
            contaComErro = d->FieldByName("CONTA")->Value();
            EXPECT_EQ(k, ukInsert);
            // uaFail counts the row as an error and does not try it again, so the hook runs once.
            resposta = uaFail;
        };
        // The default reconcile handler raises the error, so ApplyUpdates does not return a count.
        // The failure kind is still kept in the exception, and the error count and text can be
        // read from the provider afterwards.
        if (caso.tratadorPadrao) {
            try {
                c.cds.ApplyUpdates(caso.maxErros);
                ADD_FAILURE() << "o tratador padrão deveria levantar o erro";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Tipo(), TipoErroBanco::ChavePrimaria);
            }
            EXPECT_EQ(c.cds.ChangeCount(), 3);   // nothing left the change log
        } else {
            // One error is returned, but the change log is empty: raCancel dropped the duplicate
            // row. That leaves the three original rows and 5:50, four in all.
            EXPECT_EQ(c.cds.ApplyUpdates(caso.maxErros), caso.errosEsperados);
            EXPECT_EQ(c.cds.ChangeCount(), 0);
            EXPECT_EQ(c.cds.RecordCount(), 4);
        }
        EXPECT_EQ(c.provider.ErrorCount(), caso.errosEsperados);
        EXPECT_FALSE(c.provider.LastError().isEmpty());
        EXPECT_EQ(ganchos, 1);
        EXPECT_EQ(tipoErro, 1);
        EXPECT_EQ(contaComErro.toInt(), 10);
        EXPECT_EQ(Tabela(), caso.banco);
        // Neither the rollback nor the partial commit may leave a transaction open, or the next
        // statement would run inside it.
        EXPECT_FALSE(Con().EmTransacao());
        Con().ExecuteDirect(QStringLiteral("delete from CONTA where EMPRESA = 5"));
    }
}

TEST_F(ProviderTest, LinhaAlteradaPorOutraConexaoEhTipo3)
{
    struct Caso
    {
        const char* nome;
        TUpdateMode modo;
        const char* outro;   // what the other connection does meanwhile
        bool excluir;        // we delete instead of update
    };
    // In each case the statement finds no row to change. With upWhereKeyOnly the old key 1:10 is
    // gone. With upWhereChanged the old value of the changed field is compared as well, so DESCR
    // 'outro' no longer matches 'Caixa' although the key does.
    const Caso casos[] = {
        {"excluída", upWhereKeyOnly, "delete from CONTA where EMPRESA = 1 and CONTA = 10", false},
        {"chave trocada", upWhereKeyOnly, "update CONTA set CONTA = 15 where EMPRESA = 1 and CONTA = 10", true},
        {"mesmo campo alterado", upWhereChanged, "update CONTA set DESCR = 'outro' where EMPRESA = 1 and CONTA = 10", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Puts row 1:10 back before each case. An earlier case may have deleted it or moved it to
        // key 15, so both keys are cleared first.
        Con().ExecuteDirect(QStringLiteral("delete from CONTA where EMPRESA = 1 and CONTA in (10, 15)"));
        Con().ExecuteDirect(QStringLiteral("insert into CONTA (EMPRESA, CONTA, DESCR) values (1, 10, 'Caixa')"));
        Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR from CONTA"));
        c.provider.UpdateMode = caso.modo;
        c.cds.Open();
        ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{1, 10}));
        if (caso.excluir) {
            c.cds.Delete();
        } else {
            c.cds.Edit();
            c.cds.FieldByName("DESCR")->SetAsString("minha");
            c.cds.Post();
        }
        // The other connection makes its change after our dataset has read the row and is released
        // before our apply, so that it holds no lock in the way.
        auto outra = m_banco->NovaConexao();
        outra->ExecuteDirect(QString::fromLatin1(caso.outro));
        outra.reset();
        // Without the default handler, which would raise, ApplyUpdates returns its error count.
        // The change stays in the log, so the second apply below meets the same conflict.
        c.provider.OnReconcileError = nullptr;
        EXPECT_EQ(c.cds.ApplyUpdates(0), 1);
        EXPECT_EQ(c.cds.ChangeCount(), 1);
        EXPECT_FALSE(c.provider.LastError().isEmpty());
        // the error kind reaches the hook
        int tipo = -1;
        c.provider.OnUpdateError = [&](TnDataSetProvider*, TnClientDataSet*, const EDatabaseError& e, TUpdateKind,
                                       TUpdateAction&) { tipo = Nutilexception::ErroBanco(e); };
        // The hook leaves the answer as it came and just notes the kind: 3 is what a row changed
        // or removed by someone else gives, unlike the 1 of a duplicate key.
        c.cds.ApplyUpdates(0);
        EXPECT_EQ(tipo, 3);
    }
}

TEST_F(ProviderTest, BuscaSobDemandaERelerRegistro)
{
    Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR from CONTA"));
    // With mode 2 the open brings the fields but no rows; rows come in through FetchRegistros.
    c.provider.ModoFetch = 2;
    c.cds.Open();
    EXPECT_EQ(c.cds.RecordCount(), 0);
    EXPECT_EQ(c.cds.FieldCount(), 4);
    // Fetches add to what is loaded. The first brings 1:10 and 1:20; the second matches 1:10 and
    // 2:10 but adds just the missing 2:10, so two rows become three.
    c.cds.FetchRegistros(QStringLiteral("EMPRESA = 1"));
    EXPECT_EQ(c.cds.RecordCount(), 2);
    c.cds.FetchRegistros(QStringLiteral("CONTA = 10"));
    EXPECT_EQ(c.cds.RecordCount(), 3);   // (1, 10) is not fetched twice
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{2, 10}));
    Con().ExecuteDirect(QStringLiteral("update CONTA set DESCR = 'relida' where EMPRESA = 2"));
    // Reads the current row again from the table by its key. The new text is taken as the stored
    // state, not as an edit, so the change log stays empty.
    c.cds.RefreshRecord();
    EXPECT_EQ(c.cds.FieldByName("DESCR")->AsString(), "relida");
    EXPECT_EQ(c.cds.ChangeCount(), 0);
    // fields made from the result follow a new command; declared ones stay
    c.cds.Close();
    // The command is replaced while the dataset is closed, and mode 0 makes the next open bring
    // the rows as well.
    c.sql.SetCommandText(QStringLiteral("select CONTA, DATA from CONTA"));
    c.provider.ModoFetch = 0;
    c.cds.Open();
    EXPECT_EQ(c.cds.FieldNames(), QStringList({"CONTA", "DATA"}));
    // With one declared field, the other columns of "select *" add no fields, even on a second
    // open. The size of 10 is the dataset's own, apart from the column's 40.
    TnClientDataSet declarado("cdsDeclarado");
    declarado.AddField("DESCR", ftString, 10);
    declarado.SetProvider(&c.provider);
    c.sql.SetCommandText(QStringLiteral("select * from CONTA order by DESCR"));
    declarado.Open();
    declarado.Close();
    declarado.Open();
    EXPECT_EQ(declarado.FieldNames(), QStringList({"DESCR"}));
    EXPECT_EQ(declarado.RecordCount(), 3);
}

// A hooked column is fetched through the SQL dataset's handler at open, on-demand fetch and
// re-read of a row, reading the row's other columns; a refused fetch gives no value.
TEST_F(ProviderTest, BuscaDeCampoPeloGancho)
{
    // TEXTO is a constant in the query, so whatever follows the "x" in its value must come from
    // the handler.
    Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, cast('x' as varchar(40)) TEXTO from CONTA"));
    int chamadas = 0;
    // The column is registered in lower case and reported as TEXTO; `coluna` also finds names in
    // either case. `valor` arrives with the query's value and is replaced in place. Returning
    // false, as for CONTA 20, leaves the field null instead of keeping the "x".
    c.sql.SetOnGetFieldData({QStringLiteral("texto")}, [&](const QString& campo, QVariant& valor, const auto& coluna) {
        ++chamadas;
        EXPECT_EQ(campo, QStringLiteral("TEXTO"));
        if (coluna(QStringLiteral("conta")).toInt() == 20)
            return false;
        valor = valor.toString() + u'-' + coluna(QStringLiteral("DESCR")).toString();
        return true;
    });
    c.cds.Open();
    // One call for each of the three rows read at open.
    EXPECT_EQ(chamadas, 3);
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{1, 10}));
    EXPECT_EQ(c.cds.FieldByName("TEXTO")->AsString(), "x-Caixa");
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{1, 20}));
    EXPECT_TRUE(c.cds.FieldByName("TEXTO")->IsNull());
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{2, 10}));
    Con().ExecuteDirect(QStringLiteral("update CONTA set DESCR = 'relida' where EMPRESA = 2"));
    // The re-read runs the handler again, and it sees the new DESCR of the same read: "x" and
    // "relida" give "x-relida".
    c.cds.RefreshRecord();
    EXPECT_EQ(c.cds.FieldByName("TEXTO")->AsString(), "x-relida");
    c.cds.Close();
    c.provider.ModoFetch = 2;
    c.cds.Open();
    // Rows fetched on demand pass through the handler too, with their other columns available.
    c.cds.FetchRegistros(QStringLiteral("EMPRESA = 1 and CONTA = 10"));
    ASSERT_EQ(c.cds.RecordCount(), 1);
    EXPECT_EQ(c.cds.FieldByName("TEXTO")->AsString(), "x-Caixa");
    EXPECT_EQ(c.cds.FieldByName("DESCR")->AsString(), "Caixa");
}

TEST_F(ProviderTest, GravarCDS)
{
    TnClientDataSetMem ds("cdsGravar");
    ds.AddField("EMPRESA", ftSmallint);
    ds.AddField("CONTA", ftInteger);
    ds.AddField("DESCR", ftString, 40);
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds.AddField("EXTRA", ftString, 5);   // not a column of the table: left out
    ds.CreateDataSet();
    struct L
    {
        int empresa, conta;
        const char* descr;
        const char* valor;
    };
    // One key that is already in the table and one that is new, so that a single write takes both
    // paths.
    for (const L& l : {L{1, 10, "Caixa novo", "1.00"}, L{4, 40, "Quarta", "4.44"}}) {
        ds.Append();
        ds.FieldByName("EMPRESA")->SetAsInteger(l.empresa);
        ds.FieldByName("CONTA")->SetAsInteger(l.conta);
        ds.FieldByName("DESCR")->SetAsString(l.descr);
        ds.FieldByName("VALOR")->SetAsString(l.valor);
        ds.FieldByName("EXTRA")->SetAsString("x");
        ds.Post();
    }
    struct Caso
    {
        bool alterar;
        int inseridos, alterados, ignorados;
        QStringList banco;
    };
    // The second case builds on the first. Without altering, 4:40 is inserted and the existing
    // 1:10 ignored. With altering, 4:40 is in the table by then, so both rows are updates and
    // nothing is inserted.
    const Caso casos[] = {
        {false, 1, 0, 1, {"1:10:Caixa:100.10", "1:20:Bancos:0.20", "2:10:Caixa 2:-5.55", "4:40:Quarta:4.44"}},
        {true, 0, 2, 0, {"1:10:Caixa novo:1.00", "1:20:Bancos:0.20", "2:10:Caixa 2:-5.55", "4:40:Quarta:4.44"}},
    };
    for (const Caso& c : casos) {
        // the connection's savepoint setting is the caller's: a write leaves it as it found it
        Con().SetSavepointPorComando(!c.alterar);
        const Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA", c.alterar);
        EXPECT_EQ(Con().SavepointPorComando(), !c.alterar);
        // Puts the setting back to true, as the shared connection is used again by the next case.
        Con().SetSavepointPorComando(true);
        EXPECT_EQ(r.Inseridos, c.inseridos);
        EXPECT_EQ(r.Alterados, c.alterados);
        EXPECT_EQ(r.Ignorados, c.ignorados);
        EXPECT_EQ(Tabela(), c.banco);
    }
    // The key column must exist; an unknown name raises instead of writing rows without a way to
    // match them.
    EXPECT_THROW(Nutildb::GravarCDS(ds, "CONTA", "NAOEXISTE"), Exception);
}

// Fields written only into new rows: an existing key keeps its value there, a new row gets the
// dataset's; with every other field left out the existing row is still counted as altered.
TEST_F(ProviderTest, GravarCDSCamposSoNaInclusao)
{
    TnClientDataSetMem ds("cdsGravar");
    ds.AddField("EMPRESA", ftSmallint);
    ds.AddField("CONTA", ftInteger);
    ds.AddField("DESCR", ftString, 40);
    ds.AddField("VALOR", ftFMTBcd, 2, false, 18);
    ds.CreateDataSet();
    // Key 10 exists with VALOR 100.10, and key 30 is new.
    for (int conta : {10, 30}) {
        ds.Append();
        ds.FieldByName("EMPRESA")->SetAsInteger(1);
        ds.FieldByName("CONTA")->SetAsInteger(conta);
        ds.FieldByName("DESCR")->SetAsString("Nova");
        ds.FieldByName("VALOR")->SetAsString("9.99");
        ds.Post();
    }
    Nutildb::TnOpcoesGravacao opcoes;
    opcoes.SoNaInclusao = {"VALOR"};
    Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA", opcoes);
    EXPECT_EQ(r.Inseridos, 1);
    EXPECT_EQ(r.Alterados, 1);
    // Row 1:10 takes the new DESCR but keeps 100.10, while the new row 1:30 gets 9.99.
    EXPECT_EQ(Tabela(), (QStringList{"1:10:Nova:100.10", "1:20:Bancos:0.20", "1:30:Nova:9.99", "2:10:Caixa 2:-5.55"}));
    // the plan kept for the same fields without the option writes the value again
    r = Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA");
    EXPECT_EQ(r.Alterados, 2);
    EXPECT_EQ(Tabela(), (QStringList{"1:10:Nova:9.99", "1:20:Bancos:0.20", "1:30:Nova:9.99", "2:10:Caixa 2:-5.55"}));
    opcoes.SoNaInclusao = {"DESCR", "VALOR"};
    // The first record is 1:10. Its text is changed to "Outra" so that a wrong write of DESCR
    // would show in the first line of the table.
    ds.First();
    ds.Edit();
    ds.FieldByName("DESCR")->SetAsString("Outra");
    ds.Post();
    r = Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA", opcoes);
    EXPECT_EQ(r.Alterados, 2);
    EXPECT_EQ(Tabela()[0], "1:10:Nova:9.99");
}

// Dates written by GravarCDS: each row its own (repeated, changed by a hook, null, updated);
// the columns the caller read are the ones written.
TEST_F(ProviderTest, GravarCDSDatas)
{
    TnClientDataSetMem ds("cdsGravar");
    ds.AddField("EMPRESA", ftSmallint);
    ds.AddField("CONTA", ftInteger);
    ds.AddField("DATA", ftDate);
    ds.AddField("DESCR", ftString, 40);
    ds.CreateDataSet();
    const QDate d1(2026, 3, 1), d2(2026, 3, 2), d3(2026, 12, 31);
    // Rows 1 and 3 share a date with another one between them, so a value kept from the row before
    // would show. The empty QDate stands for a null, and 1:10 already exists and is updated.
    for (auto [empresa, conta, data] : {std::tuple{3, 1, d1}, {3, 2, d2}, {3, 3, d1}, {3, 4, QDate()}, {1, 10, d2}}) {
        ds.Append();
        ds.FieldByName("EMPRESA")->SetAsInteger(empresa);
        ds.FieldByName("CONTA")->SetAsInteger(conta);
        ds.FieldByName("DATA")->SetAsDate(data);
        // This text is in the dataset but not in Colunas, so it must not reach the table.
        ds.FieldByName("DESCR")->SetAsString("fora");
        ds.Post();
    }
    Nutildb::TnOpcoesGravacao opcoes;
    opcoes.Colunas = {"EMPRESA", "CONTA", "DATA"};
    // The hook sees the row about to be written and may change its values; column names match in
    // either case. Row 3:2 leaves the dataset with d2 and is written with d3.
    opcoes.AntesGravar = [&](Nutildb::TnLinhaGravacao& l) {
        if (l.Valor("conta").toInt() == 2)
            l.SetValor("Data", d3);
    };
    const Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA", opcoes);
    EXPECT_EQ(r.Inseridos, 4);
    EXPECT_EQ(r.Alterados, 1);
    Nutildb::TnResultadoSQL l = Nutildb::AbrirSQL(
        QStringLiteral("select EMPRESA, CONTA, DATA, DESCR from CONTA where EMPRESA = 3 or (EMPRESA = 1 and CONTA = 10) "
                       "order by EMPRESA, CONTA"), {});
    QStringList lido;
    for (l->First(); !l->Eof(); l->Next())
        lido << QStringLiteral("%1:%2:%3:%4").arg(l->FieldByName("EMPRESA")->AsString(), l->FieldByName("CONTA")->AsString(),
                                                  l->FieldByName("DATA")->AsDate().toString(Qt::ISODate),
                                                  l->FieldByName("DESCR")->AsString());
    // Row 1:10 gets the date and keeps "Caixa", since DESCR was not among the columns. The
    // inserted rows have an empty DESCR, and 3:4 has a null date, which prints as nothing.
    EXPECT_EQ(lido, QStringList({"1:10:2026-03-02:Caixa", "3:1:2026-03-01:", "3:2:2026-12-31:", "3:3:2026-03-01:", "3:4::"}));
}

// The hooks of GravarCDS: values changed before the write, refused rows corrected and tried
// again, left alone, counted or raised.
TEST_F(ProviderTest, GravarCDSComGanchos)
{
    TnClientDataSetMem ds("cdsGravar");
    ds.AddField("EMPRESA", ftSmallint);
    ds.AddField("CONTA", ftInteger);
    ds.AddField("DESCR", ftString, 40);
    ds.CreateDataSet();
    // The first row takes the existing key 1:10 and is refused; the second is free. The hook's
    // checks below rest on the refused one being row 0.
    for (int conta : {10, 30}) {
        ds.Append();
        ds.FieldByName("EMPRESA")->SetAsInteger(1);
        ds.FieldByName("CONTA")->SetAsInteger(conta);
        ds.FieldByName("DESCR")->SetAsString(QStringLiteral("nova %1").arg(conta));
        ds.Post();
    }
    const QStringList antes = Tabela();
    struct Caso
    {
        const char* nome;
        TUpdateAction acao;
        bool pararNoErro;
        bool lanca;
        int inseridos, ignorados, erros;
        QStringList novas;   // rows written, beside the three already there
    };
    // The answer given for the refused row decides the rest. uaRetry writes it again under key 11;
    // uaSkip counts it as ignored; uaFail counts an error, or raises when errors stop the write;
    // uaAbort raises even when they do not. In the raising cases row 30 is not written either.
    const Caso casos[] = {
        {"corrige e tenta de novo", uaRetry, true, false, 2, 0, 0, {"1:11:NOVA 10:0.00", "1:30:NOVA 30:0.00"}},
        {"deixa a linha", uaSkip, true, false, 1, 1, 0, {"1:30:NOVA 30:0.00"}},
        {"conta o erro", uaFail, false, false, 1, 0, 1, {"1:30:NOVA 30:0.00"}},
        {"erro para a gravação", uaFail, true, true, 0, 0, 0, {}},
        {"aborta mesmo sem parar no erro", uaAbort, false, true, 0, 0, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes what the case before wrote, leaving the three seed rows that `antes` holds.
        Con().ExecuteDirect(QStringLiteral("delete from CONTA where CONTA in (11, 30)"));
        Nutildb::TnOpcoesGravacao opcoes;
        opcoes.PararNoErro = c.pararNoErro;
        int recusas = 0;
        // Runs before the write, so the stored texts are in upper case, including the one of the
        // row written again after its refusal.
        opcoes.AntesGravar = [](Nutildb::TnLinhaGravacao& l) {
            l.SetValor("DESCR", l.Valor("DESCR").toString().toUpper());
        };
        // The change made here goes into the next attempt: key 10 becomes 11, which is free, so
        // one refusal is enough.
        opcoes.AoRecusar = [&](Nutildb::TnLinhaGravacao& l, const EDatabaseError& e) {
            ++recusas;
            EXPECT_EQ(Nutilexception::ErroBanco(e), 1);
            EXPECT_EQ(l.Linha(), 0);
            if (c.acao == uaRetry)
                l.SetValor("CONTA", l.Valor("CONTA").toInt() + 1);
            return c.acao;
        };
        if (c.lanca) {
            EXPECT_THROW(Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA", opcoes), EDatabaseError);
        } else {
            const Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA", opcoes);
            EXPECT_EQ(r.Inseridos, c.inseridos);
            EXPECT_EQ(r.Ignorados, c.ignorados);
            EXPECT_EQ(r.ErrosCount(), c.erros);
        }
        EXPECT_EQ(recusas, 1);
        QStringList esperado = antes;
        esperado << c.novas;
        // Both lists are sorted as text, because the expected new rows are added at the end while
        // the table is read in key order.
        esperado.sort();
        QStringList obtido = Tabela();
        obtido.sort();
        EXPECT_EQ(obtido, esperado);
    }
}

TEST_F(ProviderTest, ChaveRepetidaTentaDeNovoComOutraChave)
{
    Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR from CONTA"));
    c.cds.Open();
    c.cds.Append();
    c.cds.FieldByName("EMPRESA")->SetAsInteger(1);
    c.cds.FieldByName("CONTA")->SetAsInteger(10);   // taken
    c.cds.FieldByName("DESCR")->SetAsString("nova");
    c.cds.Post();
    int tentativas = 0;
    // The hook returns early for other kinds of error and leaves the answer as it was. For a
    // duplicate key it sets a new value through the provider, and uaRetry sends the row again with
    // it.
    c.provider.OnUpdateError = [&](TnDataSetProvider* p, TnClientDataSet* d, const EDatabaseError& e, TUpdateKind,
                                   TUpdateAction& resposta) {
        ++tentativas;
        if (Nutilexception::ErroBanco(e) != 1)
            return;
        p->SetNewValue("CONTA", d->FieldByName("CONTA")->AsInteger() + 5);
        resposta = uaRetry;
    };
    EXPECT_EQ(c.cds.ApplyUpdates(0), 0);
    EXPECT_EQ(tentativas, 1);   // 10 is taken, 15 is free
    EXPECT_TRUE(c.cds.Locate("DESCR", "nova"));
    // The key that was finally written comes back into the client dataset, so its row can be found
    // and edited under 15 from then on.
    EXPECT_EQ(c.cds.FieldByName("CONTA")->AsInteger(), 15);
    EXPECT_EQ(Tabela().filter(QStringLiteral("nova")), QStringList({"1:15:nova:0.00"}));
}

// Inside the hooks the fields read the row being applied, also its old values and status,
// wherever the cursor stands.
TEST_F(ProviderTest, GanchosLeemValoresAntigosDaLinhaAplicada)
{
    Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR from CONTA"));
    c.cds.Open();
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{1, 10}));
    c.cds.Edit();
    c.cds.FieldByName("DESCR")->SetAsString("Caixa nova");
    c.cds.Post();
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{1, 20}));
    c.cds.Delete();
    // The cursor is left on 2:10, a row without changes. A hook that read the cursor's row would
    // report "Caixa 2" instead of the rows being applied.
    ASSERT_TRUE(c.cds.Locate("EMPRESA;CONTA", QVariantList{2, 10}));
    QStringList vistos;
    // Each text holds the kind of change, the old and the current DESCR, and the row's status.
    c.provider.BeforeUpdateRecord = [&](TnDataSetProvider*, TnClientDataSet* d, TUpdateKind k, bool&) {
        vistos << QStringLiteral("%1:%2:%3:%4")
                      .arg(int(k))
                      .arg(d->FieldByName("DESCR")->OldValue().toString(), d->FieldByName("DESCR")->AsString())
                      .arg(int(d->UpdateStatus()));
    };
    EXPECT_EQ(c.cds.ApplyUpdates(0), 0);
    vistos.sort();
    // For the modified row, old and current text differ. For the deleted one both read "Bancos",
    // so its values are still available to the hook although the row has left the dataset.
    EXPECT_EQ(vistos, QStringList({QStringLiteral("%1:Caixa:Caixa nova:%2").arg(int(ukModify)).arg(int(usModified)),
                                   QStringLiteral("%1:Bancos:Bancos:%2").arg(int(ukDelete)).arg(int(usDeleted))}));
}

// A hook whose own guarded work fails ends the whole transaction: the rows already written
// went with it, so the apply fails as a whole instead of going on without a transaction.
TEST_F(ProviderTest, GanchoQueDesfazATransacaoFalhaOApplyInteiro)
{
    Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR from CONTA"));
    c.cds.Open();
    // Row 1 is written before the hook fails on row 2, so there is work that the rollback takes
    // away.
    for (int conta : {1, 2, 3}) {
        c.cds.Append();
        c.cds.FieldByName("EMPRESA")->SetAsInteger(7);
        c.cds.FieldByName("CONTA")->SetAsInteger(conta);
        c.cds.Post();
    }
    c.provider.BeforeUpdateRecord = [&](TnDataSetProvider*, TnClientDataSet* d, TUpdateKind, bool&) {
        if (d->FieldByName("CONTA")->AsInteger() == 2) {
            // The guard is destroyed by the exception without a commit, and its rollback takes the
            // outer transaction of the apply with it.
            GuardaTransacao t(Con());
            throw Exception(QStringLiteral("falha dentro de uma transação própria"));
        }
    };
    // These are the most lenient settings: the hook skips failures and -1 allows an unlimited
    // number of errors. The apply must raise all the same, since going on would report row 1 as
    // written when it is not.
    c.provider.OnUpdateError = [](TnDataSetProvider*, TnClientDataSet*, const EDatabaseError&, TUpdateKind,
                                  TUpdateAction& resposta) { resposta = uaSkip; };
    EXPECT_THROW(c.cds.ApplyUpdates(-1), Exception);
    EXPECT_FALSE(Con().EmTransacao());
    EXPECT_EQ(Tabela(), QStringList({"1:10:Caixa:100.10", "1:20:Bancos:0.20", "2:10:Caixa 2:-5.55"}));
    EXPECT_EQ(c.cds.ChangeCount(), 3);   // nothing is taken as applied
}

// New rows go to the database in groups: a key taken in the middle of a group is refused for
// that row alone (its hook sees it and re-keys it); a group with a key left empty goes row by row;
// on SQLite a row the database refuses for another reason sends its group row by row, the others
// written; on PostgreSQL it ends the write.
TEST_F(ProviderTest, GravarCDSEmGrupos)
{
    // DESCR is NOT NULL in this table, unlike in CONTA, so a missing text is a refusal that has
    // nothing to do with the key.
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE GRUPO (EMPRESA SMALLINT NOT NULL, CONTA INTEGER NOT NULL, "
                                       "DESCR VARCHAR(40) NOT NULL, PRIMARY KEY (EMPRESA, CONTA))"));
    TnClientDataSetMem ds("cdsGrupos");
    ds.AddField("EMPRESA", ftSmallint);
    ds.AddField("CONTA", ftInteger);
    ds.AddField("DESCR", ftString, 40);
    ds.CreateDataSet();
    constexpr int kLinhas = 120;
    // Three rows are meant to fail: 60 finds its key taken, 90 has no DESCR, and 110 has no CONTA.
    for (int conta = 1; conta <= kLinhas; ++conta) {
        ds.Append();
        ds.FieldByName("EMPRESA")->SetAsInteger(5);
        if (conta != 110)
            ds.FieldByName("CONTA")->SetAsInteger(conta);
        if (conta != 90)
            ds.FieldByName("DESCR")->SetAsString(QStringLiteral("d%1").arg(conta));
        ds.Post();
    }
    Con().ExecuteDirect(QStringLiteral("insert into GRUPO (EMPRESA, CONTA, DESCR) values (5, 60, 'tomada')"));
    Nutildb::TnOpcoesGravacao opcoes;
    opcoes.PararNoErro = false;
    QList<int> recusadas;
    // Linha() counts from zero, so rows 60, 90 and 110 are seen as 59, 89 and 109. The duplicate
    // key is moved to 1060 and tried again; the two nulls cannot be mended here and count as
    // errors.
    opcoes.AoRecusar = [&](Nutildb::TnLinhaGravacao& l, const EDatabaseError& e) {
        recusadas << l.Linha();
        if (Nutilexception::ErroBanco(e) != 1)
            return uaFail;
        l.SetValor("CONTA", l.Valor("CONTA").toInt() + 1000);
        return uaRetry;
    };
    // On PostgreSQL the refusal ends the write even with PararNoErro off, so the checks on the
    // rows written apply to SQLite alone.
    if (!Con().EhSQLite()) {
        EXPECT_THROW(Nutildb::GravarCDS(ds, "GRUPO", "EMPRESA;CONTA", opcoes), EDatabaseError);
        return;
    }
    const Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(ds, "GRUPO", "EMPRESA;CONTA", opcoes);
    // 120 rows less 90 and 110 make 118; row 60 is included, written as 1060.
    EXPECT_EQ(r.Inseridos, kLinhas - 2);
    EXPECT_EQ(r.ErrosCount(), 2);
    EXPECT_EQ(recusadas, (QList<int>{59, 89, 109}));
    const auto contar = [](const char* onde) {
        return Nutildb::PegarValorCampo(QStringLiteral("GRUPO"), QStringLiteral("COUNT(*)"),
                                        QStringLiteral("EMPRESA = 5 and ") + QLatin1String(onde)).toInt();
    };
    // Also 118, but made up differently: 'tomada' already stood at key 60, and the dataset's own
    // row 60 lies outside the range at 1060.
    EXPECT_EQ(contar("CONTA between 1 and 120"), kLinhas - 2);   // 60 kept; 90 and 110 refused
    EXPECT_EQ(contar("CONTA = 60 and DESCR = 'tomada'"), 1);
    EXPECT_EQ(contar("CONTA = 1060 and DESCR = 'd60'"), 1);
}

// A key taken meanwhile is refused for its row alone, the group's other rows written.
TEST_F(ProviderTest, GravarCDSEmGruposChaveTomada)
{
    TnClientDataSetMem ds("cdsGrupos");
    ds.AddField("EMPRESA", ftSmallint);
    ds.AddField("CONTA", ftInteger);
    ds.CreateDataSet();
    // 70 rows for company 6, of which key 55 is already taken by the insert below.
    for (int conta = 1; conta <= 70; ++conta) {
        ds.Append();
        ds.FieldByName("EMPRESA")->SetAsInteger(6);
        ds.FieldByName("CONTA")->SetAsInteger(conta);
        ds.Post();
    }
    Con().ExecuteDirect(QStringLiteral("insert into CONTA (EMPRESA, CONTA) values (6, 55)"));
    Nutildb::TnOpcoesGravacao opcoes;
    // With altering off, the taken key is counted as ignored, and the row that holds it stays as
    // it is.
    opcoes.Alterar = false;
    int antes = 0;
    opcoes.AntesGravar = [&](Nutildb::TnLinhaGravacao&) { ++antes; };
    const Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(ds, "CONTA", "EMPRESA;CONTA", opcoes);
    EXPECT_EQ(r.Inseridos, 69);
    EXPECT_EQ(r.Ignorados, 1);
    // 70 calls for the rows as they are gathered and one more for row 55, so a hook that adds to a
    // value instead of setting it would act twice on such a row.
    EXPECT_EQ(antes, 71);   // the refused row's hook runs again when it is written on its own
    // The 69 inserted rows and the one that was there before.
    EXPECT_EQ(Nutildb::PegarValorCampo(QStringLiteral("CONTA"), QStringLiteral("COUNT(*)"), QStringLiteral("EMPRESA = 6")).toInt(), 70);
}

namespace {

// Table contents, one text a row: each column's text (and on SQLite its storage class).
QStringList Conteudo(TnDMConexao& con, const QString& tabela, const QStringList& colunas, const QString& onde = QString())
{
    QStringList sel;
    // The text alone can hide a difference: on SQLite 1 and '1' print alike but are stored as
    // integer and text. The storage class is added after each column there, so a row has two parts
    // for each column; callers that split the text must allow for it.
    for (const QString& c : colunas) {
        sel << QStringLiteral("CAST(%1 AS TEXT)").arg(c);
        if (con.EhSQLite())
            sel << QStringLiteral("typeof(%1)").arg(c);
    }
    auto cur = con.ExecuteQuery(QStringLiteral("select %1 from %2 %3 order by ID")
                                    .arg(sel.join(u','), tabela, onde.isEmpty() ? QString() : QStringLiteral("where ") + onde));
    QStringList r;
    while (cur->Next()) {
        QStringList l;
        // A null gets its own mark, so that it cannot be taken for an empty text.
        for (int i = 0; i < cur->ColumnCount(); ++i)
            l << (cur->Value(i).isNull() ? QStringLiteral("<null>") : cur->Value(i).toString());
        r << l.join(u'|');
    }
    return r;
}

} // namespace

// What GravarCDS writes reads back as a plain insert of the same values writes it, for each kind
// of value and each way a row goes: in a group, on its own, as an update of a taken key.
TEST_F(ProviderTest, GravarCDSGravaComoInsercaoSimples)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER, G BIGINT, "
                                       "V NUMERIC(18,2), V3 NUMERIC(18,3), D DATE, T TIMESTAMP, S VARCHAR(40), B SMALLINT)"));
    const QStringList colunas{"N", "G", "V", "V3", "D", "T", "S", "B"};
    // The values are chosen to show losses. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold; the time carries milliseconds; V3 needs its third decimal place; the text goes beyond
    // ASCII. The last row is all nulls.
    const QList<QVariantList> valores = {
        {42, qint64(9007199254740993LL), QVariant::fromValue(Dec("1234.56")), QVariant::fromValue(Dec("1234.567")),
         QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 123)),
         QStringLiteral("Lançamento à vista — ação"), true},
        {-1, qint64(-9007199254740993LL), QVariant::fromValue(Dec("-0.01")), QVariant::fromValue(Dec("0.001")),
         QDate(1999, 12, 31), QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QStringLiteral("x"), false},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    // a dataset of the rows `linhas` of `valores`, keyed base + row
    auto conjunto = [&](int base, std::initializer_list<int> linhas) {
        // Each call builds a new dataset, so the cases share no state; the base keeps their IDs
        // apart.
        auto ds = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsTipos"));
        ds->AddField("ID", ftInteger);
        ds->AddField("N", ftInteger);
        ds->AddField("G", ftLargeint);
        ds->AddField("V", ftFMTBcd, 2, false, 18);
        ds->AddField("V3", ftFMTBcd, 3, false, 18);
        ds->AddField("D", ftDate);
        ds->AddField("T", ftTimeStamp);
        ds->AddField("S", ftString, 40);
        ds->AddField("B", ftBoolean);
        ds->CreateDataSet();
        for (int l : linhas) {
            ds->Append();
            ds->FieldByName("ID")->SetAsInteger(base + l);
            for (qsizetype c = 0; c < colunas.size(); ++c)
                ds->FieldByName(colunas[c])->SetValue(valores[l][c]);
            ds->Post();
        }
        return ds;
    };
    // the reference: a plain insert of the values the dataset holds
    auto ref = conjunto(30, {0, 1, 2});
    // The reference values are read back from the dataset, not taken from `valores`, because a
    // field may convert what it is given. Both ways of writing then start from the same values.
    // Its rows have IDs 30 to 32.
    for (ref->First(); !ref->Eof(); ref->Next()) {
        QVariantMap p{{"ID", ref->FieldByName("ID")->Value()}};
        for (const QString& c : colunas)
            p.insert(c, ref->FieldByName(c)->Value());
        Con().ExecuteDirect(QStringLiteral("insert into TIPOS (ID, N, G, V, V3, D, T, S, B) "
                                           "values (:ID, :N, :G, :V, :V3, :D, :T, :S, :B)"), p);
    }
    // Rows 20 to 22 exist beforehand with N set to 0, so the last case has to go through updates
    // and replace that value.
    for (int id : {20, 21, 22})
        Con().ExecuteDirect(QStringLiteral("insert into TIPOS (ID, N) values (:id, 0)"), {{"id", id}});
    struct Caso
    {
        const char* nome;
        int base;
        bool umaPorVez;
    };
    // The first case sends three rows in one call, the second makes a call for each row, and the
    // third meets keys already taken.
    for (const Caso& c : {Caso{"em grupo", 0, false}, Caso{"sozinhas", 10, true}, Caso{"alteradas", 20, false}}) {
        SCOPED_TRACE(c.nome);
        if (c.umaPorVez) {
            for (int l : {0, 1, 2})
                EXPECT_EQ(Nutildb::GravarCDS(*conjunto(c.base, {l}), "TIPOS", "ID").Inseridos, 1);
        } else {
            Nutildb::GravarCDS(*conjunto(c.base, {0, 1, 2}), "TIPOS", "ID");
        }
        // ID is left out of the compared columns, since it differs between the cases by design.
        // Each range of ten holds the three rows of one case, and ordering by ID lines them up
        // with the reference.
        EXPECT_EQ(Conteudo(Con(), "TIPOS", colunas, QStringLiteral("ID between %1 and %2").arg(c.base).arg(c.base + 9))
                      .join(u'\n').toStdString(),
                  Conteudo(Con(), "TIPOS", colunas, QStringLiteral("ID between 30 and 39")).join(u'\n').toStdString());
    }
}

// A row SQLite refuses on the bulk writer's path raises what a plain insert of it raises, whether it
// came in a group or alone.
TEST_F(ProviderTest, GravarCDSRecusaComoInsercaoSimples)
{
    if (!Con().EhSQLite())
        GTEST_SKIP() << "a refusal ends the write on PostgreSQL";
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE GRUPO (EMPRESA SMALLINT NOT NULL, CONTA INTEGER NOT NULL, "
                                       "DESCR VARCHAR(40) NOT NULL, PRIMARY KEY (EMPRESA, CONTA))"));
    Con().ExecuteDirect(QStringLiteral("insert into GRUPO values (5, 60, 'tomada')"));
    struct Caso
    {
        const char* nome;
        int conta;
        QVariant descr;
        bool emGrupo;
    };
    // Two reasons for refusal, each alone and inside a group: key 60 is in the table, and 61 is
    // free but has no DESCR.
    const Caso casos[] = {
        {"chave tomada", 60, "outra", false},
        {"chave tomada no grupo", 60, "outra", true},
        {"NOT NULL", 61, QVariant(), false},
        {"NOT NULL no grupo", 61, QVariant(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Keeps the taken key 60 and removes the rows written by the case before, so that keys 1
        // and 2 are free again.
        Con().ExecuteDirect(QStringLiteral("delete from GRUPO where CONTA <> 60"));
        TnClientDataSetMem ds("cdsGrupo");
        ds.AddField("EMPRESA", ftSmallint);
        ds.AddField("CONTA", ftInteger);
        ds.AddField("DESCR", ftString, 40);
        ds.CreateDataSet();
        // In a group the refused row stands in the middle, so rows both before and after it have
        // to be written.
        const QList<std::pair<int, QVariant>> linhas = c.emGrupo
            ? QList<std::pair<int, QVariant>>{{1, "a"}, {c.conta, c.descr}, {2, "b"}}
            : QList<std::pair<int, QVariant>>{{c.conta, c.descr}};
        for (const auto& [conta, descr] : linhas) {
            ds.Append();
            ds.FieldByName("EMPRESA")->SetAsInteger(5);
            ds.FieldByName("CONTA")->SetAsInteger(conta);
            ds.FieldByName("DESCR")->SetValue(descr);
            ds.Post();
        }
        // Holds a copy of the error, because the reference passed to the hook is good just for
        // that call. It also shows whether the hook ran.
        std::optional<EDatabaseError> recusa;
        Nutildb::TnOpcoesGravacao opcoes;
        opcoes.Alterar = false;
        opcoes.AoRecusar = [&](Nutildb::TnLinhaGravacao&, const EDatabaseError& e) {
            recusa = e;
            return uaSkip;
        };
        const Nutildb::TnResultadoGravacao r = Nutildb::GravarCDS(ds, "GRUPO", "EMPRESA;CONTA", opcoes);
        // The other rows are written: two of three in a group, none when the refused row is alone.
        EXPECT_EQ(r.Inseridos, int(linhas.size()) - 1);
        ASSERT_TRUE(recusa);
        try {
            // The skipped row was not written, so the same values sent as a plain insert meet the
            // same obstacle and give the error to compare with.
            Con().ExecuteDirect(QStringLiteral("insert into GRUPO (EMPRESA, CONTA, DESCR) values (:e, :c, :d)"),
                                {{"e", 5}, {"c", c.conta}, {"d", c.descr}});
            ADD_FAILURE() << "sem erro";
        } catch (const EDatabaseError& e) {
            // Callers decide by these parts of the error, so message, kind, table, constraint and
            // native code must agree on both paths.
            EXPECT_EQ(recusa->Message(), e.Message());
            EXPECT_EQ(recusa->Tipo(), e.Tipo());
            EXPECT_EQ(recusa->Tabela(), e.Tabela());
            EXPECT_EQ(recusa->Restricao(), e.Restricao());
            EXPECT_EQ(recusa->CodigoNativo(), e.CodigoNativo());
        }
    }
}

// Writes of the same dataset follow the table's columns as they change between them.
TEST_F(ProviderTest, GravarCDSDepoisDeAlterarATabela)
{
    Con().ExecuteDirect(QStringLiteral("CREATE TABLE MUDA (ID INTEGER NOT NULL PRIMARY KEY, A VARCHAR(10))"));
    struct Passo
    {
        const char* ddl;
        int base;
        QStringList colunas;
        QStringList banco;   // rows from base on
    };
    // The steps build on each other: the table has A, then A and B, then B alone. Any list of
    // columns kept from an earlier write would be wrong at the next step.
    const Passo passos[] = {
        {nullptr, 0, {"ID", "A"}, {"1|a1", "2|a2", "3|a3"}},
        {"ALTER TABLE MUDA ADD B VARCHAR(10)", 3, {"ID", "A", "B"}, {"4|a4|b4", "5|a5|b5", "6|a6|b6"}},
        {"ALTER TABLE MUDA DROP COLUMN A", 6, {"ID", "B"}, {"7|b7", "8|b8", "9|b9"}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.base);
        if (p.ddl)
            Con().ExecuteDirect(QString::fromLatin1(p.ddl));
        // two rows in a group, the third alone
        for (std::initializer_list<int> ids : {std::initializer_list<int>{1, 2}, {3}}) {
            // The dataset has both A and B at each step, also when the table lacks one of them;
            // the field without a column is left out of the write.
            TnClientDataSetMem ds("cdsMuda");
            ds.AddField("ID", ftInteger);
            ds.AddField("A", ftString, 10);
            ds.AddField("B", ftString, 10);
            ds.CreateDataSet();
            for (int id : ids) {
                ds.Append();
                // Bases 0, 3 and 6 with ids 1 to 3 give the keys 1 to 9 without a repeat, so each
                // row is an insert.
                ds.FieldByName("ID")->SetAsInteger(p.base + id);
                ds.FieldByName("A")->SetAsString(QStringLiteral("a%1").arg(p.base + id));
                ds.FieldByName("B")->SetAsString(QStringLiteral("b%1").arg(p.base + id));
                ds.Post();
            }
            EXPECT_EQ(Nutildb::GravarCDS(ds, "MUDA", "ID").Inseridos, int(ids.size()));
        }
        QStringList lido;
        // Bases rise from step to step, so the condition picks just the rows written in the
        // current one. Older rows, whose new column is null, stay out.
        for (const QString& l : Conteudo(Con(), "MUDA", p.colunas, QStringLiteral("ID > %1").arg(p.base))) {
            // the values only
            const QStringList partes = l.split(u'|');
            QStringList v;
            // On SQLite the storage class follows each value, so a step of two skips it.
            for (qsizetype i = 0; i < partes.size(); i += Con().EhSQLite() ? 2 : 1)
                v << partes[i];
            lido << v.join(u'|');
        }
        EXPECT_EQ(lido.join(u' ').toStdString(), p.banco.join(u' ').toStdString());
    }
}

// New rows grouped several to a statement: every row written as one by one (a column left empty
// on some rows, more rows than a group); a row the database refuses is named by the update hook
// and reconciled as when each row has its statement: with no error allowed nothing stands, with
// errors allowed every other row is written.
TEST_F(ProviderTest, InsercoesEmGrupoRecusamALinhaDoErro)
{
    // 0 allows no error and -1 any number. The cleanup at the end of the loop gives the second
    // round the same start.
    for (const int maxErros : {0, -1}) {
        SCOPED_TRACE(maxErros);
        Cadastro c(QStringLiteral("select EMPRESA, CONTA, DESCR, VALOR from CONTA"));
        c.provider.InsercoesEmGrupo = true;
        c.cds.Open();
        for (int i = 0; i < 130; ++i) {
            c.cds.Append();
            c.cds.FieldByName("EMPRESA")->SetAsInteger(7);
            // row 90 takes the key of row 3
            c.cds.FieldByName("CONTA")->SetAsInteger(i == 90 ? 3 : i);
            // Rows 39, 79 and 119 get no DESCR, so rows with different sets of filled columns meet
            // in the same run.
            if (i % 40 != 39)
                c.cds.FieldByName("DESCR")->SetAsString(QStringLiteral("linha %1").arg(i));
            c.cds.FieldByName("VALOR")->SetAsString(QStringLiteral("%1.25").arg(i));
            c.cds.Post();
        }
        QList<int> erros, reconciliadas;
        c.provider.OnUpdateError = [&](TnDataSetProvider*, TnClientDataSet* d, const EDatabaseError& e, TUpdateKind k,
                                       TUpdateAction& resposta) {
            EXPECT_EQ(k, ukInsert);
            EXPECT_EQ(e.Tipo(), TipoErroBanco::ChavePrimaria);
            // The row is known by the number in its text: "linha 90" gives 90. Its CONTA would not
            // do, since it is 3 like that of the other row.
            erros << d->FieldByName("DESCR")->AsString().section(u' ', 1).toInt();
            resposta = uaFail;
        };
        c.provider.OnReconcileError = [&](TnClientDataSet* d, const EDatabaseError&, TUpdateKind, TReconcileAction& a) {
            reconciliadas << d->FieldByName("DESCR")->AsString().section(u' ', 1).toInt();
            // raSkip leaves the failed change in the log, unlike raCancel, which would drop it.
            a = raSkip;
        };
        // One error is returned in both rounds, and the hook and the reconcile handler each see
        // row 90 once. The rows of its group that were fine must not be reported.
        EXPECT_EQ(c.cds.ApplyUpdates(maxErros), 1);
        EXPECT_EQ(erros, QList<int>{90});
        EXPECT_EQ(reconciliadas, QList<int>{90});
        EXPECT_FALSE(Con().EmTransacao());
        auto r = Con().ExecuteQuery(QStringLiteral("select count(*), sum(CONTA), count(DESCR), sum(VALOR) from CONTA "
                                                   "where EMPRESA = 7"));
        ASSERT_TRUE(r->Next());
        if (maxErros == 0) {
            // Nothing is in the table, so none of the 130 changes may count as applied.
            EXPECT_EQ(r->Value(0).toInt(), 0);
            EXPECT_EQ(c.cds.ChangeCount(), 130);
        } else {
            // 0..129 but 90, each once, three without a description
            EXPECT_EQ(r->Value(0).toInt(), 129);
            // The keys 0 to 129 add up to 8385; without 90 that is 8295. Together with the count,
            // this would show a row lost or written twice.
            EXPECT_EQ(r->Value(1).toLongLong(), 129 * 130 / 2 - 90);
            EXPECT_EQ(r->Value(2).toInt(), 126);
            // VALOR is the row number plus 0.25, so the sum is 8295 + 129 * 0.25 = 8327.25. It is
            // rounded first because a database may return the sum as a floating-point number.
            EXPECT_EQ(Decimal::FromVariant(r->Value(3)).Round(2), Dec("8327.25"));
            EXPECT_EQ(c.cds.ChangeCount(), 1);
        }
        Con().ExecuteDirect(QStringLiteral("delete from CONTA where EMPRESA = 7"));
    }
}
