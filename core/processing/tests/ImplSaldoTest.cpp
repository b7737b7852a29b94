// Opening balances and their managerial split: defaults, refusals (nothing written), typing
// the account, the search by name, the apportionment test behind the managerial detail, the
// totals bar and the classes registered by the VornCore plug-in.
#include "BancoProdutoTeste.h"

#include "core/processing/VornDMImplSaldoCtb_U.h"
#include "core/processing/VornDMImplSaldoGer_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDir>
#include <memory>
#include <type_traits>

using ProdutoTeste::Exec;

namespace {

QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Common ground for the register tests: a small chart of accounts, two cost centres, the register
// classes and scripted dialogs. Tests either open a register without a screen through Abrir or
// create the form themselves after Novo.
class ImplSaldo : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        // The financial year starts on 2026-01-01, from which the default balance date 2025-12-31
        // follows. UTILCENTROCUSTO '1' lets the managerial detail appear; one test later sets it
        // to '0'.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC, UTILCENTROCUSTO) "
             "values (1, 1, ?, ?, '1')", {D("2026-01-01"), D("2026-12-31")});
        // Type 1 marks a title and type 2 an analytic account, the only kind that takes a balance
        // outside the cloud. Only 1101 has a nickname.
        struct Conta { int conta; int tipo; const char* classif; const char* apelido; };
        const Conta contas[] = {{1, 1, "1", nullptr},      {11, 1, "1.1", nullptr}, {1101, 2, "1.1.01", "CAIXA"},
                                {1102, 2, "1.1.02", nullptr}, {2, 1, "2", nullptr},   {2101, 2, "2.1.01", nullptr}};
        // A missing nickname is bound as a null of text type, so the column holds NULL and not an
        // empty nickname.
        for (const Conta& c : contas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO, "
                 "APELIDOCONTA) values (1, ?, ?, ?, 'CONTA', 1, ?)",
                 {c.conta, c.tipo, c.classif, c.apelido ? QVariant(c.apelido) : QVariant(QMetaType(QMetaType::QString))});
        // the title 1.1 takes the managerial split: its analytic accounts inherit it
        Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 11)");
        // Centre 1 is a title and centre 10 an analytic one, so the managerial tests have one
        // centre to refuse and one to accept.
        Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
             "DESCRCENTROCUSTO) values (1, 1, 1, '1', 'TITULO'), (1, 10, 2, '1.01', 'ADM')");
        Selecionar(1);
        // Must come before the first Novo, which creates the registers by their registered names.
        Registrar(true);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        // Keeps the dialogs that were active, so TearDown can put them back for other tests.
        m_anteriores = SetDialogos(m_dialogos);
    }
    void TearDown() override
    {
        // The cloud flag outlives a single test and some tests switch it on. Left on, it would
        // lift the checks that the next test expects.
        Nutil::SetEhCloud(false);
        SetDialogos(m_anteriores);
        SelecaoAtual().Limpar();
        Registrar(false);
        ProdutoTeste::BancoProduto::TearDown();
    }
    // Clears the selection first, so that a second call replaces the company instead of adding to
    // it. The branch is always 1.
    static void Selecionar(int empresa)
    {
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), empresa);
        SelecaoAtual().Add(QStringLiteral("CodigoEstab"), 1);
    }
    // The registers by name, as the plug-in registers them.
    static void Registrar(bool registrar)
    {
        using Nutilform::TnTipoClasse;
        // Skips names that are not registered, so the function can be called repeatedly and also
        // after the package was unloaded.
        for (const char* nome : {"TVornDMImplSaldoCtb", "TVornDMImplSaldoGer"})
            if (Nutilform::ClasseRegistrada(nome))
                Nutilform::nUnRegisterClass(nome);
        if (!registrar)
            return;
        Nutilform::nRegisterClass<TVornDMImplSaldoCtb>("TVornDMImplSaldoCtb", TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TVornDMImplSaldoGer>("TVornDMImplSaldoGer", TnTipoClasse::Cadastro);
    }
    // Creates a register owned by the caller, neither configured nor opened. Every type other than
    // the balance register gets the managerial name, so a third register would need a branch of
    // its own.
    template<class T> static std::unique_ptr<T> Novo()
    {
        const bool ctb = std::is_same_v<T, TVornDMImplSaldoCtb>;
        return std::unique_ptr<T>(Nutilform::CriarDMNovo<T>(ctb ? "TVornDMImplSaldoCtb" : "TVornDMImplSaldoGer"));
    }
    template<class T> static std::unique_ptr<T> Abrir()
    {
        auto dm = Novo<T>();
        // Prepares the register for work without a form, before the data is opened.
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    int Linhas(const char* tabela)
    {
        // Returns -1 when the query yields no row, a value that no expected count can match.
        auto c = Con().ExecuteQuery(QStringLiteral("select count(*) from ") + QString::fromLatin1(tabela));
        return c->Next() ? c->Value(0).toInt() : -1;
    }
    // Appends a balance and saves it; the refusal and its field when there is one (the row is then cancelled).
    static QString Gravar(TVornDMImplSaldoCtb& dm, const QVariant& conta, const char* valor, QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("CONTACTB")->SetValue(conta);
        ds->FieldByName("NATUREZASALDO")->SetValue(1);
        ds->FieldByName("VALORSALDO")->SetValue(Decimal::FromText(QString::fromLatin1(valor)));
        // Post and ApplyUpdates run inside the same capture, so a refusal by the register's checks
        // and one by the database come back the same way. An empty text means the row was saved.
        // The field assignments above are outside it.
        const QString erro = ProdutoTeste::ErroDe([&] { ds->Post(); dm.ApplyUpdates(0); }, campo);
        if (!erro.isEmpty())
            ds->Cancel();
        return erro;
    }

    // Tests queue their answers here before calling an action that asks for text.
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

} // namespace

TEST_F(ImplSaldo, ValoresAutomaticosDaLinha)
{
    // Set before the row is created, since the saved row is expected to carry this user.
    Nutilsessao::SetUsuario(7, QStringLiteral("USUARIO 7"), false);
    auto dm = Abrir<TVornDMImplSaldoCtb>();
    ASSERT_EQ(Gravar(*dm, 1101, "150.00"), QString());
    auto c = Con().ExecuteQuery("select CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, DATASALDO, "
                                "CODIGOUSUARIO, ORIGEMDADO, DATAHORAIMPLSALDOCTB from IMPLSALDOCTB");
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toInt(), 1);
    EXPECT_EQ(c->Value(1).toInt(), 1);
    EXPECT_EQ(c->Value(2).toInt(), 0);
    EXPECT_EQ(c->Value(3).toString().trimmed(), "LN");
    // The day before the start of the financial year, which is 2026-01-01.
    EXPECT_EQ(Nutilproduto::ParaData(c->Value(4)), D("2025-12-31"));
    EXPECT_EQ(c->Value(5).toInt(), 7);
    // Origin 2 stands for a typed row; the import further down expects 3.
    EXPECT_EQ(c->Value(6).toInt(), 2);
    EXPECT_FALSE(c->Value(7).isNull());

    // a change is stamped with its user; the key stays as it was
    Nutilsessao::SetUsuario(8, QStringLiteral("USUARIO 8"), false);
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Edit();
    ds->FieldByName("VALORSALDO")->SetValue(Decimal(200));
    ASSERT_EQ(ProdutoTeste::ErroDe([&] { ds->Post(); dm->ApplyUpdates(0); }), QString());
    EXPECT_EQ(Nutilproduto::PegarValor("select CODIGOUSUARIO from IMPLSALDOCTB").toInt(), 8);
    ds->Edit();
    // Account 1102 is analytic and would be valid on a new row, so the refusal comes from the
    // change of key alone. It is raised by Post, before anything is sent to the database.
    ds->FieldByName("CONTACTB")->SetValue(1102);
    QString campo;
    EXPECT_FALSE(ProdutoTeste::ErroDe([&] { ds->Post(); }, &campo).isEmpty());
    EXPECT_EQ(campo, "CONTACTB");
    ds->Cancel();

    // an imported row is marked as such
    auto imp = Novo<TVornDMImplSaldoCtb>();
    imp->ConfigurarSemTela();
    // Set before the row is appended, because the origin 3 is expected on the saved row.
    imp->SetImportacao(true);
    imp->Abrir();
    ASSERT_EQ(Gravar(*imp, 1102, "1.00"), QString());
    EXPECT_EQ(Nutilproduto::PegarValor("select ORIGEMDADO from IMPLSALDOCTB where CONTACTB = 1102").toInt(), 3);
}

