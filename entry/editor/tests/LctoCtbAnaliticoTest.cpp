// The analytic entry editor driven headless on the entry register's fixture company: totals and
// the save of a balanced transaction, the refusal of a difference, the order of the two applies
// and their single transaction, header changes on every row, loading and navigation, the
// transaction view, the notice about balances by history and the automatic-entry button.
#include "LctoCtbTeste.h"

#include "entry/consultations/VornDCLctoCtbTransacaoCtb_U.h"
#include "entry/editor/VornDPLctoCtbAnalitico_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/product/Woconsts_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFisFraMsgInfo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

// Drives the editor without a window, through the ways in that a user has: header parameters left
// with Sair, the action methods, and the fields of the row dataset. Editor builds the module on
// first use, and a test that resets m_editor gets a fresh one that must read its data back from
// the database. Nova opens a transaction and hands each row to Digitar; the post that levels
// debits and credits stores it, so the save action is seldom called here. Dialog answers are
// queued before the call that asks for them. Checks compare the parameters and pending rows with
// what the tables hold.
const QString kEditor = QStringLiteral("TVornDPLctoCtbAnalitico");
const QString kConsulta = QStringLiteral("TVornDCLctoCtbTransacaoCtb");

// One typed row: debit and credit accounts ("" none) and the value.
struct Linha { const char* deb; const char* cred; const char* valor; };

// Adds to the entry register's fixture the three classes the editor needs by name, one lazily
// built editor, and the typing helpers shared by the tests.
class LctoCtbAnalitico : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // A class that is already registered is left alone and not noted in m_registradas, so
        // TearDown takes away just what this fixture added.
        for (auto [nome, info] : {std::pair{QStringLiteral("TVornDMLctoGer"), TVornDMLctoGer::InfoClasse()},
                                  std::pair{kEditor, TVornDPLctoCtbAnalitico::InfoClasse()},
                                  std::pair{kConsulta, TVornDCLctoCtbTransacaoCtb::InfoClasse()}})
            if (!Nutilform::ClasseRegistrada(nome)) {
                Nutilform::nRegisterClass(info);
                m_registradas << nome;
            }
        // Company 1 is the starting point of each test; one that needs another company calls this
        // again and then Refresh, as the balance-notice test does.
        SetEmpresaAtiva(1, 1);
    }
    void TearDown() override
    {
        // The order matters: the editor goes first, while its classes are still registered, then
        // the remaining data modules, then the class names, and the database fixture last.
        m_editor.reset();
        Nutilform::DestruirTodosDM();
        for (const QString& nome : m_registradas)
            Nutilform::nUnRegisterClass(nome);
        LctoCtbFixture::TearDown();
    }
    TVornDPLctoCtbAnalitico& Editor()
    {
        // Built on demand, so a test can prepare the selection or the menu before the form exists.
        // CriarForm is part of it because the entry register, and with it Lancamentos, is null
        // until the form is built. After m_editor.reset() the next call makes a new editor, and
        // references taken from the old one are dead.
        if (!m_editor) {
            m_editor.reset(Nutilform::CriarDMNovo<TVornDPLctoCtbAnalitico>(kEditor));
            m_editor->CriarForm();
        }
        return *m_editor;
    }
    // Dereferences the register's dataset, so fetch it again after a reset instead of keeping the
    // reference.
    TnClientDataSet& Linhas() { return *Editor().Lancamentos(); }
    QString Param(const char* alias) { return Editor().npqPowerParam.Param(QLatin1String(alias)).GetAsString(); }
    void Sair(const char* alias, const QString& valor)
    {
        // Setting the value alone is not enough: it is leaving the parameter that makes the editor
        // load a transaction or write the header to the rows.
        TnParam& p = Editor().npqPowerParam.Param(QLatin1String(alias));
        p.SetValue(valor);
        p.Sair();
    }
    // Types one row of the open transaction and posts it (the first row of a new one is the
    // row New appended).
    void Digitar(const Linha& l)
    {
        TnClientDataSet& ds = Linhas();
        if (ds.State() != dsInsert)
            ds.Append();
        // An empty text leaves that side without an account, which is how a row becomes debit-only
        // or credit-only.
        ds.FieldByName(QStringLiteral("CONTACTBDEB"))->SetText(QLatin1String(l.deb));
        ds.FieldByName(QStringLiteral("CONTACTBCRED"))->SetText(QLatin1String(l.cred));
        ds.FieldByName(QStringLiteral("CODIGOHISTCTB"))->SetText(QStringLiteral("1"));
        ds.FieldByName(QStringLiteral("COMPLHIST"))->SetText(QStringLiteral("NF 12"));
        // a value finer than the column's cents only comes from code, not typed
        TField* valor = ds.FieldByName(QStringLiteral("VALORLCTOCTB"));
        // The part after the comma decides the route: "100,00" gives "00", two digits, and is
        // typed as text; "100,004" gives "004", three digits, and is set as a decimal so the third
        // place survives.
        const QString texto = QLatin1String(l.valor);
        if (texto.section(',', 1).size() > 2)
            valor->SetAsDecimal(Decimal::FromText(texto));
        else
            valor->SetText(texto);
        // The post can do more than keep the row: when it brings the difference to zero the editor
        // saves the whole transaction, so a database failure surfaces here as an exception.
        ds.Post();
    }
    // A new transaction of 15/01/2026 with these rows; answers its number.
    qint64 Nova(std::initializer_list<Linha> linhas)
    {
        // New appends the first row itself, and the date is left before any row is typed so that
        // the rows carry it.
        Editor().ActionNovoExecute();
        Sair("pDataLctoCtb", QStringLiteral("15/01/2026"));
        for (const Linha& l : linhas)
            Digitar(l);
        // The number is read from the header whether or not the rows balanced; with an unbalanced
        // list the transaction is still open and nothing is in the table.
        return Param("pTransCtb").toLongLong();
    }
    static int Gravados(qint64 transacao = 0)
    {
        // Zero means the whole table, not a transaction numbered 0. A test that got 0 back by
        // mistake would count every row, hence the separate check that the number is positive.
        return transacao == 0 ? Contar(QStringLiteral("select count(*) from LCTOCTB"))
                              : Contar(QStringLiteral("select count(*) from LCTOCTB where TRANSCTB = ?"), {transacao});
    }
    // Null until Editor() or a test creates it; resetting it stands for closing the editor.
    std::unique_ptr<TVornDPLctoCtbAnalitico> m_editor;
    QStringList m_registradas;
};

