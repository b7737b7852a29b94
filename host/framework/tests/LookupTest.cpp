// Lookups of fields and parameters without widgets: the rows offered under the register's
// restriction, the key fields taken from the row or from other parameters and the form's filter
// handlers; the chosen row written back (empty key fields filled); the text of a two-field key.
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/NLookup_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"

#include <gtest/gtest.h>

namespace {

// Fixture: accounts of two referential plans; account 3 is in both under different names.
//   PLANO CONTA DESCR               TIPO
//     1     1   ATIVO                1
//     1     3   CAIXA                2
//     1     4   BANCOS               2
//     2     3   CAIXA DO PLANO 2     2
class TTesteDMContaRef : public TnDMClientDataSet
{
public:
    // The key has two fields because an account code is unique only within its plan. Sorting by
    // PLANO, CONTA gives the row order that the expected lists below rely on.
    TTesteDMContaRef()
    {
        Descricao.tabela = QStringLiteral("TESTECONTAREF");
        Descricao.chave = QStringLiteral("PLANO;CONTA");
        Descricao.ordem = QStringLiteral("PLANO, CONTA");
        Descricao.campos = {
            TnCampoCadastro("PLANO", ftInteger, 0, "Plano"),
            TnCampoCadastro("CONTA", ftLargeint, 0, "Conta"),
            TnCampoCadastro("DESCR", ftString, 40, "Descrição"),
            TnCampoCadastro("TIPO", ftSmallint, 0, "Tipo"),
            TnCampoCadastro("CLASSIF", ftString, 20, "Classificação"),
        };
    }
};

// A link of a company account to a referential account: the account depends on the row's plan.
class TTesteDMLigacaoRef : public TnDMClientDataSet
{
public:
    TTesteDMLigacaoRef()
    {
        Descricao.tabela = QStringLiteral("TESTELIGACAOREF");
        Descricao.chave = QStringLiteral("CODIGO");
        Descricao.ordem = QStringLiteral("CODIGO");
        TLookupCadastro conta;
        conta.Cadastro = QStringLiteral("TTesteDMContaRef");
        // The key names match the fields of this register, so PLANO is read from the current row
        // while CONTA is the field being looked up.
        conta.KeyFields = QStringLiteral("PLANO;CONTA");
        // Two result fields are shown joined by " - ", as in "1.01 - CAIXA".
        conta.ResultField = QStringLiteral("CLASSIF;DESCR");
        Descricao.campos = {
            TnCampoCadastro("CODIGO", ftInteger, 0, "Código"),
            TnCampoCadastro("PLANO", ftInteger, 0, "Plano"),
            TnCampoCadastro("CONTA", ftLargeint, 0, "Conta").Lookup(conta),
        };
    }
    // The register's own restriction comes first in the filter, before the keys taken from the
    // row. TIPO = 2 leaves out account 1:1. Other fields get an empty text, which adds no
    // condition.
    QString FiltroConsulta(const QString& campo) override
    {
        return campo == QLatin1String("CONTA") ? QStringLiteral("TIPO = 2") : QString();
    }
};

class TTesteDPLookup : public TnDMPowerParam
{
public:
    TTesteDPLookup()
    {
        npqPowerParam.Add({
            TnDefParam("pPlano", "Plano", TnTipoParam::Inteiro),
            TnDefParam("pContas", "Contas", TnTipoParam::LinkConsulta)
                .Link(QStringLiteral("TTesteDMContaRef"), QStringLiteral("PLANO;CONTA"), QStringLiteral("pPlano;pContas"))
                .MultiSelecao(),
            TnDefParam("pConta", "Conta", TnTipoParam::LinkConsulta).Link(QStringLiteral("TTesteDMContaRef"), QStringLiteral("CONTA")),
        });
    }
};

class LookupTest : public VornTestKit::EmpresaTesteFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Registration is by name, and the names must equal those used in Cadastro, Link and
        // CriarDM.
        Nutilform::nRegisterClass<TTesteDMContaRef>(QStringLiteral("TTesteDMContaRef"), Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteDMLigacaoRef>(QStringLiteral("TTesteDMLigacaoRef"), Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TTesteDPLookup>(QStringLiteral("TTesteDPLookup"), Nutilform::TnTipoClasse::Processo);
    }
    static void TearDownTestSuite()
    {
        // The classes belong to this test program, so their names are taken out again when the
        // suite ends; by then TearDown has destroyed the data modules made from them.
        for (const char* c : {"TTesteDMContaRef", "TTesteDMLigacaoRef", "TTesteDPLookup"})
            Nutilform::nUnRegisterClass(QString::fromLatin1(c));
    }
    void SetUp() override
    {
        EmpresaTesteFixture::SetUp();
        // The tables are created for each test, so the script needs a database that does not have
        // them yet.
        Con().ExecutarScript(QStringLiteral(
            "CREATE TABLE TESTECONTAREF (PLANO INTEGER NOT NULL, CONTA BIGINT NOT NULL, DESCR VARCHAR(40), "
            "TIPO SMALLINT, CLASSIF VARCHAR(20), PRIMARY KEY (PLANO, CONTA));"
            "CREATE TABLE TESTELIGACAOREF (CODIGO INTEGER NOT NULL PRIMARY KEY, PLANO INTEGER, CONTA BIGINT);"
            "INSERT INTO TESTECONTAREF VALUES (1, 1, 'ATIVO', 1, '1');"
            "INSERT INTO TESTECONTAREF VALUES (1, 3, 'CAIXA', 2, '1.01');"
            "INSERT INTO TESTECONTAREF VALUES (1, 4, 'BANCOS', 2, '1.02');"
            "INSERT INTO TESTECONTAREF VALUES (2, 3, 'CAIXA DO PLANO 2', 2, '1.01.01');"));
        m_ligacao = Nutilform::CriarDM<TTesteDMLigacaoRef>(QStringLiteral("TTesteDMLigacaoRef"));
        m_ligacao->Abrir();
        // The filter handlers hang on the form's Eventos, so the form must exist before a test
        // asks for them.
        m_ligacao->CriarForm();
    }
    void TearDown() override
    {
        // The choice hook is shared by all forms and outlives the test. Left in place, it would go
        // on answering searches made later.
        Nutilform::SetAoConsultar({});
        Nutilform::DestruirTodosDM();
        EmpresaTesteFixture::TearDown();
    }
    // "plan:account" of the rows the lookup lists.
    static QStringList Linhas(const Nutilform::TnLookup& lookup)
    {
        // The form owns the cursor, so it must stay alive until the loop is over.
        std::unique_ptr<TnFrmConGrid> form = lookup.CriarForm();
        QStringList l;
        TnClientDataSet* c = form->Cursor();
        for (c->First(); !c->Eof(); c->Next())
            l << c->FieldByName(QStringLiteral("PLANO"))->AsString() + u':' + c->FieldByName(QStringLiteral("CONTA"))->AsString();
        return l;
    }
    // Headless choice of the listed row "plan:account" (several: each of them).
    static void Escolher(const QStringList& linhas)
    {
        // Nothing is chosen here: the hook runs later, when Pesquisar opens the list. It holds its
        // own copy of linhas because it outlives this call, and it stays in force until another
        // one is set.
        Nutilform::SetAoConsultar([linhas](TnFrmConGrid& form) {
            std::vector<int> escolhidas;
            TnClientDataSet* c = form.Cursor();
            // i counts the rows from 0 in cursor order, the numbering EscolherLinhas works with. A
            // row that the filter hides is never met and so cannot be chosen.
            int i = 0;
            for (c->First(); !c->Eof(); c->Next(), ++i)
                if (linhas.contains(c->FieldByName(QStringLiteral("PLANO"))->AsString() + u':'
                                    + c->FieldByName(QStringLiteral("CONTA"))->AsString()))
                    escolhidas.push_back(i);
            form.EscolherLinhas(escolhidas);
        });
    }
    void NovaLinha(const QVariant& plano, const QVariant& conta = QVariant())
    {
        TnClientDataSet* ds = m_ligacao->nClientDataSet.get();
        // The row of the previous call is dropped, never posted. That is why CODIGO can be 1 every
        // time without a duplicate key.
        if (ds->State() != dsBrowse)
            ds->Cancel();
        ds->Append();
        ds->FieldByName(QStringLiteral("CODIGO"))->SetValue(1);
        ds->FieldByName(QStringLiteral("PLANO"))->SetValue(plano);
        // Without a second argument the account is null, the state of a row nobody has filled in
        // yet.
        ds->FieldByName(QStringLiteral("CONTA"))->SetValue(conta);
    }
    TTesteDMLigacaoRef* m_ligacao = nullptr;
};

TEST_F(LookupTest, CampoListaAsContasDoPlanoDaLinhaEMostraOTextoPelasDuasChaves)
{
    struct Caso { QVariant plano; const char* filtro; QStringList linhas; };
    const Caso casos[] = {
        {1, "TIPO = 2 and PLANO = 1", {"1:3", "1:4"}},
        {2, "TIPO = 2 and PLANO = 2", {"2:3"}},
        {QVariant(), "TIPO = 2", {"1:3", "1:4", "2:3"}},   // no plan yet: every analytic account
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plano.toString().toStdString());
        NovaLinha(c.plano);
        const auto lookup = Nutilform::TnLookup::DoCampo(m_ligacao, QStringLiteral("CONTA"));
        EXPECT_EQ(lookup.Filtro(), QString::fromLatin1(c.filtro));
        EXPECT_EQ(Linhas(lookup), c.linhas);
    }
    // the text resolves both keys: the same account code names another account in each plan
    TField* conta = m_ligacao->Campo(QStringLiteral("CONTA"));
    struct Texto { QVariant plano; QVariant conta; const char* texto; };
    const Texto textos[] = {
        {1, 3, "1.01 - CAIXA"}, {2, 3, "1.01.01 - CAIXA DO PLANO 2"}, {2, 4, ""}, {QVariant(), 3, ""}, {1, QVariant(), ""},
    };
    for (const Texto& t : textos) {
        NovaLinha(t.plano, t.conta);
        EXPECT_EQ(Nutilform::TnLookup::Texto(m_ligacao, conta), QString::fromUtf8(t.texto)) << t.plano.toString().toStdString();
    }
    // a value still being typed, before it reaches the field
    NovaLinha(1, 3);
    // The third argument stands in for the field's value: the row holds 3, yet the text is that of
    // account 4. The plan still comes from the row.
    EXPECT_EQ(Nutilform::TnLookup::Texto(m_ligacao, conta, 4), QStringLiteral("1.02 - BANCOS"));

