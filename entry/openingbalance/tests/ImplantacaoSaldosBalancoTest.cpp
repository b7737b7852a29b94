// Opening balances typed on balance-sheet pages: a table of saves (insert, delete, nature-only
// update, zero and typed-back rows writing nothing, another entry type's rows untouched), the
// title totals of the pages, the refusals before any statement, a failing statement leaving
// the table and the marks as they were, and after each save the stored balances and the
// balance engine's previous balances agreeing with what was typed.
#include "BancoProdutoTeste.h"
#include "SaldosArmazenadosRecalculo.h"

#include "entry/VornCoreEntry_U.h"
#include "entry/openingbalance/VornDPConfigImplantacaoSaldos_U.h"
#include "posting/VornCorePosting_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <memory>

using ProdutoTeste::Exec;

namespace {

// Runs the balance pages against a test database, from the typed row to the stored table. The
// fixture seeds one company, its chart and four stored balances; each test opens a process on
// them, posts rows as the grid would, saves, and compares the table rendered as text. Successful
// saves are also checked against a rebuild of the stored balances and against the balance engine.
// Dialog answers come from a scripted queue, so an answer has to be queued before the call that
// asks. The active company, branch and user are global and are set before any process is created.
QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Company 1, fiscal year from 01/01/2026 (balances of 31/12/2025):
//   1 ATIVO / 1.1 CIRCULANTE / 1.1.01 CAIXA (111), 1.1.02 BANCO (112), 1.1.03 CLIENTES (113)
//   2 PASSIVO / 2.1 FORNECEDORES (21), 2.2 CAPITAL (22)
// stored: 112 LN D 500.00, 113 LN D 300.00, 21 LN C 800.00, 112 LS D 40.00
class ImplantacaoBalanco : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the inserts below need its connection.
        ProdutoTeste::BancoProduto::SetUp();
        VornTestKit::SemearEmpresa(Con(), 1);
        // The fiscal year start decides the date of the balances: 2026-01-01 gives 2025-12-31, the
        // DATASALDO seeded below. With different dates the pages would load none of the seeded
        // rows.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (1, 1, ?, ?)",
             {D("2026-01-01"), D("2026-12-31")});
        struct Conta { int conta; int tipo; const char* classif; const char* descr; };
        const Conta contas[] = {{1, 1, "1", "ATIVO"},     {11, 1, "1.1", "CIRCULANTE"}, {111, 2, "1.1.01", "CAIXA"},
                                {112, 2, "1.1.02", "BANCO"}, {113, 2, "1.1.03", "CLIENTES"}, {2, 1, "2", "PASSIVO"},
                                {21, 2, "2.1", "FORNECEDORES"}, {22, 2, "2.2", "CAPITAL"}};
        for (const Conta& c : contas)
            Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                 {c.conta, c.tipo, c.classif, c.descr});
        // Debits of 500.00 and 300.00 match the credit of 800.00. Account 112 also has an "LS"
        // row, so a load or save that ignored the entry type would show up.
        struct Saldo { const char* tipo; int conta; int natureza; const char* valor; };
        for (const Saldo& s : {Saldo{"LN", 112, 1, "500.00"}, Saldo{"LN", 113, 1, "300.00"}, Saldo{"LN", 21, -1, "800.00"},
                               Saldo{"LS", 112, 1, "40.00"}})
            Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                 "NATUREZASALDO, VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, ?, ?, ?, ?, ?, 1, 1, ?)",
                 {s.tipo, s.conta, D("2025-12-31"), s.natureza, Decimal::FromText(QString::fromLatin1(s.valor)), kCarga});
        // The branch parameter follows the active branch, so the "1" that Abrir sets holds only
        // while branch 1 is active here.
        SetExternalVar(QStringLiteral("gCodigoEmpresaAtiva"), QStringLiteral("1"));
        SetExternalVar(QStringLiteral("gCodigoEstabAtiva"), QStringLiteral("1"));
        // The seeded rows belong to user 1. Rows inserted by a save carry user 7, which tells them
        // apart in Saldos and lets the table test delete them between cases.
        Nutilsessao::SetUsuario(7, QStringLiteral("USUARIO 7"), false);
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        VornCorePosting::IniciarPacote();   // the balance engine by name
        BibliotecaVornCoreEntry().Iniciar();
    }
    // Undoes SetUp in reverse order, with the base fixture last.
    void TearDown() override
    {
        BibliotecaVornCoreEntry().Finalizar();
        VornCorePosting::FinalizarPacote();
        SetDialogos(m_anteriores);
        ProdutoTeste::BancoProduto::TearDown();
    }
    // The pages of company 1, branch 1, currency 0 and the type, loaded.
    static std::unique_ptr<TVornDPConfigImplantacaoSaldos> Abrir(const char* tipo = "LN")
    {
        // Each call makes a new process, so its pages show what the table holds now and not what
        // an earlier process had in memory.
        auto dp = std::make_unique<TVornDPConfigImplantacaoSaldos>();
        dp->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        dp->npqPowerParam.Param("pCodigoEstab").SetValue(QStringLiteral("1"));
        dp->npqPowerParam.Param("pCodigoMoeda").SetValue(QStringLiteral("0"));
        dp->npqPowerParam.Param("pTipoLancamento").SetValue(QString::fromLatin1(tipo));
        // Runs after the parameters, since it loads by them. The balance date is not among those
        // set: the process derives it from the company.
        dp->Executar();
        return dp;
    }
    // Picks the page by the account numbers of this chart: 2 and 21 to 99 are liabilities, the
    // rest assets. So 21 and 22 go to one page and 1, 11 and 111 to the other; an account added to
    // the chart must fit these ranges.
    static TnClientDataSet& Pagina(TVornDPConfigImplantacaoSaldos& dp, qint64 conta)
    {
        return conta == 2 || (conta >= 21 && conta < 100) ? static_cast<TnClientDataSet&>(dp.MTEhPassivo())
                                                           : static_cast<TnClientDataSet&>(dp.MTEhAtivo());
    }
    // Types a row as the grid does: edit, value and nature (0 keeps it), post.
    static void Digitar(TVornDPConfigImplantacaoSaldos& dp, qint64 conta, const char* valor, int natureza = 0)
    {
        TnClientDataSet& t = Pagina(dp, conta);
        // A failed ASSERT leaves only this helper, not the test that called it; it also requires
        // the helper to return void.
        ASSERT_TRUE(t.Locate(QStringLiteral("CONTACTB"), conta));
        // Editing and posting run the process's own rules: a title row refuses the edit, and the
        // post sets the change mark. Writing the fields in another way would skip what the tests
        // are about.
        t.Edit();
        // A null text leaves the value as it is, for cases that type only the nature. Zero can
        // mean "keep" for the nature because the real ones are 1 and -1.
        if (valor)
            t.FieldByName(QStringLiteral("VALORSALDO"))->SetAsDecimal(Decimal::FromText(QString::fromLatin1(valor)));
        if (natureza)
            t.FieldByName(QStringLiteral("NATUREZASALDO"))->SetAsInteger(natureza);
        t.Post();
    }
    static QString Celula(TVornDPConfigImplantacaoSaldos& dp, qint64 conta, const char* campo)
    {
        TnClientDataSet& t = Pagina(dp, conta);
        const QVariant v = t.Lookup(QStringLiteral("CONTACTB"), conta, QString::fromLatin1(campo));
        // Values are always given two decimals, so a typed "0" reads "0.00" whatever scale the
        // field holds.
        return QString::fromLatin1(campo) == QLatin1String("VALORSALDO") ? Decimal::FromVariant(v).ToString(2) : v.toString();
    }
    // "type account nature value origin user stamped-now" of every stored balance.
    static QString Saldos()
    {
        // Reads the whole table without filtering by type or branch, so a row written or removed
        // by mistake changes the text too. The order is by type and then account number, 21 before
        // 111, and the expected texts must follow it.
        QStringList l;
        for (const QVariantList& r : Nutilproduto::PegarLinhas(
                 "select TIPOLANCAMENTO, CONTACTB, NATUREZASALDO, VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, DATASALDO, "
                 "DATAHORAIMPLSALDOCTB from IMPLSALDOCTB order by TIPOLANCAMENTO, CONTACTB"))
            l << QStringList{r[0].toString().trimmed(), r[1].toString(), r[2].toString(),
                             Decimal::FromVariant(r[3]).ToString(2), r[4].toString(), r[5].toString(),
                             Nutilproduto::ParaData(r[6]).toString(Qt::ISODate),
                             r[7].toDateTime() == kCarga ? QStringLiteral("-") : QStringLiteral("agora")}
                     .join(QLatin1Char(' '));
        return l.join(QLatin1Char('\n'));
    }
    // Previous balance of each account on 01/01/2026 from the balance engine, "account value".
    static QMap<qint64, Decimal> SaldosAnteriores()
    {
        std::unique_ptr<TnDMPowerParam> motor(
            Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
        // EXPECT and a return of the empty map are used because ASSERT cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(motor);
        QMap<qint64, Decimal> r;
        if (!motor)
            return r;
        motor->LimparParamsINI();
        motor->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        motor->npqPowerParam.Param("pDataInicial").SetAsDate(D("2026-01-01"));
        motor->npqPowerParam.Param("pDataFinal").SetAsDate(D("2026-01-31"));
        motor->npqPowerParam.Param("pTipoLancamento").SetValue(QStringLiteral("LN"));
        motor->Executar();
        TnClientDataSet& ds = *motor->nClientDataSet;
        // Values are added per account, so an account that comes in several rows ends with their
        // sum.
        for (ds.First(); !ds.Eof(); ds.Next())
            r[qint64(ds.FieldByName(QStringLiteral("CONTACTB"))->AsFloat())] +=
                ds.FieldByName(QStringLiteral("SALDOANTERIOR"))->AsDecimal();
        return r;
    }
    // After a save: the stored balances as a rebuild gives them, and the engine's previous balance
    // of every account of the "LN" pages (in its group's nature: 1 debit, 2 credit) = the page's
    // value times the row's nature and the group's: a title's page total as it stands.
    void ConferirSaldos()
    {
        EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
        // The "LN" pages are opened even after an "LS" save, because the engine above is asked for
        // "LN" only. An "LS" save that touched "LN" balances would fail here.
        auto dp = Abrir("LN");
        const QMap<qint64, Decimal> motor = SaldosAnteriores();
        for (TnClientDataSet* t : {static_cast<TnClientDataSet*>(&dp->MTEhAtivo()), static_cast<TnClientDataSet*>(&dp->MTEhPassivo())})
            for (t->First(); !t->Eof(); t->Next()) {
                const qint64 conta = t->FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt();
                // The sign of the group turns a page value into the group's nature. Account 21
                // with 800.00 credit gives 800.00 * (-1 * -1) = 800.00; changed to debit it gives
                // 800.00 * (1 * -1) = -800.00. An asset of 0.10 credit gives -0.10.
                const int grupo = t == &dp->MTEhAtivo() ? 1 : -1;
                const Decimal esperado = t->FieldByName(QStringLiteral("VALORSALDO"))->AsDecimal()
                                         * Decimal(t->FieldByName(QStringLiteral("NATUREZASALDO"))->AsInteger() * grupo);
                // An account the engine does not return compares as a default Decimal, so a page
                // row of zero needs no engine row.
                EXPECT_EQ(motor.value(conta), esperado) << "conta " << conta;
            }
    }

    // A fixed load time that no save can produce. Saldos prints "-" for a row that still has it
    // and "agora" for any other time, which shows whether a save stamped the row.
    inline static const QDateTime kCarga{QDate(2026, 1, 2), QTime(8, 0)};
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    // The dialogs in use before the test, put back by TearDown.
    std::shared_ptr<IDialogos> m_anteriores;
};