TEST_F(ImplSaldo, SemInicioDoExercicioADataFicaVaziaERecusada)
{
    // company 2 has no configuration row: the balance date stays empty and is required
    Selecionar(2);
    // Gives company 2 a valid analytic account, so the account check has nothing to refuse and the
    // missing date is what stops the row.
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
         "values (2, 1101, 2, '1.1.01', 'CAIXA')");
    auto dm = Abrir<TVornDMImplSaldoCtb>();
    QString campo;
    EXPECT_FALSE(Gravar(*dm, 1101, "10.00", &campo).isEmpty());
    EXPECT_EQ(campo, "DATASALDO");
    EXPECT_EQ(Linhas("IMPLSALDOCTB"), 0);
}

TEST_F(ImplSaldo, RecusasNadaGravam)
{
    const QString analitica = QStringLiteral("São válidas apenas contas contábeis do tipo analítica!");
    struct Caso { const char* nome; qint64 conta; const char* valor; bool nuvem; const char* campo; QString mensagem; };
    // Zero is accepted and -0.01 refused, which fixes the limit at zero. In the cloud, a title
    // account with a negative amount goes through. The accepted cases use different accounts, 1101
    // and 1, so they do not collide on the key.
    const Caso casos[] = {
        {"valor zero", 1101, "0.00", false, nullptr, {}},
        {"valor negativo", 1102, "-0.01", false, "VALORSALDO", Woconsts::VornSImplSaldoCtbValorInvalido()},
        {"conta sintética", 11, "10.00", false, "CONTACTB", analitica},
        {"conta fora do plano", 9999, "10.00", false, "CONTACTB", analitica},
        {"nuvem: sintética e negativa", 1, "-5.00", true, nullptr, {}},
    };
    // Counts the rows that should exist: 1 after the first case, still 1 through the three
    // refusals, and 2 after the cloud case.
    int gravadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before the register is created, so the register works under the flag of its own case
        // from the start.
        Nutil::SetEhCloud(c.nuvem);
        auto dm = Abrir<TVornDMImplSaldoCtb>();
        QString campo;
        EXPECT_EQ(Gravar(*dm, c.conta, c.valor, &campo), c.mensagem);
        EXPECT_EQ(campo, c.campo ? QString::fromLatin1(c.campo) : QString());
        gravadas += c.campo ? 0 : 1;
        EXPECT_EQ(Linhas("IMPLSALDOCTB"), gravadas);
    }
}