    // chosen headless: the account, and the plan it belongs to when the row had none
    NovaLinha(QVariant());
    Escolher({QStringLiteral("2:3")});
    ASSERT_TRUE(Nutilform::TnLookup::DoCampo(m_ligacao, QStringLiteral("CONTA")).Pesquisar());
    EXPECT_EQ(m_ligacao->Campo(QStringLiteral("PLANO"))->AsInteger(), 2);
    EXPECT_EQ(conta->AsLargeInt(), 3);
    // a plan already there is kept; cancelled: nothing changes
    NovaLinha(1, 4);
    Escolher({QStringLiteral("1:3")});
    ASSERT_TRUE(Nutilform::TnLookup::DoCampo(m_ligacao, QStringLiteral("CONTA")).Pesquisar());
    EXPECT_EQ(conta->AsLargeInt(), 3);
    Nutilform::SetAoConsultar([](TnFrmConGrid& form) { form.Cancelar(); });
    // False tells the caller that nothing was chosen. The account stays at 3 from the choice
    // before.
    EXPECT_FALSE(Nutilform::TnLookup::DoCampo(m_ligacao, QStringLiteral("CONTA")).Pesquisar());
    EXPECT_EQ(conta->AsLargeInt(), 3);
    // CODIGO was declared without a lookup, so the object made for it reports itself as not valid.
    EXPECT_FALSE(Nutilform::TnLookup::DoCampo(m_ligacao, QStringLiteral("CODIGO")).Valido());
}