// The four seeded rows as Saldos prints them, sorted by type and account. Tests compare with it to
// show that nothing was written.
const char* const kOriginais = "LN 21 -1 800.00 1 1 2025-12-31 -\nLN 112 1 500.00 1 1 2025-12-31 -\n"
                               "LN 113 1 300.00 1 1 2025-12-31 -\nLS 112 1 40.00 1 1 2025-12-31 -";

} // namespace

TEST_F(ImplantacaoBalanco, TabelaDeGravacoes)
{
    // A null value or a zero nature leaves that field alone, as in Digitar.
    struct Digitacao { qint64 conta; const char* valor; int natureza; };
    struct Caso { const char* nome; const char* tipo; std::vector<Digitacao> digitado; const char* saldos; };
    // Updated rows keep origin 1, user 1 and their old time; only inserted ones get origin 2, user
    // 7 and a new time. In the typed-back case account 112 goes to 600.00 debit, then 500.00
    // credit, which still differs by its nature, and at last 500.00 debit. That equals what was
    // loaded, so the mark goes and nothing is written.
    const Caso casos[] = {
        {"valor novo inclui com origem 2, o usuário e a hora", "LN", {{111, "1234567.89", 0}, {22, "0.07", 0}},
         "LN 21 -1 800.00 1 1 2025-12-31 -\nLN 22 -1 0.07 2 7 2025-12-31 agora\nLN 111 1 1234567.89 2 7 2025-12-31 agora\n"
         "LN 112 1 500.00 1 1 2025-12-31 -\nLN 113 1 300.00 1 1 2025-12-31 -\nLS 112 1 40.00 1 1 2025-12-31 -"},
        {"limpar o valor exclui só aquela linha", "LN", {{113, "0", 0}},
         "LN 21 -1 800.00 1 1 2025-12-31 -\nLN 112 1 500.00 1 1 2025-12-31 -\nLS 112 1 40.00 1 1 2025-12-31 -"},
        {"só a natureza altera", "LN", {{21, nullptr, 1}},
         "LN 21 1 800.00 1 1 2025-12-31 -\nLN 112 1 500.00 1 1 2025-12-31 -\nLN 113 1 300.00 1 1 2025-12-31 -\n"
         "LS 112 1 40.00 1 1 2025-12-31 -"},
        {"valor e natureza", "LN", {{112, "0.10", -1}},
         "LN 21 -1 800.00 1 1 2025-12-31 -\nLN 112 -1 0.10 1 1 2025-12-31 -\nLN 113 1 300.00 1 1 2025-12-31 -\n"
         "LS 112 1 40.00 1 1 2025-12-31 -"},
        {"um zero novo nada inclui", "LN", {{111, "0", 0}, {111, "0", -1}}, kOriginais},
        {"de volta ao valor carregado nada grava", "LN", {{112, "600.00", 0}, {112, "500.00", -1}, {112, nullptr, 1}},
         kOriginais},
        {"tipo LS grava só a linha LS", "LS", {{112, "45.00", 0}, {111, "5.00", 0}},
         "LN 21 -1 800.00 1 1 2025-12-31 -\nLN 112 1 500.00 1 1 2025-12-31 -\nLN 113 1 300.00 1 1 2025-12-31 -\n"
         "LS 111 1 5.00 2 7 2025-12-31 agora\nLS 112 1 45.00 1 1 2025-12-31 -"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each first undoes what an earlier one may have saved.
        // This removes the inserted rows; the statements after it restore the changed and deleted
        // ones.
        Exec("delete from IMPLSALDOCTB where CODIGOUSUARIO = 7");
        Exec("update IMPLSALDOCTB set NATUREZASALDO = 1, VALORSALDO = 500 where TIPOLANCAMENTO = 'LN' and CONTACTB = 112");
        // Only the nature is restored, since no case types a value for account 21.
        Exec("update IMPLSALDOCTB set NATUREZASALDO = -1 where CONTACTB = 21");
        Exec("update IMPLSALDOCTB set VALORSALDO = 40 where TIPOLANCAMENTO = 'LS'");
        // The case that clears 113 deletes its row. It is put back with the load time, so that
        // Saldos prints "-" for it again.
        if (Nutilproduto::PegarValor("select count(*) from IMPLSALDOCTB where CONTACTB = 113").toInt() == 0)
            Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
                 "NATUREZASALDO, VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, 'LN', 113, ?, 1, "
                 "300, 1, 1, ?)",
                 {D("2025-12-31"), kCarga});
        // Stops here if the restore missed something, for example after a new case that touches
        // another account.
        ASSERT_EQ(Saldos().toStdString(), kOriginais);
        // Opened after the restore, because the marks compare typed values with the loaded ones.
        auto dp = Abrir(c.tipo);
        for (const Digitacao& d : c.digitado)
            Digitar(*dp, d.conta, d.valor, d.natureza);
        // An empty text means that the save raised no error.
        EXPECT_EQ(ProdutoTeste::ErroDe([&] { dp->Salvarconfiguraes1Click(); }), QString());
        EXPECT_EQ(Saldos().toStdString(), c.saldos);
        EXPECT_FALSE(dp->TeveAlteracao());
        ConferirSaldos();
    }
}

