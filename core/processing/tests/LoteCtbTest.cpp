// Batches: use of batches by company, checks of a batch (nothing written when refused), the
// dates of a batch with origin and entries, numbering, the refusal to delete a batch holding
// entries, and the entry list: totals, window, sorting and the entry it opens.
#include "BancoProdutoTeste.h"

#include "core/processing/VornDCLoteCtb_U.h"
#include "core/processing/VornDMLoteCtb_U.h"
#include "core/processing/VornDPLoteCtbLctos_U.h"
#include "host/framework/NControlesForm_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/VornsfuncoesLote_U.h"
#include "host/product/Woconsts_U.h"
#include "host/testkit/BancoTeste.h"

#include <functional>
#include <memory>

using ProdutoTeste::Exec;

namespace {

// Arguments go year, month, day, so D(2026, 2, 28) is 28 February 2026.
QDate D(int a, int m, int d) { return QDate(a, m, d); }

// Fixture whose starting rows the tests count on: three companies, and batches 5 and 6 of company
// 1 with no entries yet. Adding a batch here would shift the expected counts and the next number,
// 7, so those expectations must change with it.
class LoteCtb : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        for (int e : {1, 2, 3})
            VornTestKit::SemearEmpresa(Con(), e);
        // company 1 has no configuration (uses batches); 2 does not use them; 3 does
        for (auto [empresa, usa] : {std::pair{2, "0"}, std::pair{3, "1"}})
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, UTILLOTE) values (?, ?, ?, ?)",
                 {empresa, D(2026, 1, 1), D(2026, 12, 31), usa});
        // History 1 is the one Lancar puts on each entry; its text 'PAGTO' is the first half of
        // the "PAGTO NF" expected in the entry list.
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (1, 'PAGTO', 0)");
        // Both batches span February 2026 and differ in what the date rules look at: 5 has an
        // origin, 6 has a null one. Entries made by Lancar are dated 10 February, inside both.
        Exec("insert into LOTECTB (CODIGOEMPRESA, CODIGOLOTECTB, DESCRLOTECTB, DATAINICIALLOTECTB, DATAFINALLOTECTB, "
             "VALORLOTECTB, SITUACAOLOTECTB, CODIGOORIGLCTOCTB) values (1, 5, 'COM ORIGEM', ?, ?, 100, '0', 'LT'), "
             "(1, 6, 'SEM ORIGEM', ?, ?, 0, '0', null)",
             {D(2026, 2, 1), D(2026, 2, 28), D(2026, 2, 1), D(2026, 2, 28)});
        // Company 1 is the default; a test that needs another company must call Selecionar before
        // it opens a form.
        Selecionar(1);
        // A name may still be registered when the test starts, so it is taken out first and the
        // three classes are then registered in the same way for each test.
        for (const char* n : {"TVornDMLoteCtb", "TVornDCLoteCtb", "TVornDPLoteCtbLctos"})
            if (Nutilform::ClasseRegistrada(n))
                Nutilform::nUnRegisterClass(n);
        Nutilform::nRegisterClass<TVornDMLoteCtb>("TVornDMLoteCtb", Nutilform::TnTipoClasse::Cadastro);
        Nutilform::nRegisterClass<TVornDCLoteCtb>("TVornDCLoteCtb", Nutilform::TnTipoClasse::Consulta);
        Nutilform::nRegisterClass<TVornDPLoteCtbLctos>("TVornDPLoteCtbLctos", Nutilform::TnTipoClasse::Processo);
    }
    void TearDown() override
    {
        // The selection is reached through a global accessor, so it is emptied here to keep a
        // company or entry key from reaching the next test. The base class is torn down last,
        // mirroring SetUp.
        SelecaoAtual().Limpar();
        for (const char* n : {"TVornDMLoteCtb", "TVornDCLoteCtb", "TVornDPLoteCtbLctos"})
            Nutilform::nUnRegisterClass(n);
        ProdutoTeste::BancoProduto::TearDown();
    }
    static void Selecionar(int empresa)
    {
        // Clearing first drops the other keys too, such as an entry key left by the list, so the
        // company is the only criterion when the next form opens.
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), empresa);
    }
    static std::unique_ptr<TVornDMLoteCtb> Abrir()
    {
        // The module is created through its registered name, so SetUp must have run. It is set to
        // work without a screen before it opens, and the caller owns it.
        std::unique_ptr<TVornDMLoteCtb> dm(Nutilform::CriarDMNovo<TVornDMLoteCtb>("TVornDMLoteCtb"));
        dm->ConfigurarSemTela();
        dm->Abrir();
        return dm;
    }
    // Entries of company 1: `n` rows in the batch from key `chave`, debit and/or credit account.
    static void Lancar(int lote, int n, int chave, const char* valor, bool deb = true, bool cred = true)
    {
        // The recursive query counts from 0 to n - 1 and adds that to the first key: n = 3 and
        // chave = 10 give entries 10, 11 and 12. Row 0 comes before the limit is tested, so n must
        // be at least 1. The rows go straight into the table, past the forms and their rules, and
        // an account left out is bound as a typed null.
        Exec(QStringLiteral("with recursive N(I) as (select 0 union all select I + 1 from N where I < ?) "
                            "insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, "
                            "DATAHORALCTOCTB, ORIGEMDADO, CODIGOLOTECTB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST) "
                            "select 1, ? + I, 1, ?, ?, ?, 1, ?, ?, ?, 1, 'NF' from N"),
             {n - 1, chave, D(2026, 2, 10), Decimal::FromText(QString::fromLatin1(valor)),
              QDateTime(D(2026, 2, 10), QTime(10, 0)), lote, deb ? QVariant(1101) : QVariant(QMetaType(QMetaType::Int)),
              cred ? QVariant(2101) : QVariant(QMetaType(QMetaType::Int))});
    }
    static int Contar(const char* sql, const QVariantList& p = {})
    {
        // Reads a single value as an integer, so it also serves for max() and for reading a batch
        // number, not only for counts.
        return Nutilproduto::PegarValor(QString::fromLatin1(sql), p).toInt();
    }
    // Saves the row being edited; the refusal (the row is then cancelled).
    static QString Gravar(TVornDMLoteCtb& dm, QString* campo = nullptr)
    {
        TnClientDataSet* ds = dm.nClientDataSet.get();
        // Post and ApplyUpdates run under one capture, so a refusal from either step comes back as
        // the same text; an empty text means the row was saved. When given, campo receives the
        // field the refusal points to.
        const QString erro = ProdutoTeste::ErroDe([&] { ds->Post(); dm.ApplyUpdates(0); }, campo);
        // Without the cancel, the refused values would stay in the edited row and get in the way
        // of the next case that uses the same data set.
        if (!erro.isEmpty())
            ds->Cancel();
        return erro;
    }
};

} // namespace