// Checks the table after each row, so it types the rows itself instead of calling Nova. With
// 100,00 against 60,00 and 40,00 the difference runs 100, 40, 0 and the stored count runs 0, 0, 3.
TEST_F(LctoCtbAnalitico, TransacaoGravadaQuandoUmaLinhaPostadaAEquilibra)
{
    struct Caso { const char* nome; std::vector<Linha> linhas; const char* debito; const char* credito; };
    // The last case differs by 0,003 (100,004 against 100,001). Both totals come to 100,00 at two
    // places, so it has to count as balanced.
    const Caso casos[] = {
        {"100 a débito, 60 e 40 a crédito", {{"3", "", "100,00"}, {"", "4", "60,00"}, {"", "4", "40,00"}}, "100,00", "100,00"},
        {"uma linha com as duas contas", {{"3", "4", "100,50"}}, "100,50", "100,50"},
        {"diferença além da segunda casa", {{"3", "", "100,004"}, {"", "4", "100,001"}}, "100,00", "100,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Gravados() without a number counts the whole table, so rows left by the previous case
        // would spoil the zero expected after the first row.
        Exec("delete from LCTOCTB");
        Editor().ActionNovoExecute();
        Sair("pDataLctoCtb", QStringLiteral("15/01/2026"));
        for (size_t i = 0; i < c.linhas.size(); ++i) {
            Digitar(c.linhas[i]);
            // Before the last row nothing may be stored and the state stays teNovo; the last post
            // writes every row at once and returns the editor to browsing.
            const bool ultima = i + 1 == c.linhas.size();
            EXPECT_EQ(Gravados(), ultima ? int(c.linhas.size()) : 0) << "depois da linha " << i + 1;
            EXPECT_EQ(Editor().Estado(), ultima ? teBrowse : teNovo);
        }
        const qint64 transacao = Param("pTransCtb").toLongLong();
        EXPECT_GT(transacao, 0);
        EXPECT_EQ(Gravados(transacao), int(c.linhas.size()));
        EXPECT_EQ(Param("pDebito"), QLatin1String(c.debito));
        EXPECT_EQ(Param("pCredito"), QLatin1String(c.credito));
        EXPECT_EQ(Param("pDiferenca"), QStringLiteral("0,00"));
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where DATALCTOCTB = ? and CODIGOESTAB = 1 and "
                                        "TIPOLANCAMENTO = 'LN' and ORIGEMDADO = 5"),
                         {D(2026, 1, 15)}),
                  int(c.linhas.size()))
            << "the header on every row, entry type LN while its control is hidden";
    }
}