TEST_F(LookupTest, HandlersDoFormEstendemOFiltroNaOrdem)
{
    Nutilform::TnEventosForm& ev = m_ligacao->Form()->Eventos();
    QStringList vistos;
    // An empty name registers a handler for every lookup of the form. It receives the field's name
    // and changes the filter in place.
    ev.SetOnFiltroLookup(QString(), [&](const QString& nome, QString& filtro) {
        vistos << nome;
        filtro += QStringLiteral(" and CONTA > 1");
    });
    // False means that this slot had no handler before; the general one just set does not count.
    // The name is given in lower case and still matches CONTA.
    EXPECT_FALSE(ev.SetOnFiltroLookup(QStringLiteral("conta"), [](const QString&, QString& filtro) {
        filtro = QLatin1Char('(') + filtro + QStringLiteral(") or CONTA = 1");
    }));
    NovaLinha(1);
    const auto lookup = Nutilform::TnLookup::DoCampo(m_ligacao, QStringLiteral("CONTA"));
    // The text shows the order: the register's restriction, the row's plan, the general handler,
    // then the field's own. Were the last two swapped, " and CONTA > 1" would follow the closing
    // part and not be inside the parentheses.
    EXPECT_EQ(lookup.Filtro(), QStringLiteral("(TIPO = 2 and PLANO = 1 and CONTA > 1) or CONTA = 1"));
    EXPECT_EQ(vistos, QStringList{QStringLiteral("CONTA")});
    // Account 1:1 has TIPO 1 and is listed only through the "or" part, so a handler can widen the
    // register's restriction as well as narrow it.
    EXPECT_EQ(Linhas(lookup), (QStringList{"1:1", "1:3", "1:4"}));   // the field's handler opened it to account 1
    // a handler answers the one it replaces; none left: only the register's own restriction
    EXPECT_TRUE(ev.SetOnFiltroLookup(QStringLiteral("CONTA"), {}));
    EXPECT_TRUE(ev.SetOnFiltroLookup(QString(), {}));
    // The same lookup object now gives another text, so the filter is built anew on each call and
    // follows handlers changed after the lookup was made.
    EXPECT_EQ(lookup.Filtro(), QStringLiteral("TIPO = 2 and PLANO = 1"));
}