TEST_F(LoteCtb, NovoLotePorEmpresa)
{
    // A null campo marks a case that must be accepted; the same member later decides whether the
    // row count grows by one or stays.
    struct Caso { int empresa; QDate inicio, fim; const char* campo; QString mensagem; };
    const Caso casos[] = {
        {1, D(2026, 3, 1), D(2026, 3, 31), nullptr, {}},   // no configuration row: uses batches
        {3, D(2026, 3, 5), D(2026, 3, 5), nullptr, {}},    // equal dates
        {2, D(2026, 3, 1), D(2026, 3, 31), "CODIGOLOTECTB", Woconsts::VornSEmpresaNaoUsaLote()},
        {3, D(2026, 3, 2), D(2026, 3, 1), "DATAFINALLOTECTB", Woconsts::VornSValidarData()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        // The company is chosen before the module is opened, and each case opens a new one, so
        // nothing is carried over from the previous company.
        Selecionar(c.empresa);
        // Counted again for each case, because the batches accepted in earlier cases stay in the
        // table.
        const int antes = Contar("select count(*) from LOTECTB");
        auto dm = Abrir();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ds->Append();
        ds->FieldByName("DESCRLOTECTB")->SetValue(QStringLiteral("MARÇO"));
        ds->FieldByName("DATAINICIALLOTECTB")->SetValue(c.inicio);
        ds->FieldByName("DATAFINALLOTECTB")->SetValue(c.fim);
        ds->FieldByName("VALORLOTECTB")->SetValue(Decimal(50));
        QString campo;
        EXPECT_EQ(Gravar(*dm, &campo), c.mensagem);
        // The refusal must name the field at fault: the batch number when the company does not use
        // batches, the final date when it comes before the initial one.
        EXPECT_EQ(campo, c.campo ? QString::fromLatin1(c.campo) : QString());
        EXPECT_EQ(Contar("select count(*) from LOTECTB"), antes + (c.campo ? 0 : 1));
        // Company 1 gives true with no configuration row at all; only the explicit '0' of company
        // 2 turns batches off.
        EXPECT_EQ(dm->UsaLote(), c.empresa != 2);
    }
    // numbered after the company's last batch, open by default
    EXPECT_EQ(Contar("select max(CODIGOLOTECTB) from LOTECTB where CODIGOEMPRESA = 1"), 7);
    // Numbering is per company: company 1 already has batch 7 by now, yet the first batch of
    // company 3 gets 1 and not 8. Its second case was refused, so this query finds a single row.
    EXPECT_EQ(Contar("select CODIGOLOTECTB from LOTECTB where CODIGOEMPRESA = 3"), 1);
    EXPECT_EQ(Nutilproduto::PegarValor("select SITUACAOLOTECTB from LOTECTB where CODIGOEMPRESA = 3").toString(), "0");
}

TEST_F(LoteCtb, DatasDeLoteComLancamentos)
{
    // One entry in each batch, so that the origin is the only thing that separates batch 5 from
    // batch 6 in the cases below.
    Lancar(5, 1, 1, "10.00");
    Lancar(6, 1, 2, "10.00");
    struct Caso { int lote; const char* campo; QVariant valor; QString erro; };
    const Caso casos[] = {
        {5, "DATAFINALLOTECTB", D(2026, 3, 31), Woconsts::VornSLotesComLctoNaoAlterar()},
        {5, "DATAINICIALLOTECTB", D(2026, 1, 1), Woconsts::VornSLotesComLctoNaoAlterar()},
        {5, "DESCRLOTECTB", QStringLiteral("OUTRA"), {}},           // dates kept
        {5, "SITUACAOLOTECTB", QStringLiteral("1"), {}},            // closing is an edit
        {6, "DATAFINALLOTECTB", D(2026, 3, 31), {}},                // without origin the form rules lock it
    };
    auto dm = Abrir();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    // The cases share one module and run in order. The two refused dates are cancelled by Gravar,
    // so the description and the status are then saved on a row that has its old dates again.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // The number alone does not identify a batch, since each company has its own sequence; the
        // search therefore uses both key fields.
        ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, c.lote}));
        ds->Edit();
        ds->FieldByName(QString::fromLatin1(c.campo))->SetValue(c.valor);
        EXPECT_EQ(Gravar(*dm), c.erro);
    }
    // Read from the database and not from the data set: the later accepted edits of batch 5 must
    // not have carried the refused 31 March along.
    EXPECT_EQ(Nutilproduto::ParaData(Nutilproduto::PegarValor(
                  "select DATAFINALLOTECTB from LOTECTB where CODIGOEMPRESA = 1 and CODIGOLOTECTB = 5")),
              D(2026, 2, 28));
    EXPECT_EQ(Nutilproduto::PegarValor("select DESCRLOTECTB from LOTECTB where CODIGOLOTECTB = 5").toString(), "OUTRA");
    // the field rules see whether the batch has entries
    EXPECT_TRUE(Vornsfuncoes_u::VerificaTemLoteCTB(1, 5));
    // Batch 7 does not exist in this test, and a batch without a row simply has no entries.
    EXPECT_FALSE(Vornsfuncoes_u::VerificaTemLoteCTB(1, 7));
}