// Debit 100,00 less credit 60,00 leaves 40,00, so the post of the second row does not save and the
// explicit save has to refuse.
TEST_F(LctoCtbAnalitico, DiferencaRecusadaSemGravarNada)
{
    Nova({{"3", "", "100,00"}, {"", "4", "60,00"}});
    EXPECT_EQ(Param("pDiferenca"), QStringLiteral("40,00"));
    EXPECT_TRUE(Editor().PossuiDiferenca());
    // Queued ahead because the save shows its message and waits for the answer inside the call.
    Dialogos().Responder(QStringLiteral("OK"));
    Editor().ActionSalvarExecute();
    ASSERT_FALSE(Dialogos().Transcricao().empty());
    EXPECT_EQ(Dialogos().Transcricao().back().texto,
              QStringLiteral("A transação possui diferenças de débito e crédito, é preciso zerar a diferença antes de salvar."));
    EXPECT_EQ(Gravados(), 0);
    // The refusal must cost the user nothing: the transaction is still new and both rows are still
    // pending, ready to be corrected.
    EXPECT_EQ(Editor().Estado(), teNovo);
    EXPECT_EQ(Linhas().ChangeCount(), 2);
}

TEST_F(LctoCtbAnalitico, SalvarAplicaLancamentosAntesDosGerenciaisEExcluirAoContrario)
{
    // Gives account 3 its split, without which the entry would produce no managerial rows and the
    // second register would have nothing to apply.
    RateioGerencial();
    // each apply of the two registers, in order, with the rows it had pending
    QStringList aplicacoes;
    TVornDMLctoCtb* lcto = Editor().DMLctoCtb();
    TVornDMLctoGer* ger = lcto->GetDMLctoGer();
    for (auto [dm, tabela] : {std::pair<TnDMClientDataSet*, QString>{lcto, "LCTOCTB"}, std::pair<TnDMClientDataSet*, QString>{ger, "LCTOGER"}}) {
        // The previous handler is kept and called after the note is taken, so watching the order
        // does not switch off what the register does before an apply.
        auto anterior = dm->nDataSetProvider.BeforeApplyUpdates;
        dm->nDataSetProvider.BeforeApplyUpdates = [&aplicacoes, anterior, dm, tabela](TnDataSetProvider* p) {
            // The count is taken before the apply, while the rows are still pending.
            aplicacoes << QStringLiteral("%1 %2").arg(tabela).arg(dm->nClientDataSet->ChangeCount());
            if (anterior)
                anterior(p);
        };
    }
    // No save call follows: the credit row balances the debit of 100,00 and its post runs both
    // applies.
    const qint64 transacao = Nova({{"3", "", "100,00"}, {"", "4", "100,00"}});
    ASSERT_EQ(Gravados(transacao), 2);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOGER")), 2) << "account 3 split over cost centres 10 and 20";
    EXPECT_EQ(aplicacoes, (QStringList{"LCTOCTB 2", "LCTOGER 2"}));

    // Drops the notes of the save, so the list below holds what the two answers to the delete
    // question cause.
    aplicacoes.clear();
    Dialogos().Responder(QStringLiteral("Não"));
    Editor().ActionExcluirExecute();
    EXPECT_EQ(Gravados(transacao), 2) << "answered Não";
    EXPECT_EQ(Linhas().RecordCount(), 2);
    EXPECT_TRUE(aplicacoes.isEmpty());

    Dialogos().Responder(QStringLiteral("Sim"));
    Editor().ActionExcluirExecute();
    EXPECT_EQ(Dialogos().Transcricao().back().texto, QStringLiteral("Deseja excluir todos os lançamentos vinculados a esta transação?"));
    EXPECT_EQ(Gravados(), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOGER")), 0);
    // Deleting runs the other way round, managerial rows before the entries they belong to. For
    // the first apply the table name alone is compared; for the second the two pending rows count
    // as well.
    ASSERT_EQ(aplicacoes.size(), 2);
    EXPECT_TRUE(aplicacoes[0].startsWith(QLatin1String("LCTOGER"))) << aplicacoes.join(';').toStdString();
    EXPECT_EQ(aplicacoes[1], QStringLiteral("LCTOCTB 2"));
    EXPECT_EQ(Param("pTransCtb"), QString());
    EXPECT_EQ(Editor().Estado(), teBrowse);
}

// A failure of the second apply leaves both tables as they were, every row pending and the state.
TEST_F(LctoCtbAnalitico, FalhaNaSegundaAplicacaoNaoDeixaNadaGravado)
{
    RateioGerencial();
    {
        // The injected failure lives for this block, so the same inserts succeed after the closing
        // brace.
        FalhaInjetada falha("LCTOGER", "insert");
        Nova({{"3", "", "100,00"}});
        // The exception comes out of typing the second row, since its post balances the
        // transaction and starts the save.
        EXPECT_THROW(Digitar({"", "4", "100,00"}), Exception);
        // The entries are applied first and had already gone through when the managerial insert
        // failed. Finding none in the table shows that the rollback covers both applies.
        EXPECT_EQ(Gravados(), 0);
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOGER")), 0);
        // The first apply had succeeded, so its rows must be marked pending again too. Otherwise
        // the retry below would have nothing to send for them.
        EXPECT_EQ(Linhas().ChangeCount(), 2);
        EXPECT_EQ(Editor().DMLctoCtb()->GetDMLctoGer()->nClientDataSet->ChangeCount(), 2);
        EXPECT_EQ(Editor().Estado(), teNovo);
    }
    // the same rows go once the database takes them
    Editor().ActionSalvarExecute();
    const qint64 transacao = Param("pTransCtb").toLongLong();
    EXPECT_EQ(Gravados(transacao), 2);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOGER")), 2);
    EXPECT_EQ(Editor().Estado(), teBrowse);

    // deleting: the managerial rows go first, so the entry rows are the second apply
    FalhaInjetada falha("LCTOCTB", "delete");
    Dialogos().Responder(QStringLiteral("Sim"));
    EXPECT_THROW(Editor().ActionExcluirExecute(), Exception);
    EXPECT_EQ(Gravados(transacao), 2);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOGER")), 2);
    EXPECT_EQ(Linhas().ChangeCount(), 2);
    // The failed delete must also close its transaction, or later work on the connection would run
    // inside it.
    EXPECT_FALSE(ConexaoHost().InTransaction(1));
}

TEST_F(LctoCtbAnalitico, CabecalhoAplicadoEmTodasAsLinhas)
{
    const qint64 transacao = Nova({{"3", "", "100,00"}, {"", "4", "60,00"}, {"", "4", "40,00"}});
    // A new editor has to read the rows from the table, so the header values checked next come
    // from storage and not from what was typed.
    m_editor.reset();
    Sair("pTransCtb", QString::number(transacao));
    ASSERT_EQ(Linhas().RecordCount(), 3);
    EXPECT_EQ(Param("pDataLctoCtb"), QStringLiteral("15/01/2026"));
    EXPECT_EQ(Param("pCodigoEstab"), QStringLiteral("1"));
    // HISTORICO is put together from the description behind the history code, here ATIVO, and the
    // typed complement NF 12.
    EXPECT_EQ(Linhas().FieldByName(QStringLiteral("HISTORICO"))->AsString(), Nutil::MontarHist(QStringLiteral("ATIVO"), QStringLiteral("NF 12")));
    Sair("pDataLctoCtb", QStringLiteral("20/01/2026"));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where TRANSCTB = ? and DATALCTOCTB = ?"), {transacao, D(2026, 1, 20)}), 3);
    // the last row's post saved the balanced transaction; the editor stays in edit, nothing pending
    EXPECT_EQ(Editor().Estado(), teEdit);
    EXPECT_EQ(Linhas().ChangeCount(), 0);
    // Leaving the batch parameter empty is a header change like any other, and must not cost the
    // transaction its three rows.
    Sair("pCODIGOLOTECTB", QString());
    EXPECT_EQ(Gravados(transacao), 3);

    // while editing, a date outside the movement period changes nothing
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QStringLiteral("01/01/2026"));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QStringLiteral("31/01/2026"));
    Dialogos().Responder(QStringLiteral("OK"));
    // 10/02 lies outside 01/01 to 31/01. The editor explains, and the stored rows keep 20/01 with
    // nothing pending.
    Sair("pDataLctoCtb", QStringLiteral("10/02/2026"));
    ASSERT_FALSE(Dialogos().Transcricao().empty());
    EXPECT_EQ(Dialogos().Transcricao().back().texto, Format(Woconsts::VornSDataLctoForaSelecao(), {"01/01/2026", "31/01/2026"}));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from LCTOCTB where TRANSCTB = ? and DATALCTOCTB = ?"), {transacao, D(2026, 1, 20)}), 3);
    EXPECT_EQ(Linhas().ChangeCount(), 0);
}