TEST_F(LookupTest, ParametroComChaveDeOutroParametro)
{
    auto* dp = Nutilform::CriarDM<TTesteDPLookup>(QStringLiteral("TTesteDPLookup"));
    // As with the register, the form is needed for the handler set further down.
    dp->CriarForm();
    TnpqPowerParam& p = dp->npqPowerParam;
    struct Caso { const char* plano; const char* filtro; QStringList linhas; };
    const Caso casos[] = {
        {"2", "PLANO = 2", {"2:3"}},
        {"", "", {"1:1", "1:3", "1:4", "2:3"}},
        {"x", "", {"1:1", "1:3", "1:4", "2:3"}},   // not a plan number: restricts nothing
    };
    for (const Caso& c : casos) {
        p.Param(QStringLiteral("pPlano")).SetValue(QString::fromLatin1(c.plano));
        const auto lookup = Nutilform::TnLookup::DoParametro(dp, QStringLiteral("pContas"));
        EXPECT_TRUE(lookup.MultiSelecao());
        EXPECT_EQ(lookup.Filtro(), QString::fromLatin1(c.filtro)) << c.plano;
        EXPECT_EQ(Linhas(lookup), c.linhas) << c.plano;
    }
    // several rows: their accounts joined; the empty plan takes the first row's
    p.Param(QStringLiteral("pPlano")).SetValue(QString());
    Escolher({QStringLiteral("1:3"), QStringLiteral("1:4")});
    ASSERT_TRUE(Nutilform::TnLookup::DoParametro(dp, QStringLiteral("pContas")).Pesquisar());
    // The accounts are joined with ';' in row order. The plan is taken once, as "1", and not as a
    // list.
    EXPECT_EQ(p.Param(QStringLiteral("pContas")).GetAsString(), QStringLiteral("3;4"));
    EXPECT_EQ(p.Param(QStringLiteral("pPlano")).GetAsString(), QStringLiteral("1"));
    // a single link with the process's filter handler
    dp->Form()->Eventos().SetOnFiltroLookup(QStringLiteral("pConta"), [](const QString&, QString& filtro) {
        // Assigning instead of appending replaces the whole filter, which leaves BANCOS as the
        // only row.
        filtro = QStringLiteral("DESCR = 'BANCOS'");
    });
    const auto conta = Nutilform::TnLookup::DoParametro(dp, QStringLiteral("pConta"));
    EXPECT_FALSE(conta.MultiSelecao());
    EXPECT_EQ(Linhas(conta), QStringList{QStringLiteral("1:4")});
    Escolher({QStringLiteral("1:4")});
    ASSERT_TRUE(conta.Pesquisar());
    // A single link stores one account without a separator.
    EXPECT_EQ(p.Param(QStringLiteral("pConta")).GetAsString(), QStringLiteral("4"));
}

} // namespace