TEST_F(LoteCtb, LoteComLancamentosNaoEExcluido)
{
    // 1,000 entries with managerial rows: the entries go through the entry register, never here
    Lancar(5, 1000, 1, "1.00");
    // One managerial row is made from each entry of the batch, so both tables start with 1,000
    // rows and a deletion that cascaded would show in either count.
    Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
         "VALORLCTOGER, ORIGEMDADO) select CODIGOEMPRESA, CHAVELCTOCTB, 1, 5, CONTACTBDEB, DATALCTOCTB, VALORLCTOCTB, 1 "
         "from LCTOCTB where CODIGOLOTECTB = 5");
    auto dm = Abrir();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, 5}));
    // The refusal comes from Delete itself, before anything is sent to the database.
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { ds->Delete(); }), TVornDMLoteCtb::MsgLoteComLancamentos());
    // The refused deletion must leave no pending change behind, so this apply has nothing to do
    // and raises no error.
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { dm->ApplyUpdates(0); }), QString());
    EXPECT_EQ(Contar("select count(*) from LCTOCTB where CODIGOLOTECTB = 5"), 1000);
    EXPECT_EQ(Contar("select count(*) from LCTOGER"), 1000);
    EXPECT_EQ(Contar("select count(*) from LOTECTB where CODIGOLOTECTB = 5"), 1);
    // an entry posted after the row left the screen keeps the batch at the apply
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, 6}));
    // Batch 6 has no entries at this moment, so the deletion is accepted, but it stays pending in
    // the data set until ApplyUpdates.
    ds->Delete();
    // Written directly to the table between the deletion and the apply, as another session could
    // do. Key 5000 keeps clear of keys 1 to 1000 used above.
    Lancar(6, 1, 5000, "1.00");
    // The entries are checked a second time at the apply; with the check in Delete alone, the
    // batch would go and leave entry 5000 without one.
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { dm->ApplyUpdates(0); }), TVornDMLoteCtb::MsgLoteComLancamentos());
    EXPECT_EQ(Contar("select count(*) from LOTECTB where CODIGOLOTECTB = 6"), 1);
    EXPECT_EQ(Contar("select count(*) from LCTOCTB where CODIGOLOTECTB = 6"), 1);
    // without entries the batch goes
    dm = Abrir();
    // The assignment above destroyed the previous module and its data set, so the pointer has to
    // be taken again.
    ds = dm->nClientDataSet.get();
    Exec("delete from LCTOCTB where CODIGOLOTECTB = 6");
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, 6}));
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { ds->Delete(); dm->ApplyUpdates(0); }), QString());
    EXPECT_EQ(Contar("select count(*) from LOTECTB where CODIGOLOTECTB = 6"), 0);
}