TEST_F(LctoCtbAnalitico, FocoDoCabecalhoNoNovoNaDataForaDoPeriodoENoCancelar)
{
    Nutilform::TnEventosForm& ev = Editor().Form()->Eventos();
    // Answers the name in the last focus request, or an empty text when that request was for
    // something other than a parameter.
    auto foco = [&ev] { return ev.PedidoFoco().alvo == Nutilform::TnAlvoFoco::Parametro ? ev.PedidoFoco().nome : QString(); };
    Editor().ActionNovoExecute();
    EXPECT_EQ(foco(), QStringLiteral("pDataLctoCtb"));
    // the focus moved on; a date outside the period brings it back to the date
    ASSERT_TRUE(ev.FocarParametro(QStringLiteral("pTransCtb")));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QStringLiteral("01/01/2026"));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QStringLiteral("31/01/2026"));
    Dialogos().Responder(QStringLiteral("OK"));
    Sair("pDataLctoCtb", QStringLiteral("10/02/2026"));
    EXPECT_EQ(foco(), QStringLiteral("pDataLctoCtb"));
    // a date inside it asks nothing
    const int pedidos = ev.PedidoFoco().numero;
    Sair("pDataLctoCtb", QStringLiteral("15/01/2026"));
    EXPECT_EQ(ev.PedidoFoco().numero, pedidos);
    Editor().ActionCancelarExecute();
    EXPECT_EQ(foco(), QStringLiteral("pTransCtb"));
    EXPECT_EQ(ev.PedidoFoco().numero, pedidos + 1);
    // opened on one transaction the number is disabled: cancelling asks no focus for it
    Editor().ActionNovoExecute();
    // New asked for the date. If cancelling asks for nothing, the date is still the last request,
    // and that is what the next check reads.
    Editor().npqPowerParam.Param(QStringLiteral("pTransCtb")).SetHabilitado(false);
    Editor().ActionCancelarExecute();
    EXPECT_EQ(foco(), QStringLiteral("pDataLctoCtb"));
}