TEST_F(ImplSaldo, ChaveRepetidaRecusadaPeloBanco)
{
    auto dm = Abrir<TVornDMImplSaldoCtb>();
    ASSERT_EQ(Gravar(*dm, 1101, "10.00"), QString());
    // A second register, so the repeated key is not noticed among rows the first one holds in
    // memory. Both rows take the same company, branch, currency and type by default and the same
    // account.
    auto outro = Abrir<TVornDMImplSaldoCtb>();
    EXPECT_FALSE(Gravar(*outro, 1101, "20.00").isEmpty());
    // The refused row must not have replaced the amount of the first one.
    EXPECT_EQ(Decimal::FromVariant(Nutilproduto::PegarValor("select VALORSALDO from IMPLSALDOCTB")), Decimal(10));
}

TEST_F(ImplSaldo, ExcluirSaldoLevaSuasLinhasGerenciais)
{
    // two managerial rows of the deleted balance, one of another type and one of another account
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, "
         "DESCRCENTROCUSTO) values (1, 20, 2, '1.02', 'VENDAS')");
    // Four balances: types LN and LS, each for accounts 1101 and 1102. Deleting one of them leaves
    // neighbours that share its type or its account.
    for (const char* tipo : {"LN", "LS"})
        for (int conta : {1101, 1102})
            Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                 "NATUREZASALDO, VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, ?, ?, ?, 1, 100, 2, ?)",
                 {tipo, conta, D("2025-12-31"), QDateTime(D("2026-01-02"), QTime(8, 0))});
    struct Ger { const char* tipo; int conta; int centro; };
    // The first two rows belong to the balance LN 1101 and must go. The other two differ from it
    // in type or in account only, so a deletion by an incomplete key would take them too.
    for (const Ger& g : {Ger{"LN", 1101, 10}, Ger{"LN", 1101, 20}, Ger{"LS", 1101, 10}, Ger{"LN", 1102, 10}})
        Exec("insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
             "CODIGOCENTROCUSTO, VALORSALDOGER, ORIGEMDADO) values (1, 1, 0, ?, ?, ?, 50, 2)",
             {g.tipo, g.conta, g.centro});
    auto dm = Abrir<TVornDMImplSaldoCtb>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    // Delete acts on the current row, so the test must stop if the row was not found.
    ASSERT_TRUE(ds->Locate("TIPOLANCAMENTO;CONTACTB", QVariant(QVariantList{"LN", 1101})));
    ds->Delete();
    // The deletion reaches the database here; until then it exists only in the dataset.
    ASSERT_EQ(ProdutoTeste::ErroDe([&] { dm->ApplyUpdates(0); }), QString());
    const auto linhas = Nutilproduto::PegarLinhas("select TIPOLANCAMENTO, CONTACTB, CODIGOCENTROCUSTO from IMPLSALDOGER "
                                                  "order by TIPOLANCAMENTO, CONTACTB, CODIGOCENTROCUSTO");
    QStringList restantes;
    for (const auto& l : linhas)
        restantes << l[0].toString().trimmed() + QLatin1Char(' ') + l[1].toString() + QLatin1Char(' ') + l[2].toString();
    EXPECT_EQ(restantes.join(QLatin1Char(',')).toStdString(), "LN 1102 10,LS 1101 10");
    EXPECT_EQ(Linhas("IMPLSALDOCTB"), 3);
}