TEST_F(LoteCtb, FalhaAoExcluirMantemOLote)
{
    auto dm = Abrir();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, 6}));
    // Dropped only after the module is open and the row is found, so that the deletion is the step
    // that meets the missing table.
    Exec("drop table LCTOCTB");   // the entries cannot be read
    // Only the fixed first line of the message is compared; what follows the line break is left
    // open.
    EXPECT_TRUE(ProdutoTeste::ErroDe([&] { ds->Delete(); dm->ApplyUpdates(0); })
                    .startsWith(QStringLiteral("Não foi possível excluir o lote!\n")));
    // A check that could not be made counts as a refusal: the batch remains although it had no
    // entries.
    EXPECT_EQ(Contar("select count(*) from LOTECTB where CODIGOLOTECTB = 6"), 1);
}

TEST_F(LoteCtb, TotaisDaListaDoLote)
{
    Lancar(5, 2, 1, "30.00", true, false);   // debit only
    Lancar(6, 1, 10, "25.00");               // both sides
    struct Caso { int lote; const char* valorLote; int linhas, deb, cred; const char* somaDeb; const char* somaCred;
                  const char* total; bool difVermelha, totalVermelho; };
    // Batch 5: two debits of 30 give debit 60, credit 0, difference 60 and total 60, which leaves
    // 100 - 60 = 40 of the batch value, so both are red. Batch 6: one entry of 25 with both
    // accounts counts on each side but once in the total, so both differences are zero. Batch 7:
    // the sides agree at zero, but 10 - 0 = 10 is still missing.
    const Caso casos[] = {
        {5, "100.00", 2, 2, 0, "60.00", "0.00", "60.00", true, true},
        {6, "25.00", 1, 1, 1, "25.00", "25.00", "25.00", false, false},
        {7, "10.00", 0, 0, 0, "0.00", "0.00", "0.00", false, true},   // no entries
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lote);
        // The list takes company, number, value and description from whoever opens it, which is
        // why batch 7 can be shown without a row in LOTECTB.
        TVornDPLoteCtbLctos dp;
        dp.CodigoEmpresa = 1;
        dp.CodigoLoteCtb = c.lote;
        dp.ValorLoctbCtb = Decimal::FromText(QString::fromLatin1(c.valorLote));
        dp.DescrLoteCtb = QStringLiteral("LOTE");
        dp.VerificarSaldos();   // nothing loaded yet: zeros
        // The total stays zero although the batch value is already set: the parameters are only
        // filled once the entries are loaded.
        EXPECT_EQ(dp.npqPowerParam.Param("pTotalLote").GetAsDecimal(), Decimal());
        // Creating the form also loads the entries and computes the totals; no other call is made
        // before the values are checked.
        dp.CriarForm();
        auto v = [&](const char* a) { return dp.npqPowerParam.Param(QString::fromLatin1(a)).GetAsDecimal(); };
        const Decimal somaDeb = Decimal::FromText(QString::fromLatin1(c.somaDeb));
        const Decimal somaCred = Decimal::FromText(QString::fromLatin1(c.somaCred));
        const Decimal total = Decimal::FromText(QString::fromLatin1(c.total));
        EXPECT_EQ(dp.npqPowerParam.Param("pLote").GetAsString(), "LOTE");
        EXPECT_EQ(v("pQuantidadeLcto"), Decimal(c.linhas));
        EXPECT_EQ(v("pQuantidadeLctoDEB"), Decimal(c.deb));
        EXPECT_EQ(v("pQuantidadeLctoCRED"), Decimal(c.cred));
        EXPECT_EQ(v("pSomaLctoDEB"), somaDeb);
        EXPECT_EQ(v("pSomaLctoCRED"), somaCred);
        EXPECT_EQ(v("pDiferenca"), somaDeb - somaCred);
        EXPECT_EQ(v("pTotalLcto"), total);
        EXPECT_EQ(v("pTotalDiferenca"), dp.ValorLoctbCtb - total);
        EXPECT_EQ(dp.DiferencaEmVermelho("pDiferenca"), c.difVermelha);
        EXPECT_EQ(dp.DiferencaEmVermelho("pTotalDiferenca"), c.totalVermelho);
        // what the desktop draws red
        const QVariantMap cores = Nutilform::AreaParametros(dp.Form())->Layout("CoresParametros").toMap();
        // The map sent to the screen holds a colour only for a parameter that must be red, so the
        // presence of the key is what counts.
        EXPECT_EQ(cores.contains("pDiferenca"), c.difVermelha);
        EXPECT_EQ(cores.contains("pTotalDiferenca"), c.totalVermelho);
        // Batch 7 has no current row to read. For the others the column joins the history's
        // description with the entry's own complement.
        if (c.linhas > 0)
            EXPECT_EQ(dp.nClientDataSet->FieldByName("HISTORICO")->AsString(), "PAGTO NF");
    }
    // run again after an entry changed: read again and recomputed
    TVornDPLoteCtbLctos dp;
    dp.CodigoEmpresa = 1;
    dp.CodigoLoteCtb = 7;
    dp.Executar();   // not loaded: nothing read
    EXPECT_FALSE(dp.Aberto());
    dp.CriarForm();
    // Inserted after the form has loaded, so the list can only learn of these entries through the
    // second Executar.
    Lancar(7, 3, 100, "2.50", false, true);
    dp.Executar();
    EXPECT_EQ(dp.npqPowerParam.Param("pQuantidadeLctoCRED").GetAsDecimal(), Decimal(3));
    // Three credits of 2.50 against no debit: 0 - 7.50. The sign shows that the difference is
    // debit minus credit.
    EXPECT_EQ(dp.npqPowerParam.Param("pDiferenca").GetAsDecimal(), Decimal::FromText(QStringLiteral("-7.50")));
}