// Checks the order and links of the tree, the totals of the titles before and after a save, and
// that a title can be neither edited nor stored.
TEST_F(ImplantacaoBalanco, TitulosTotalizamOsFilhosENuncaSaoGravados)
{
    auto dp = Abrir("LN");
    // the tree: parents first, each under its title
    QStringList ativo;
    TnClientDataSet& t = dp->MTEhAtivo();
    // Writes each row as parent>id, kind, classification, value and mark. The root has an empty
    // parent, and both asset titles show 0.00 + 500.00 + 300.00 = 800.00.
    for (t.First(); !t.Eof(); t.Next())
        ativo << QStringLiteral("%1>%2 %3 %4 %5 %6")
                     .arg(t.FieldByName(QStringLiteral("IDPARENT"))->AsString(), t.FieldByName(QStringLiteral("ID"))->AsString(),
                          t.FieldByName(QStringLiteral("TIPO"))->AsString(),
                          t.FieldByName(QStringLiteral("ClassificacaoConta"))->AsString(),
                          t.FieldByName(QStringLiteral("VALORSALDO"))->AsDecimal().ToString(2),
                          t.FieldByName(QStringLiteral("ALTERADO"))->AsString());
    EXPECT_EQ(ativo.join(QLatin1Char('|')).toStdString(),
              ">1 S 1  ATIVO 800.00 0|1>11 S 1.1  CIRCULANTE 800.00 0|11>111 A 1.1.01  CAIXA 0.00 0|"
              "11>112 A 1.1.02  BANCO 500.00 0|11>113 A 1.1.03  CLIENTES 300.00 0");
    // a credit typed on an asset lowers its titles
    Digitar(*dp, 111, "0.10", -1);
    // a title cannot be edited: the edit is abandoned
    ASSERT_TRUE(t.Locate(QStringLiteral("CONTACTB"), 11));
    // Account 11 is a title. The refusal must also leave the dataset out of edit mode, or the
    // following steps would work on a half-open row.
    EXPECT_THROW(t.Edit(), EAbort);
    EXPECT_EQ(t.State(), dsBrowse);
    // The credit typed on the assets page does not reach the liabilities total.
    EXPECT_EQ(Celula(*dp, 2, "VALORSALDO"), "800.00");
    ASSERT_EQ(ProdutoTeste::ErroDe([&] { dp->Salvarconfiguraes1Click(); }), QString());
    // 500.00 + 300.00 - 0.10 = 799.90: the credit child is subtracted in a debit group, and the
    // sum passes through 1.1 up to the root.
    EXPECT_EQ(Celula(*dp, 11, "VALORSALDO"), "799.90");
    EXPECT_EQ(Celula(*dp, 1, "VALORSALDO"), "799.90");
    // The titles changed value on the page, yet no row of theirs reaches the table.
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from IMPLSALDOCTB where CONTACTB in (1, 11, 2)").toInt(), 0);
    ConferirSaldos();
}