TEST_F(LctoCtbAnalitico, CarregarENavegarPelasTransacoes)
{
    const qint64 primeira = Nova({{"3", "4", "10,00"}});
    const qint64 segunda = Nova({{"3", "4", "20,00"}, {"4", "3", "5,00"}});
    // The navigation cases below take the lower number as the first transaction and the higher as
    // the last.
    ASSERT_LT(primeira, segunda);
    m_editor.reset();
    struct Caso { const char* nome; QString texto; int linhas; };
    for (const Caso& c : {Caso{"número", QString::number(segunda), 2}, Caso{"texto", QStringLiteral("abc"), 0},
                          Caso{"fração", QStringLiteral("1,5"), 0}, Caso{"outra empresa", QStringLiteral("999"), 0}}) {
        SCOPED_TRACE(c.nome);
        // Text, a fraction or an unknown number must empty the grid without an error, and the
        // refresh has to give the same count as the first load.
        Sair("pTransCtb", c.texto);
        EXPECT_EQ(Linhas().RecordCount(), c.linhas);
        Editor().ActionRefreshExecute();
        EXPECT_EQ(Linhas().RecordCount(), c.linhas);
    }
    // the search: the transaction chosen in the consultation is loaded
    const auto anterior = Nutilform::SetAoConsultar([primeira](TnFrmConGrid& form) {
        // Stands in for the user in the consultation: picks rows until the chosen one carries the
        // wanted number, and cancels if none does.
        for (int linha = 0; linha < form.Quantidade(); ++linha)
            if (form.Escolher(linha) && form.ValorEscolhido(QStringLiteral("TRANSCTB")).toLongLong() == primeira)
                return;
        form.Cancelar();
    });
    Editor().ActionPesquisaExecute();
    // The previous hook goes back at once, so later consultations are not answered by this lambda.
    Nutilform::SetAoConsultar(anterior);
    EXPECT_EQ(Param("pTransCtb"), QString::number(primeira));
    EXPECT_EQ(Linhas().RecordCount(), 1);

    struct Passo { const char* nome; qint64 de; void (TVornDPLctoCtbAnalitico::*acao)(); qint64 para; };
    using E = TVornDPLctoCtbAnalitico;
    // Stepping past either end stays where it is. The row count of 1 or 2 then shows that the rows
    // were loaded along with the number.
    const Passo passos[] = {
        {"próxima da última", segunda, &E::ActionNextTransactionExecute, segunda},
        {"anterior da primeira", primeira, &E::ActionPriorTransactionExecute, primeira},
        {"próxima da primeira", primeira, &E::ActionNextTransactionExecute, segunda},
        {"anterior da última", segunda, &E::ActionPriorTransactionExecute, primeira},
        {"primeira", segunda, &E::ActionFirstTransactionExecute, primeira},
        {"última", primeira, &E::ActionLastTransactionExecute, segunda},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        Sair("pTransCtb", QString::number(p.de));
        (Editor().*p.acao)();
        EXPECT_EQ(Param("pTransCtb"), QString::number(p.para));
        EXPECT_EQ(Linhas().RecordCount(), p.para == primeira ? 1 : 2);
        EXPECT_EQ(Editor().Estado(), teBrowse);
    }
}