TEST_F(LoteCtb, ConsultaEMenus)
{
    std::unique_ptr<TVornDCLoteCtb> dc(Nutilform::CriarDMNovo<TVornDCLoteCtb>("TVornDCLoteCtb"));
    dc->ConfigurarSemTela();
    dc->Abrir();
    TnClientDataSet* ds = dc->nClientDataSet.get();
    // The two batches of the fixture, both of the selected company.
    EXPECT_EQ(ds->RecordCount(), 2);
    // The consultation is for reading, so its data set keeps no log of changes, unlike the
    // register's, which must send its edits.
    EXPECT_FALSE(ds->LogChanges());
    EXPECT_EQ(dc->PegarTipoObjeto(), ntoConsulta);
    // the register's own menu item; the consultation and the list have none
    struct Caso { std::function<void(TnActionList&)> gerar; bool menu; const char* atalho; };
    auto dm = Abrir();
    TVornDPLoteCtbLctos dp;
    const Caso casos[] = {
        {[&](TnActionList& l) { dm->GerarPrincAction(l, {}); }, true, "Shift+Ctrl+T"},
        {[&](TnActionList& l) { dc->GerarPrincAction(l, {}); }, false, ""},
        {[&](TnActionList& l) { dp.GerarPrincAction(l, {}); }, false, ""},
    };
    for (const Caso& c : casos) {
        TnActionList lista;
        c.gerar(lista);
        // Must stop the test here on failure, since the lines below read the first item.
        ASSERT_EQ(lista.Count(), 1);
        EXPECT_EQ(lista[0]->CriarMenu, c.menu);
        EXPECT_EQ(lista[0]->ShortCut, QString::fromLatin1(c.atalho));
        EXPECT_EQ(lista[0]->Index, 4);
    }
}