TEST_F(ImplSaldo, DigitacaoDaConta)
{
    // An invalid esperado means that the field must end up null. With recusa the typed text is
    // refused with the nickname message.
    struct Caso { const char* texto; QVariant esperado; bool recusa; };
    const Caso casos[] = {
        {"1102", qint64(1102), false},
        {"0", QVariant(), false},                    // clears
        {"CAIXA", qint64(1101), false},              // alias
        {"caixa", qint64(1101), false},
        {"1.1.02", qint64(1102), false},             // classification
        {"-1", qint64(2101), true},                  // a nickname, not a number: none, the field keeps its value
        {"", qint64(2101), false},                   // empty: unchanged
        {"   ", qint64(2101), false},
    };
    auto dm = Abrir<TVornDMImplSaldoCtb>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    TField* conta = ds->FieldByName("CONTACTB");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        conta->SetValue(qint64(2101));
        // The starting value is chosen so that an untouched field cannot pass by accident. For
        // "1102" the field starts empty and must be filled; for "0" it starts at 2101 and must be
        // cleared; for "-1" and the blank texts it starts at 2101 and must stay there.
        if (c.esperado.isValid() && c.esperado.toLongLong() != 2101)
            conta->Clear();
        // SetText takes the path of typed input, where nicknames and classifications are resolved,
        // while SetValue above stores the code directly.
        const QString erro = ProdutoTeste::ErroDe([&] { conta->SetText(QString::fromLatin1(c.texto)); });
        EXPECT_EQ(erro, c.recusa ? Woconsts::VornSApelidoInexistente() : QString());
        if (c.esperado.isValid())
            EXPECT_EQ(Nutilproduto::ParaInt64(conta->Value()), c.esperado.toLongLong());
        else
            EXPECT_TRUE(conta->IsNull());
    }
}