TEST_F(LctoCtbAnalitico, ShowTransactionMostraATransacaoSemNovoNemPesquisa)
{
    const qint64 transacao = Nova({{"3", "4", "10,00"}});
    // CriarForm is not called here: ShowTransaction is used on a bare editor, as a caller that
    // knows just the interface would.
    m_editor.reset(Nutilform::CriarDMNovo<TVornDPLctoCtbAnalitico>(kEditor));
    ITransactionView* view = m_editor->Supports<ITransactionView>();
    ASSERT_NE(view, nullptr);
    // The checks inside the modal handler count for nothing if it never runs, so this flag is
    // tested afterwards.
    bool mostrado = false;
    const auto anterior = Nutilform::SetTratadorModal([&](TnDM* dm, Nutilform::TnForm* form) {
        mostrado = true;
        auto* e = static_cast<TVornDPLctoCtbAnalitico*>(dm);
        EXPECT_TRUE(form->Maximizado());
        EXPECT_EQ(e->Lancamentos()->RecordCount(), 1);
        EXPECT_FALSE(e->npqPowerParam.Param(QStringLiteral("pTransCtb")).Habilitado());
        for (const char* acao : {"ActPesquisaTrans", "ActNovoLcto"}) {
            // The action is tested in both places it can be reached, the form and the parameters;
            // being disabled must also stop Execute.
            EXPECT_FALSE(form->FindAction(QLatin1String(acao))->Enabled()) << acao;
            EXPECT_FALSE(e->npqPowerParam.FindAction(QLatin1String(acao))->Execute()) << acao;
        }
        EXPECT_TRUE(form->FindAction(QStringLiteral("ActRefreshLcto"))->Enabled());
        return true;
    });
    // The handler refers to locals of this test, so the old one is put back on every way out,
    // including a failed ASSERT.
    const auto fim = qScopeGuard([&] { Nutilform::SetTratadorModal(anterior); });
    view->ShowTransaction(qint32(transacao));
    EXPECT_TRUE(mostrado);
    // a cancel is a change of state: New comes back
    m_editor->ActionCancelarExecute();
    EXPECT_TRUE(m_editor->Form()->FindAction(QStringLiteral("ActNovoLcto"))->Enabled());
}