TEST_F(LoteCtb, ExclusaoPerguntaComOTextoDoLote)
{
    // Answers are given by script and each question is recorded. The number of failures is checked
    // at the end, so a question with no answer prepared does not go unnoticed.
    auto dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    // The dialogs and the interactive flag are global; the previous dialogs are kept here and both
    // are put back at the end of the test.
    auto anteriores = SetDialogos(dialogos);
    Nutilsessao::SetConexaoInterativa(true);
    std::unique_ptr<TVornDMLoteCtb> dm(Nutilform::CriarDMNovo<TVornDMLoteCtb>("TVornDMLoteCtb"));
    // The Abrir helper cannot be used here because it sets the module to work without a screen,
    // and this test needs the question to be asked.
    dm->SetModoTela(true);
    dm->Abrir();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    Lancar(5, 1, 1, "1.00");
    struct Caso { const char* resposta; int lotes; int lancamentos; };
    // "Não" has to come first: it leaves batch 6 in place for the second round, where "Sim" takes
    // the batches from 2 to 1. The only entry belongs to batch 5, so it survives both.
    for (const Caso& c : {Caso{"Não", 2, 1}, Caso{"Sim", 1, 1}}) {
        SCOPED_TRACE(c.resposta);
        ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, 6}));
        // The answer must be queued before the deletion, because the question is asked and
        // answered inside it.
        dialogos->Responder(QString::fromUtf8(c.resposta));
        // The error text is dropped on purpose, as a declined question may end the deletion with
        // an exception; the result is judged by the recorded question and the table counts.
        ProdutoTeste::ErroDe([&] { ds->Delete(); dm->ApplyUpdates(0); });
        ASSERT_FALSE(dialogos->Transcricao().empty());
        EXPECT_EQ(dialogos->Transcricao().back().texto, Woconsts::VornSExclusaoLote());
        EXPECT_EQ(Contar("select count(*) from LOTECTB"), c.lotes);
        EXPECT_EQ(Contar("select count(*) from LCTOCTB"), c.lancamentos);
    }
    // a batch with entries is refused before the question
    const size_t perguntas = dialogos->Transcricao().size();
    ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QVariantList{1, 5}));
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { ds->Delete(); }), TVornDMLoteCtb::MsgLoteComLancamentos());
    // An unchanged record proves that the refusal came without asking the user anything.
    EXPECT_EQ(dialogos->Transcricao().size(), perguntas);
    EXPECT_EQ(dialogos->Falhas(), 0);
    Nutilsessao::SetConexaoInterativa(false);
    SetDialogos(anteriores);
}