// Account 113 carries the fault while 111 is valid and typed first. If rows were checked one by
// one as they were written, the insert of 111 would already have run when 113 was refused.
TEST_F(ImplantacaoBalanco, RecusasAntesDeQualquerComando)
{
    struct Caso { const char* nome; const char* valor; bool sintetica; QString erro; };
    const Caso casos[] = {
        {"valor negativo", "-0.01", false, Woconsts::VornSImplSaldoCtbValorInvalido()},
        {"conta que se tornou sintética", "10.00", true, QStringLiteral("São válidas apenas contas contábeis do tipo analítica!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Makes 113 analytic before the pages load, whatever an earlier case left in the chart.
        Exec("update PLANOESPEC set TIPOCONTA = 2 where CONTACTB = 113");
        auto dp = Abrir("LN");
        Digitar(*dp, 111, "25.00");   // would be the first statement
        Digitar(*dp, 113, c.valor);
        // Changed only after loading and typing, so the page still takes the row as analytic. The
        // refusal therefore depends on the save looking at the chart again.
        if (c.sintetica)
            Exec("update PLANOESPEC set TIPOCONTA = 1 where CONTACTB = 113");
        const QString erro = ProdutoTeste::ErroDe([&] { dp->Salvarconfiguraes1Click(); });
        // The message starts with the classification and name of the refused row and ends with the
        // reason, so both ends are compared.
        EXPECT_TRUE(erro.endsWith(c.erro)) << erro.toStdString();
        EXPECT_TRUE(erro.startsWith(QStringLiteral("1.1.03  CLIENTES"))) << erro.toStdString();
        EXPECT_EQ(Saldos().toStdString(), kOriginais);
        // A refused save keeps the work: 111 is still marked for insert and 113 still shows the
        // value typed, even the negative one.
        EXPECT_TRUE(dp->TeveAlteracao());
        EXPECT_EQ(Celula(*dp, 111, "ALTERADO"), "1");
        EXPECT_EQ(Celula(*dp, 113, "VALORSALDO"), Decimal::FromText(QString::fromLatin1(c.valor)).ToString(2));
    }
}

// Makes a statement fail halfway through the transaction, after the insert of 111 has run, to show
// that this insert is undone as well.
TEST_F(ImplantacaoBalanco, FalhaNoTerceiroComandoNadaGravaEMantemAsMarcas)
{
    auto dp = Abrir("LN");
    Digitar(*dp, 111, "10.00");    // 1: insert
    Digitar(*dp, 112, "0");        // 2: its managerial rows, 3: its delete, the row gone meanwhile
    Digitar(*dp, 113, "250.00");   // 4: update, never run
    // Removes the row behind the page's back. The page still marks 112 for deletion, but its
    // delete now finds no row where one is expected, and that fails the save.
    Exec("delete from IMPLSALDOCTB where TIPOLANCAMENTO = 'LN' and CONTACTB = 112");
    // Taken after the direct delete, so the comparison below concerns only what the save did.
    const QString antes = Saldos();
    const QString erro = ProdutoTeste::ErroDe([&] { dp->Salvarconfiguraes1Click(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi Possível Salvar a Implantação de Saldos"))) << erro.toStdString();
    EXPECT_EQ(Saldos(), antes);
    // The marks of the three accounts joined: 1 insert for 111, 3 delete for 112 and 2 update for
    // 113.
    EXPECT_EQ(Celula(*dp, 111, "ALTERADO") + Celula(*dp, 112, "ALTERADO") + Celula(*dp, 113, "ALTERADO"), "132");
    EXPECT_EQ(Celula(*dp, 113, "VALORSALDO"), "250.00");
    EXPECT_TRUE(dp->TeveAlteracao());
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

// Clearing a balance must also remove its rows in IMPLSALDOGER, however many there are, while a
// mere change of value leaves them alone.
TEST_F(ImplantacaoBalanco, SaldoLimpoLevaSuasLinhasGerenciais)
{
    struct Ger { const char* tipo; int conta; int centro; };
    // Account 113 has two rows, one for each cost centre, and will be cleared. Account 112 has one
    // and only changes value, so it serves as the control.
    for (const Ger& g : {Ger{"LN", 113, 10}, Ger{"LN", 113, 20}, Ger{"LN", 112, 10}})
        Exec("insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
             "CODIGOCENTROCUSTO, VALORSALDOGER, ORIGEMDADO) values (1, 1, 0, ?, ?, ?, 150, 2)",
             {g.tipo, g.conta, g.centro});
    auto dp = Abrir("LN");
    Digitar(*dp, 113, "0");
    Digitar(*dp, 112, "510.00");
    ASSERT_EQ(ProdutoTeste::ErroDe([&] { dp->Salvarconfiguraes1Click(); }), QString());
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from IMPLSALDOGER where CONTACTB = 113").toInt(), 0);
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from IMPLSALDOGER where CONTACTB = 112").toInt(), 1);
}

// Covers both answers to the question about pending changes: "Não" leaves the table and the marks
// as they are, "Sim" saves and clears the marks.
TEST_F(ImplantacaoBalanco, SaidaComAlteracoesPerguntaESalva)
{
    struct Caso { const char* resposta; const char* saldo112; bool pendente; };
    // "Não" comes first because it writes nothing, so the second round still loads 500.00. In the
    // other order the first round would leave 700.00 stored and typing it again would be no
    // change.
    for (const Caso& c : {Caso{"Não", "500.00", true}, Caso{"Sim", "700.00", false}}) {
        SCOPED_TRACE(c.resposta);
        auto dp = Abrir("LN");
        Digitar(*dp, 112, "700.00");
        m_dialogos->Responder(QString::fromUtf8(c.resposta));
        dp->VerificarAlteracaoPendente();
        EXPECT_EQ(m_dialogos->Transcricao().back().texto, "Salvar alterações no registro atual antes de fechar?");
        EXPECT_EQ(Decimal::FromVariant(Nutilproduto::PegarValor(
                      "select VALORSALDO from IMPLSALDOCTB where TIPOLANCAMENTO = 'LN' and CONTACTB = 112")),
                  Decimal::FromText(QString::fromLatin1(c.saldo112)));
        EXPECT_EQ(dp->TeveAlteracao(), c.pendente);
    }
}

TEST_F(ImplantacaoBalanco, DataDoSaldoPelaEmpresa)
{
    EXPECT_EQ(TVornDPConfigImplantacaoSaldos::DataSaldo(1), D("2025-12-31"));
    // Company 9 was not seeded and has no fiscal year, so the current date is returned.
    EXPECT_EQ(TVornDPConfigImplantacaoSaldos::DataSaldo(9), QDate::currentDate());
    TVornDPConfigImplantacaoSaldos dp;
    // Setting the company is enough to fill the date, which the user cannot edit.
    dp.npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
    EXPECT_EQ(dp.npqPowerParam.Param("pDataSaldo").GetAsDate(), D("2025-12-31"));
    EXPECT_FALSE(dp.npqPowerParam.Param("pDataSaldo").Habilitado());
    // With branch 3 active, a value of 1 given to the parameter is replaced by 3 and the parameter
    // is locked.
    SetExternalVar(QStringLiteral("gCodigoEstabAtiva"), QStringLiteral("3"));
    dp.npqPowerParam.Param("pCodigoEstab").SetValue(QStringLiteral("1"));
    EXPECT_EQ(dp.npqPowerParam.Param("pCodigoEstab").GetAsString(), "3");
    EXPECT_FALSE(dp.npqPowerParam.Param("pCodigoEstab").Habilitado());
}

// Goes through the form in one session, each step starting from the state the one before left:
// page changes, search, then a change of the active branch.
TEST_F(ImplantacaoBalanco, PaginasDoFormularioEOutraEmpresaAtiva)
{
    auto dp = std::make_unique<TVornDPConfigImplantacaoSaldos>();
    Nutilform::TnForm* form = dp->CriarForm();
    auto* paginas = form->Find<Nutilform::TnPageControl>(TVornDPConfigImplantacaoSaldos::NomePaginas());
    ASSERT_NE(paginas, nullptr);
    // The entry type is left at its default; the last query of the test finds the saved row under
    // "LN".
    for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", "1"}, std::pair{"pCodigoEstab", "1"},
                                       std::pair{"pCodigoMoeda", "0"}})
        dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(QString::fromLatin1(valor));
    // leaving the parameters runs the process
    ASSERT_TRUE(paginas->SetPaginaAtiva(1));
    // The five asset accounts of the chart: 1, 11, 111, 112 and 113.
    EXPECT_EQ(dp->MTEhAtivo().RecordCount(), 5);
    Digitar(*dp, 111, "10.00");
    // leaving the balances asks; "Não" keeps the changes pending
    m_dialogos->Responder(QStringLiteral("Não"));
    // The change of page goes through although the answer was "Não"; the question does not block
    // it.
    EXPECT_TRUE(paginas->SetPaginaAtiva(0));
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, "Salvar alterações no registro atual antes de fechar?");
    EXPECT_TRUE(dp->TeveAlteracao());
    ASSERT_TRUE(paginas->SetPaginaAtiva(1));   // run again: the pages as stored
    // Loading again drops the 10.00 that was pending, since it was never saved.
    EXPECT_FALSE(dp->TeveAlteracao());
    // the search looks in the page the user moved in last
    dp->MTEhPassivo().Last();
    // Part of the name in lower case is enough to find FORNECEDORES. The cursor stood on the last
    // row, after account 21, so the search has to start again from the top.
    m_dialogos->ResponderTexto(QStringLiteral("fornec"));
    dp->actPesquisarExecute();
    EXPECT_EQ(dp->MTEhPassivo().FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt(), 21);
    // CAIXA exists only among the assets, so not finding it shows that the search stays in the
    // liabilities page.
    m_dialogos->ResponderTexto(QStringLiteral("caixa"));
    m_dialogos->Responder(0);
    dp->actPesquisarExecute();
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, "Texto não encontrado!!");
    EXPECT_EQ(dp->MTEhPassivo().RecNo(), 1);
    // another active branch: the question, back to the parameters, which take the active ones
    Digitar(*dp, 111, "20.00");
    SetExternalVar(QStringLiteral("gCodigoEstabAtiva"), QStringLiteral("2"));
    // One answer is enough: once "Sim" has saved, no change is pending and going back to the
    // parameters asks nothing more.
    m_dialogos->Responder(QStringLiteral("Sim"));
    dp->Refresh();
    EXPECT_EQ(paginas->PaginaAtiva(), 0);
    EXPECT_EQ(dp->npqPowerParam.Param("pCodigoEstab").GetAsString(), "2");
    // The stored value is the 20.00 typed after the reload, not the abandoned 10.00.
    EXPECT_EQ(Decimal::FromVariant(Nutilproduto::PegarValor(
                  "select VALORSALDO from IMPLSALDOCTB where TIPOLANCAMENTO = 'LN' and CONTACTB = 111")),
              Decimal(20));
}