TEST_F(ImplSaldo, PesquisaPorRazaoSocial)
{
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (5, 'FORNECEDOR ALFA LTDA')");
    // Links the person to account 2101 in company 1; this is the account the search has to bring.
    Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBFOR) values (1, 5, 2101)");
    auto dm = Abrir<TVornDMImplSaldoCtb>();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    // browsing: a new row in the national currency with the person's account
    m_dialogos->ResponderTexto("fornecedor alfa");
    // The answer "fornecedor alfa" is lower case and only part of the stored name, so the search
    // must ignore case and accept an incomplete name.
    dm->actPesquisaPessoa();
    ASSERT_EQ(ds->State(), dsInsert);
    EXPECT_EQ(ds->FieldByName("CODIGOMOEDA")->AsInteger(), 0);
    EXPECT_EQ(Nutilproduto::ParaInt64(ds->FieldByName("CONTACTB")->Value()), 2101);
    // Back to browsing, so the next search starts from the same state and its lack of effect can
    // be seen.
    ds->Cancel();
    // an empty answer does nothing; an unknown name keeps the row without account
    m_dialogos->ResponderTexto("");
    dm->actPesquisaPessoa();
    EXPECT_EQ(ds->State(), dsBrowse);
    m_dialogos->ResponderTexto("NINGUEM");
    dm->actPesquisaPessoa();
    // The row is appended even when no person is found; just the account stays empty.
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_TRUE(ds->FieldByName("CONTACTB")->IsNull());
    EXPECT_EQ(m_dialogos->Falhas(), 0);
}

TEST_F(ImplSaldo, RateioPelaClassificacaoEAncestrais)
{
    // The list goes from the account's own classification up to the root, dropping the last level
    // at each step. An empty classification gives an empty list.
    EXPECT_EQ(TVornDMImplSaldoCtb::ClassificacoesRateio("1.1.01"), (QStringList{"1.1.01", "1.1", "1"}));
    EXPECT_TRUE(TVornDMImplSaldoCtb::ClassificacoesRateio("").isEmpty());
    struct Caso { int empresa; double conta; bool rateio; };
    // Only account 11, classification 1.1, is marked. It qualifies directly, and 1101 qualifies
    // through its parent 1.1. The branch of 2101 has no mark, 0 and 9999 are not in the chart, and
    // company 2 has no accounts here.
    const Caso casos[] = {{1, 1101, true}, {1, 11, true}, {1, 2101, false}, {1, 0, false}, {1, 9999, false}, {2, 1101, false}};
    auto dm = Novo<TVornDMImplSaldoCtb>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        EXPECT_EQ(dm->VerificarContaRateio(c.empresa, c.conta), c.rateio);
    }
}