TEST_F(LoteCtb, JanelaDaListaOrdenaEAbreOLancamento)
{
    Lancar(6, 3, 10, "5.00");
    // Entries 10 and 11 keep 5.00 while 12 gets 1.00, so 12 comes first by value but last by key,
    // and the two orders cannot be confused.
    Exec("update LCTOCTB set VALORLCTOCTB = 1 where CHAVELCTOCTB = 12");
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoCtb")))
        Nutilform::nRegisterClass(TVornDMLctoCtb::InfoClasse());
    {
        // The list lives in its own block so that the check after it sees what is left in the
        // selection once the list is destroyed.
        TVornDPLoteCtbLctos dp;
        dp.CodigoEmpresa = 1;
        dp.CodigoLoteCtb = 6;
        Nutilform::TnForm* form = dp.CriarForm();
        ASSERT_TRUE(form);
        // the two pages, the read-only grid on the first, the standard actions hidden
        std::vector<QString> paginas;
        for (auto* t : form->ControlesDe<Nutilform::TnTabSheet>())
            paginas.push_back(t->Caption());
        EXPECT_EQ(paginas, (std::vector<QString>{QStringLiteral("Lançamentos"), QStringLiteral("Saldos")}));
        auto* grade = form->Find<Nutilform::TnGrade>(QStringLiteral("nDBGrid"));
        ASSERT_TRUE(grade);
        EXPECT_EQ(grade->DataSet, "nClientDataSet");
        EXPECT_EQ(grade->Parent()->Caption(), "Lançamentos");
        EXPECT_TRUE(form->ActionsEscondidas());
        TnClientDataSet& ds = *dp.nClientDataSet;
        EXPECT_FALSE(ds.FieldByName("COMPLHIST")->Visible);
        EXPECT_EQ(ds.FieldByName("CONTACTBDEB")->DisplayLabel, "Débito");
        // a clicked title sorts, a calculated column does not
        EXPECT_TRUE(dp.nDBGridTitleClick(QStringLiteral("VALORLCTOCTB")));
        ds.First();
        EXPECT_EQ(ds.FieldByName("CHAVELCTOCTB")->AsLargeInt(), 12);
        EXPECT_TRUE(dp.TituloOrdenado(QStringLiteral("VALORLCTOCTB")));
        EXPECT_FALSE(dp.TituloOrdenado(QStringLiteral("CHAVELCTOCTB")));
        // The refused click also leaves the sorting by value as it was; the first Ctrl click below
        // builds on it.
        EXPECT_FALSE(dp.nDBGridTitleClick(QStringLiteral("HISTORICO")));
        // the grid's title clicks reach the list with the keys held: Ctrl adds or takes a column;
        // sorted titles yellow, the others in the button face
        const struct { const char* campo; int shift; const char* indice; } cliques[] = {
            {"CHAVELCTOCTB", Nutilform::ssCtrl, "VALORLCTOCTB;CHAVELCTOCTB"},
            {"VALORLCTOCTB", Nutilform::ssCtrl, "CHAVELCTOCTB"},
            {"DATALCTOCTB", 0, "DATALCTOCTB"},
            {"HISTORICO", Nutilform::ssCtrl, "DATALCTOCTB"},
        };
        // Each click starts from the sorting left by the one before. From value, Ctrl on the key
        // appends it; Ctrl on value, already sorted, takes it out; a plain click on the date
        // replaces everything; Ctrl on the calculated history changes nothing.
        for (const auto& c : cliques) {
            grade->CliqueTitulo(QLatin1String(c.campo), c.shift);
            EXPECT_EQ(ds.IndexFieldNames(), QLatin1String(c.indice)) << c.campo;
            const QStringList indice = QString::fromLatin1(c.indice).split(u';');
            // Colours are written blue, green, red, so 0x00FFFF is yellow. CONTACTBDEB is never
            // sorted and must keep the button face throughout.
            for (const char* campo : {"CHAVELCTOCTB", "DATALCTOCTB", "VALORLCTOCTB", "CONTACTBDEB"})
                EXPECT_EQ(grade->EstiloTitulo(QLatin1String(campo)).corFundo,
                          indice.contains(QLatin1String(campo)) ? 0x00FFFF : Nutilestilo::clBtnFace)
                    << c.campo << " " << campo;
        }
        EXPECT_TRUE(grade->CamposOrdem().isEmpty());   // the list's own sorting, not the host's
        ds.SetIndexFieldNames(QString());
        // The key handler works on the current row, so the cursor is put on entry 12 before the
        // keys are tried.
        ASSERT_TRUE(ds.Locate(QStringLiteral("CHAVELCTOCTB"), 12));
        // the history column takes what the others leave
        EXPECT_GT(dp.FormResize(2000), dp.FormResize(1000));
        // Ctrl+Enter: the row's entry in the entry register
        EXPECT_FALSE(dp.nDBGridKeyDown(13, false));
        // Enter without Ctrl, code 13, is left unhandled and must not put an entry key in the
        // selection.
        EXPECT_FALSE(SelecaoAtual().Existe(TVornDPLoteCtbLctos::kSelecaoChave));
        EXPECT_TRUE(dp.nDBGridKeyDown(13, true));
        EXPECT_EQ(SelecaoAtual().Valor(TVornDPLoteCtbLctos::kSelecaoChave).toLongLong(), 12);
        auto* lcto = dynamic_cast<TnDMClientDataSet*>(
            Nutilform::CriarDM(QStringLiteral("TVornDMLctoCtb"), nullptr, QStringLiteral("LoteCtb")));
        ASSERT_TRUE(lcto);
        // The batch has three entries, but the register opened from the list holds just the one
        // whose key was placed in the selection.
        EXPECT_EQ(lcto->nClientDataSet->RecordCount(), 1);
        EXPECT_EQ(lcto->nClientDataSet->FieldByName("CHAVELCTOCTB")->AsLargeInt(), 12);
        // the list was read again afterwards
        EXPECT_EQ(dp.npqPowerParam.Param("pQuantidadeLcto").GetAsDecimal(), Decimal(3));
    }
    // the selection parameter leaves with the list
    EXPECT_FALSE(SelecaoAtual().Existe(TVornDPLoteCtbLctos::kSelecaoChave));
}