TEST_F(LctoCtbAnalitico, FilialVaziaRecusadaAntesDePreencherALinha)
{
    // With no branch in the selection the parameter opens empty and enabled, leaving it to the
    // user to fill in.
    SelecaoAtual().Delete(QStringLiteral("CodigoEstab"));
    Editor().ActionNovoExecute();
    EXPECT_TRUE(Editor().npqPowerParam.Param(QStringLiteral("pCodigoEstab")).Habilitado());
    Sair("pDataLctoCtb", QStringLiteral("15/01/2026"));
    QString campo;
    // The post of the row is what refuses. Recusa hands back both the message and the field name,
    // so the test can see which field is blamed.
    EXPECT_EQ(Recusa([&] { Digitar({"3", "4", "10,00"}); }, &campo), QStringLiteral("O campo \"Filial\" deve ser informado!"));
    EXPECT_EQ(campo, QStringLiteral("CODIGOESTAB"));
    EXPECT_EQ(Gravados(), 0);
}

TEST_F(LctoCtbAnalitico, AvisoDosSaldosPorHistoricoPelaEmpresaAtiva)
{
    Exec("create table if not exists EMPRESASALDOCTBHIST (CODIGOEMPRESA integer not null)");
    Exec("delete from EMPRESASALDOCTBHIST");
    // Company 2 is listed and company 1 is not, so the same form has to show the notice for one
    // and hide it for the other.
    Exec("insert into EMPRESASALDOCTBHIST (CODIGOEMPRESA) values (2)");
    auto aviso = [this] {
        // Requires exactly one such control, so a Refresh that added a second notice would fail as
        // well.
        auto avisos = Editor().Form()->ControlesDe<TnFisFraMsgInfo>();
        return avisos.size() == 1 && avisos.front()->Visible();
    };
    for (auto [empresa, visivel] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(empresa);
        SetEmpresaAtiva(empresa, 1);
        Editor().Refresh();
        EXPECT_EQ(aviso(), visivel);
    }
    Exec("delete from EMPRESASALDOCTBHIST");
}