TEST_F(ImplSaldo, DetalheGerencialSoParaContaComRateio)
{
    // Created without ConfigurarSemTela because this test needs the form and its detail.
    auto dm = Novo<TVornDMImplSaldoCtb>();
    dm->Abrir();
    Nutilform::TnForm* form = dm->CriarForm();
    ASSERT_TRUE(form->FindAction("actPesquisaPessoa"));
    ASSERT_TRUE(form->FindAction("actDuplicarExcluirImplantacao"));
    Nutilform::TnDetalhe* detalhe = dm->FormDetalhe();
    ASSERT_TRUE(detalhe);
    EXPECT_EQ(detalhe->Classe, "TVornDMImplSaldoGer");
    // These five fields tie the managerial rows to their balance: the key of the balance, without
    // the cost centre.
    EXPECT_EQ(detalhe->CamposMestre, "CODIGOEMPRESA;CODIGOESTAB;CODIGOMOEDA;TIPOLANCAMENTO;CONTACTB");
    // Before an account is chosen there is nothing to apportion, so the detail starts hidden.
    EXPECT_FALSE(detalhe->Visible());
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    struct Caso { const char* texto; bool visivel; };
    // The accounts alternate, so the visibility has to change at every step: 1101 shows the
    // detail, 2101 hides it, 1102 shows it again and 0, which clears the account, hides it.
    for (const Caso& c : {Caso{"1101", true}, Caso{"2101", false}, Caso{"1102", true}, Caso{"0", false}}) {
        SCOPED_TRACE(c.texto);
        ds->FieldByName("CONTACTB")->SetText(c.texto);
        dm->ChecarConfigurarCampo("CONTACTB");
        EXPECT_EQ(detalhe->Visible(), c.visivel);
    }
    // a company without cost centres never shows it
    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0'");
    // Makes the accounting control forget the key it last used, so that the company's changed
    // setting is read again instead of the remembered one.
    ControleCTB().LimparChaveOld();
    // The same account showed the detail earlier, so only the company's setting can explain why it
    // is hidden now.
    ds->FieldByName("CONTACTB")->SetText("1101");
    dm->ChecarConfigurarCampo("CONTACTB");
    EXPECT_FALSE(detalhe->Visible());
    ds->Cancel();
}

namespace {
// Adds a saved balance of account 1101 with the managerial register opened as its detail. The
// managerial rows depend on that link for the company, branch, currency, type and account they are
// saved with.
class ImplSaldoGer : public ImplSaldo
{
protected:
    // The opening balance of account 1101 and its managerial register as the detail of its form.
    void Montar(const char* valor)
    {
        m_ctb = Novo<TVornDMImplSaldoCtb>();
        m_ctb->Abrir();
        // The balance must be saved and current before the detail is opened, because the detail
        // takes its key from it. A failed assertion here leaves only Montar and not the calling
        // test.
        ASSERT_EQ(Gravar(*m_ctb, 1101, valor), QString());
        m_ctb->CriarForm();
        // The pointer is only borrowed: the register is destroyed by name through DestruirDM, not
        // through m_ger.
        m_ger = dynamic_cast<TVornDMImplSaldoGer*>(m_ctb->AbrirDetalhe(m_ctb->FormDetalhe()));
        ASSERT_TRUE(m_ger);
        m_ger->CriarForm();
    }
    void TearDown() override
    {
        // Destroys the balance register first and then the managerial one by name. Both must be
        // gone before the base fixture unregisters their classes and closes down.
        m_ctb.reset();
        Nutilform::DestruirDM("TVornDMImplSaldoGer", QString());
        ImplSaldo::TearDown();
    }
    // Works like Gravar but sets only the centre and the amount. The key fields are left to the
    // link with the balance, which the refusal test verifies on the saved row.
    QString GravarGer(const QVariant& centro, const char* valor, QString* campo = nullptr)
    {
        TnClientDataSet* ds = m_ger->nClientDataSet.get();
        ds->Append();
        ds->FieldByName("CODIGOCENTROCUSTO")->SetValue(centro);
        ds->FieldByName("VALORSALDOGER")->SetValue(Decimal::FromText(QString::fromLatin1(valor)));
        const QString erro = ProdutoTeste::ErroDe([&] { ds->Post(); m_ger->ApplyUpdates(0); }, campo);
        if (!erro.isEmpty())
            ds->Cancel();
        return erro;
    }
    std::unique_ptr<TVornDMImplSaldoCtb> m_ctb;
    // Valid from Montar until the register is destroyed by name; it must not be used after that.
    TVornDMImplSaldoGer* m_ger = nullptr;
};
} // namespace

TEST_F(ImplSaldoGer, RecusasNadaGravam)
{
    Montar("100.00");
    const QString analitico = QStringLiteral("São válidos apenas centros de custo do tipo analítico!");
    struct Caso { const char* nome; qint64 centro; const char* valor; bool nuvem; const char* campo; QString mensagem; };
    // Unlike the balance itself, a negative managerial amount is refused in the cloud too. A title
    // centre and a centre that does not exist give the same message. Zero is accepted, and it is
    // the only row written.
    const Caso casos[] = {
        {"negativo", 10, "-0.01", false, "VALORSALDOGER", Woconsts::VornSImplSaldoCtbValorInvalido()},
        {"negativo também na nuvem", 10, "-1.00", true, "VALORSALDOGER", Woconsts::VornSImplSaldoCtbValorInvalido()},
        {"centro sintético", 1, "5.00", false, "CODIGOCENTROCUSTO", analitico},
        {"centro inexistente", 99, "5.00", false, "CODIGOCENTROCUSTO", analitico},
        {"analítico", 10, "0.00", false, nullptr, {}},
    };
    // Stays at 0 through the four refusals and becomes 1 with the last case, whose row is examined
    // below.
    int gravadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Nutil::SetEhCloud(c.nuvem);
        QString campo;
        EXPECT_EQ(GravarGer(c.centro, c.valor, &campo), c.mensagem);
        EXPECT_EQ(campo, c.campo ? QString::fromLatin1(c.campo) : QString());
        gravadas += c.campo ? 0 : 1;
        EXPECT_EQ(Linhas("IMPLSALDOGER"), gravadas);
    }
    // the row took its master's key, the typing origin and the user
    auto l = Nutilproduto::PegarLinha("select CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
                                      "ORIGEMDADO, CODIGOUSUARIO from IMPLSALDOGER");
    // Guards the indexing below, which needs the seven selected columns.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[0].toInt(), 1);
    EXPECT_EQ(l[1].toInt(), 1);
    EXPECT_EQ(l[2].toInt(), 0);
    EXPECT_EQ(l[3].toString().trimmed(), "LN");
    EXPECT_EQ(Nutilproduto::ParaInt64(l[4]), 1101);
    EXPECT_EQ(l[5].toInt(), 2);
    EXPECT_EQ(l[6].toInt(), 1);
}

TEST_F(ImplSaldoGer, TotaisSemLinhasGerenciais)
{
    struct Caso { const char* saldo; bool vermelho; };
    // The difference is the balance less the managerial total. With no managerial rows it is 100 -
    // 0 = 100, shown in red, and for a zero balance it is 0, not in red.
    for (const Caso& c : {Caso{"100.00", true}, Caso{"0.00", false}}) {
        SCOPED_TRACE(c.saldo);
        // Montar saves account 1101 again in the second round, and the row left by the first would
        // repeat its key.
        Exec("delete from IMPLSALDOCTB");
        Montar(c.saldo);
        ASSERT_TRUE(m_ger->PainelTotais());
        EXPECT_EQ(m_ger->TotalSaldoCtb(), Decimal::FromText(QString::fromLatin1(c.saldo)));
        EXPECT_EQ(m_ger->TotalSaldoGer(), Decimal());
        EXPECT_EQ(m_ger->TotalDiferenca(), Decimal::FromText(QString::fromLatin1(c.saldo)));
        EXPECT_EQ(m_ger->DiferencaEmVermelho(), c.vermelho);
        // Repeats the order of TearDown inside the loop, so the next Montar starts with new
        // registers.
        m_ctb.reset();
        Nutilform::DestruirDM("TVornDMImplSaldoGer", QString());
    }
}