TEST_F(LctoCtbAnalitico, LancamentosAutomaticosPeloF9)
{
    // This menu is shared by the whole process, so the guard below removes the added actions even
    // when an ASSERT ends the test early.
    TnActionList& menu = Nutilaction::AcoesMenu();
    QStringList executadas;
    auto acao = [&](const QString& nome) {
        TnAction* a = menu.Add(nome);
        a->Category = QStringLiteral("02 Movimentos\\03 Lançamentos Automáticos");
        a->Caption = nome;
        a->OnExecute = [&executadas, nome](TnAction&) { executadas << nome; };
    };
    const auto fim = qScopeGuard([&] {
        for (const char* nome : {"actTVornAutoUm", "actTVornAutoDois"})
            menu.Remove(QLatin1String(nome));
    });
    struct Caso { const char* nome; QStringList acoes; bool botao; QStringList executadas; };
    const Caso casos[] = {
        {"nenhuma", {}, false, {}},
        {"uma", {"actTVornAutoUm"}, true, {"actTVornAutoUm"}},
        {"duas", {"actTVornAutoDois"}, true, {"actTVornAutoDois"}},
    };
    // The cases build on each other: an action added by one stays in the menu, so "duas" adds the
    // second to the first.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& nome : c.acoes)
            acao(nome);
        // The button depends on the actions present when the form is built, so each case needs a
        // new editor.
        m_editor.reset();
        executadas.clear();
        TnAction* f9 = Editor().Form()->FindAction(QStringLiteral("actLctoAuto"));
        ASSERT_EQ(f9 != nullptr, c.botao);
        if (!f9)
            continue;
        EXPECT_EQ(f9->ShortCut, QStringLiteral("F9"));
        // With both actions present F9 has to ask which one to run, and the answer is queued for
        // that case alone; a single action runs straight away.
        const bool popup = menu.Find(QStringLiteral("actTVornAutoUm")) && menu.Find(QStringLiteral("actTVornAutoDois"));
        if (popup)
            Dialogos().Responder(QStringLiteral("actTVornAutoDois"));
        f9->Execute();
        EXPECT_EQ(executadas, c.executadas);
        if (popup)
            EXPECT_EQ(Dialogos().Transcricao().back().captions.size(), 3) << "both processes and Cancelar";
    }
}

TEST_F(LctoCtbAnalitico, BarraDeFerramentasNaOrdemEResultadoPeloFormPadrao)
{
    // Counts the live entry registers among all data modules, to show whether the editor creates
    // one and takes it along.
    auto registros = [] {
        return std::count_if(TnDM::Instancias().begin(), TnDM::Instancias().end(),
                             [](TnDM* dm) { return dm->ClassName() == QLatin1String("TVornDMLctoCtb"); });
    };
    // Taken before the first call to Editor(), which is what brings the extra register into being.
    const auto antes = registros();
    QStringList botoes;
    for (auto* b : Editor().Form()->ControlesDe<Nutilform::TnToolButton>())
        botoes << b->Caption();
    // Just the first ten captions are compared, because buttons that depend on the menu or the
    // company may follow them.
    EXPECT_EQ(botoes.mid(0, 10), (QStringList{"Novo", "Exluir", "Consulta Transação", "Salvar", "Cancelar", "Atualizar",
                                              "Primeiro", "Anterior", "Próximo", "Último"}));
    EXPECT_EQ(Editor().GetFormClass(), QStringLiteral("TnFrmLctoCtbAnalitico"));
    EXPECT_EQ(Editor().npqPowerParam.Objeto<TnClientDataSet>(QStringLiteral("cadCds")), Editor().Lancamentos());
    EXPECT_EQ(Param("pUsaDocumento"), QStringLiteral("1"));
    EXPECT_FALSE(Editor().npqPowerParam.Param(QStringLiteral("pTIPOLANCAMENTO")).Visivel());
    // the editor's own entry register goes with it, once
    EXPECT_EQ(registros(), antes + 1);
    m_editor.reset();
    EXPECT_EQ(registros(), antes);
}

} // namespace