TEST_F(ImplSaldoGer, TotaisSomamOSalvoAoRolar)
{
    Montar("100.00");
    TnClientDataSet* ds = m_ger->nClientDataSet.get();
    ASSERT_EQ(GravarGer(10, "40.00"), QString());
    // Moving to the first row makes the totals be calculated again. The balance of 100 less the
    // saved 40 leaves a difference of 60.
    ds->First();
    EXPECT_EQ(m_ger->TotalSaldoGer(), Decimal::FromText(u"40.00"));
    EXPECT_EQ(m_ger->TotalDiferenca(), Decimal::FromText(u"60.00"));
    // an unsaved edit does not count, even after a scroll
    ds->Edit();
    ds->FieldByName("VALORSALDOGER")->SetValue(Decimal::FromText(u"100.00"));
    // Post keeps the new amount in the dataset only. The total still reads 40 after the scroll,
    // since it sums what the database holds.
    ds->Post();
    ds->First();
    EXPECT_EQ(m_ger->TotalSaldoGer(), Decimal::FromText(u"40.00"));
    ASSERT_EQ(ProdutoTeste::ErroDe([&] { m_ger->ApplyUpdates(0); }), QString());
    // Once saved, the scroll brings the total to 100. This equals the balance, so the difference
    // is zero and no longer red.
    ds->First();
    EXPECT_EQ(m_ger->TotalSaldoGer(), Decimal::FromText(u"100.00"));
    EXPECT_FALSE(m_ger->DiferencaEmVermelho());
}

TEST_F(ImplSaldo, NaNuvemSemBarraDeTotais)
{
    Nutil::SetEhCloud(true);
    // Opened on its own, without a balance as master, and after the cloud flag was set; creating
    // the form must then add no totals panel.
    auto ger = Novo<TVornDMImplSaldoGer>();
    ger->Abrir();
    ger->CriarForm();
    EXPECT_EQ(ger->PainelTotais(), nullptr);
}

TEST_F(ImplSaldo, ClassesRegistradasPeloPacote)
{
    // What the package must deliver for one class: its object type and the properties of the menu
    // action it generates.
    struct Acao { const char* classe; int tipo; const char* categoria; const char* caption; bool separador; bool menu; };
    const Acao acoes[] = {
        {"TVornDMImplSaldoCtb", ntoCadastro, "02 Movimentos", "Implantação Saldos Contábeis", true, true},
        {"TVornDMImplSaldoGer", ntoCadastro, "02 Movimentos", "Implantação Saldos Gerenciais", true, false},
        {"TVornDCImplSaldoCtb", ntoConsulta, "02 Movimentos\\00 Consultas", "Implantação de Saldos Contábeis", false, false},
        {"TVornDCImplSaldoGer", ntoConsulta, "02 Movimentos\\00 Consultas", "Implantação Saldos Gerenciais", false, false},
    };
    // Removes the registers made by the fixture, so that the classes found afterwards can only
    // come from the package.
    Registrar(false);
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCore.so"));
    for (const Acao& a : acoes) {
        SCOPED_TRACE(a.classe);
        ASSERT_TRUE(Nutilform::ClasseRegistrada(a.classe));
        // The object belongs to this iteration and is destroyed at its end. Its code lives in the
        // loaded package, so it must not survive until the unloading below.
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(a.classe));
        ASSERT_TRUE(dm);
        EXPECT_EQ(dm->PegarTipoObjeto(), a.tipo);
        EXPECT_EQ(dm->PegarVerificaSelecao(), "CodigoEmpresa;CodigoEstab");
        TnActionList lista;
        dm->GerarPrincAction(lista, {});
        // The action is looked up by the class name with "act" in front, and the assertion
        // protects the reads that follow.
        TnAction* acao = lista.Find(QStringLiteral("act") + a.classe);
        ASSERT_TRUE(acao);
        EXPECT_EQ(acao->Category, QString::fromUtf8(a.categoria));
        EXPECT_EQ(acao->Caption, a.caption);
        EXPECT_EQ(acao->Index, 70);
        EXPECT_EQ(acao->Separador, a.separador);
        EXPECT_EQ(acao->CriarMenu, a.menu);
    }
    // Unloading must take the four classes out of the register again. TearDown copes with this
    // because it skips names that are no longer registered.
    Nutilpacote::DescarregarPacotes();
    for (const Acao& a : acoes)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(a.classe));
}
