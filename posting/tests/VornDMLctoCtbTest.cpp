// Journal-entry register on both engines: defaults of a new row, typing accounts, the
// refusals of the row validation, posting windows, control types, duplicates, reconciled
// sides, keys and transaction numbers, the balance check at the end of an import.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NFisFraMsgInfo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

// Drives the register TVornDMLctoCtb through its two set-ups, Tela() for the screen and
// Importador() for headless posting, and compares stored values, refusals and dialogs with what is
// expected. Typically a case lists field texts that override a valid row, Lancar posts the row,
// and Recusa turns what was thrown into text: empty when nothing was thrown, "<abort>" for an
// abort without a message, with the blamed field in its second argument. The valid row debits
// account 3 and credits account 4 on 15/01/2026 for company 1. User, selection, external variables
// and queued dialog answers are shared state, so they are set before the call that depends on
// them.
class LctoCtb : public LctoCtbFixture {};

// Reads one column back from the table, so a test sees what ApplyUpdates stored and not the
// dataset's own buffer. Keys are numbered per company, so a key finds a row only together with its
// company.
QVariant Gravado(const char* coluna, qint64 chave, int empresa = 1)
{
    // A column name cannot be bound as a parameter, so it goes into the SQL text; coluna must
    // therefore be a literal of the test. Company and key are bound.
    return Nutilproduto::PegarValor(
        QStringLiteral("select %1 from LCTOCTB where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?").arg(QLatin1String(coluna)),
        {empresa, chave});
}

} // namespace

// Looks at one row at two moments: just after Append, while it has no company, and after it was
// filled, posted and applied, when the stored origin columns are read back.
TEST_F(LctoCtb, ValoresPadraoDeUmaLinhaNova)
{
    // A null origemDadoDigitada means that ORIGEMDADO is not typed, so the register has to choose
    // the value itself.
    struct Caso {
        const char* nome;
        bool importacao, automatico, analitico;
        const char* origemDadoDigitada;
        int origemDado;
        const char* origemLcto;
    };
    // Automatic wins over importing (1, not 3) and the analytic editor gives 5. A typed 8 becomes
    // 3 in either set-up, while CODIGOORIGLCTOCTB still follows the set-up: IP for the headless
    // register, CB for the screen.
    const Caso casos[] = {
        {"digitado", false, false, false, nullptr, 2, "CB"},
        {"importado", true, false, false, nullptr, 3, "IP"},
        {"automatico mesmo importando", true, true, false, nullptr, 1, "IP"},
        {"editor analitico", false, false, true, nullptr, 5, "CB"},
        {"chega com 8", true, false, false, "8", 3, "IP"},
        {"chega com 8 sem importar", false, false, false, "8", 3, "CB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TVornDMLctoCtb* dm = c.importacao ? Importador(c.automatico) : Tela();
        // Both modes are set before Append, so they are in place for the defaults of the new row
        // as well as for its post.
        dm->SetModoAnalitico(c.analitico);
        dm->SetAutomatico(c.automatico);
        TnClientDataSet* ds = dm->nClientDataSet.get();
        // No company is typed yet. The checks up to CHAVELCTOCTB therefore cover the defaults that
        // do not depend on one.
        ds->Append();
        EXPECT_EQ(dm->Campo("TIPOLANCAMENTO")->AsString(), "LN");
        EXPECT_EQ(dm->Campo("LCTOCONCILDEB")->AsString(), "0");
        EXPECT_EQ(dm->Campo("LCTOCONCILCRED")->AsString(), "0");
        EXPECT_EQ(dm->Campo("CODIGOUSUARIO")->AsInteger(), 1);
        EXPECT_FALSE(dm->Campo("DATAHORALCTOCTB")->IsNull());
        EXPECT_TRUE(dm->Campo("CHAVELCTOCTB")->IsNull()) << "sem empresa nenhuma chave é tirada";
        // Preencher types the company among the other fields; from here on the row can get its
        // key.
        Preencher(dm, Valido(c.origemDadoDigitada ? Pares{{"ORIGEMDADO", c.origemDadoDigitada}} : Pares{}));
        ds->Post();
        // An ASSERT, because the reads below need a row that reached the table.
        ASSERT_EQ(dm->ApplyUpdates(0), 0);
        const qint64 chave = dm->Campo("CHAVELCTOCTB")->AsLargeInt();
        EXPECT_GT(chave, 0);
        EXPECT_EQ(Gravado("ORIGEMDADO", chave).toInt(), c.origemDado);
        EXPECT_EQ(Gravado("CODIGOORIGLCTOCTB", chave).toString(), QString::fromLatin1(c.origemLcto));
    }
}

// The date of a new row is filled in only when it is unambiguous: a selection or a batch that
// covers exactly one day. With a longer span the field stays empty for the user to type.
TEST_F(LctoCtb, DataDaSelecaoOuDoLoteDeUmDiaSo)
{
    struct Caso { const char* nome; QDate ini, fim; const char* lote; QDate esperada; const char* origem; };
    // An invalid QDate in esperada stands for an empty date. Batch 12 covers just 10/02/2026 and
    // brings its origin LT; batch 10 runs from 01/02 to 28/02/2026, so it gives no date and the
    // origin stays CB.
    const Caso casos[] = {
        {"selecao de um dia", D(2026, 1, 20), D(2026, 1, 20), nullptr, D(2026, 1, 20), "CB"},
        {"selecao de varios dias", D(2026, 1, 1), D(2026, 1, 31), nullptr, QDate(), "CB"},
        {"lote de um dia com origem", QDate(), QDate(), "12", D(2026, 2, 10), "LT"},
        {"lote de varios dias", QDate(), QDate(), "10", QDate(), "CB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The selection outlives a case; without clearing it, the batch cases would still find the
        // dates of the selection cases before them.
        SelecaoAtual().Limpar();
        if (c.ini.isValid()) {
            SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", c.ini);
            SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", c.fim);
        }
        // Opened after the selection is filled, so that the register starts with the dates of this
        // case.
        TVornDMLctoCtb* dm = Tela();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ds->Append();
        dm->Campo("CODIGOEMPRESA")->SetText("1");
        if (c.lote) {
            dm->Campo("CODIGOLOTECTB")->SetText(c.lote);
            // The test calls this step itself after typing the batch; the date and origin checked
            // below are read after it.
            dm->ConfigurarAutoValor(dm);
        }
        // An empty field reads as an invalid QDate, so this one comparison also covers the cases
        // that expect no date.
        EXPECT_EQ(dm->Campo("DATALCTOCTB")->AsDate(), c.esperada);
        EXPECT_EQ(dm->Campo("CODIGOORIGLCTOCTB")->AsString(), c.origem);
        ds->Cancel();
    }
}

// One text box takes three notations: the account number, the classification with dots and the
// nickname, which is matched without regard to case. Debit and credit fields must answer alike.
TEST_F(LctoCtb, ContaDigitadaPorCodigoClassificacaoOuApelido)
{
    struct Caso { const char* texto; QVariant conta; bool recusa; };
    // "0" and the empty text clear the account without a refusal, but three blanks are refused as
    // an unknown nickname. Negative numbers are refused too, -1 included. "1.1.01", "CAIXA" and
    // "caixa" lead to the same account, 3.
    const Caso casos[] = {
        {"4", 4, false},        {"1.1.01", 3, false}, {"2.1.01", 12, false}, {"CAIXA", 3, false},
        {"caixa", 3, false},    {"0", QVariant(), false}, {"", QVariant(), false}, {"-5", QVariant(), true},
        {"-1", QVariant(), true}, {"   ", QVariant(), true}, {"NAOEXISTE", QVariant(), true}, {"9.9.99", QVariant(), true},
    };
    TVornDMLctoCtb* dm = Importador();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    // The company comes first, because the chart in which the text is looked up belongs to a
    // company.
    dm->Campo("CODIGOEMPRESA")->SetText("1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        for (const char* nome : {"CONTACTBDEB", "CONTACTBCRED"}) {
            TField* f = dm->Campo(nome);
            // A known starting value tells the outcomes apart: after a refusal the field must
            // still hold 12, after "0" or an empty text it must be null.
            f->SetValue(12);
            QString campo;
            const QString msg = Recusa([&] { f->SetText(c.texto); }, &campo);
            if (c.recusa) {
                EXPECT_EQ(msg, Woconsts::VornSApelidoInexistente());
                EXPECT_EQ(campo, nome);
                EXPECT_EQ(f->AsLargeInt(), 12) << "o campo guarda o valor anterior";
            } else {
                EXPECT_EQ(msg, "");
                // Null is compared before the number, since a cleared account must be null and not
                // zero.
                EXPECT_EQ(f->Value().isNull(), c.conta.isNull());
                if (!c.conta.isNull())
                    EXPECT_EQ(f->AsLargeInt(), c.conta.toLongLong());
            }
        }
    }
    ds->Cancel();
}

// One broken rule per case, with the message and the blamed field both checked, because the field
// tells the caller where the correction belongs.
TEST_F(LctoCtb, RecusasDaValidacao)
{
    struct Caso { const char* nome; Pares pares; const char* campo; QString mensagem; };
    // Where one override would trip an earlier rule, the case adds others. The origin case moves
    // the date to 10/02/2026, the single day of batch 12, so that CB against LT is what fails. The
    // batch 10 case keeps the default 15/01/2026, which lies before 01/02. "mesma conta" needs
    // only credit 3, since the default debit is 3. With both accounts empty the debit field is
    // blamed.
    const Caso casos[] = {
        {"antes do exercicio", {{"DATALCTOCTB", "31/12/2025"}}, "DATALCTOCTB",
         Format(Woconsts::VornSDataLctoForaDoExercicio(), {"01/01/2026", "31/12/2026"})},
        {"depois do exercicio", {{"DATALCTOCTB", "01/01/2027"}}, "DATALCTOCTB",
         Format(Woconsts::VornSDataLctoForaDoExercicio(), {"01/01/2026", "31/12/2026"})},
        {"conta sintetica a debito", {{"CONTACTBDEB", "1"}}, "CONTACTBDEB", Woconsts::VornSTipoContaInvalidaDeb()},
        {"conta sintetica a credito", {{"CONTACTBCRED", "1"}}, "CONTACTBCRED", Woconsts::VornSTipoContaInvalidaCred()},
        {"conta fora do plano", {{"CONTACTBDEB", "999"}}, "CONTACTBDEB",
         Format(Woconsts::VornSContaInexistenteDeb(), {"999"})},
        {"conta de outra empresa", {{"CODIGOEMPRESA", "2"}, {"CONTACTBDEB", "12"}}, "CONTACTBDEB",
         Format(Woconsts::VornSContaInexistenteDeb(), {"12"})},
        {"sem contas", {{"CONTACTBDEB", ""}, {"CONTACTBCRED", ""}}, "CONTACTBDEB", Woconsts::VornSContaDebCredNula()},
        {"mesma conta", {{"CONTACTBCRED", "3"}}, "CONTACTBDEB", Woconsts::VornSLctoMesmaContaDedCred()},
        {"valor zero", {{"VALORLCTOCTB", "0"}}, "VALORLCTOCTB", Woconsts::VornSLctoDebCredZerado()},
        {"valor negativo", {{"VALORLCTOCTB", "-1"}}, "VALORLCTOCTB", Woconsts::VornSLctoDebCredZerado()},
        {"fora do periodo do lote", {{"CODIGOLOTECTB", "10"}}, "DATALCTOCTB",
         Format(Woconsts::VornSDataLctoForaDoLimiteLote(), {"01/02/2026", "28/02/2026"})},
        {"origem diferente do lote", {{"CODIGOLOTECTB", "12"}, {"DATALCTOCTB", "10/02/2026"}, {"CODIGOORIGLCTOCTB", "CB"}},
         "CODIGOLOTECTB", Woconsts::VornSOrigemNaoConfereComLote()},
        {"historico inativo na importacao", {{"CODIGOHISTCTB", "2"}}, "CODIGOHISTCTB",
         "2 não existe ou está inativo, verifique."},
        {"historico inexistente na importacao", {{"CODIGOHISTCTB", "77"}}, "CODIGOHISTCTB",
         "77 não existe ou está inativo, verifique."},
    };
    // One register serves the whole table, so a refused row must not get in the way of the next
    // case.
    TVornDMLctoCtb* dm = Importador();
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(Recusa([&] { Lancar(dm, c.pares, false); }, &campo), c.mensagem) << c.nome;
        EXPECT_EQ(campo, c.campo) << c.nome;
    }
    // Counts pending changes after the whole table: a refused row must not linger as a change that
    // a later apply would send.
    EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0) << "nada foi gravado";
    // what passes: one cent, one side only, batch inside its period
    const Pares aceitos[] = {
        {{"VALORLCTOCTB", "0,01"}},
        {{"CONTACTBDEB", ""}},
        {{"CODIGOLOTECTB", "10"}, {"DATALCTOCTB", "28/02/2026"}},
        {{"CODIGOLOTECTB", "11"}, {"DATALCTOCTB", "01/02/2026"}},   // a closed batch still takes imports
        {{"CODIGOHISTCTB", ""}},
    };
    // Posted on the same register that has just refused rows, which shows that a refusal does not
    // block later posts.
    for (const Pares& p : aceitos)
        EXPECT_EQ(Recusa([&] { Lancar(dm, p); }), "");
}

// History 2 exists but is inactive. An automatic row may still use it, while a plain import and
// the screen refuse it.
TEST_F(LctoCtb, HistoricoInativoSoPassaEmLinhaAutomatica)
{
    struct Caso { const char* nome; bool tela; bool automatico; QString mensagem; };
    // The two refusals are worded differently: the import quotes the code, so a message in a long
    // list can be traced to its row, while the screen names the field.
    const Caso casos[] = {
        {"automatico", false, true, ""},
        {"importacao", false, false, "2 não existe ou está inativo, verifique."},
        {"tela", true, false, "Histórico não existe ou está inativo, verifique."},
    };
    for (const Caso& c : casos) {
        TVornDMLctoCtb* dm = c.tela ? Tela() : Importador(c.automatico);
        EXPECT_EQ(Recusa([&] { Lancar(dm, {{"CODIGOHISTCTB", "2"}}); }), c.mensagem) << c.nome;
    }
}

// Batch 11 is closed. The headless register accepts it in RecusasDaValidacao; on the screen the
// same batch is refused.
TEST_F(LctoCtb, LoteFechadoRecusadoNaTela)
{
    TVornDMLctoCtb* dm = Tela();
    QString campo;
    // 02/02/2026 does not fall before the batch's first day, 01/02/2026, so the closed state is
    // what refuses the row and not its date.
    EXPECT_EQ(Recusa([&] { Lancar(dm, {{"CODIGOLOTECTB", "11"}, {"DATALCTOCTB", "02/02/2026"}}); }, &campo),
              Woconsts::VornSLoteFechadoNaoPermiteAlteracao());
    EXPECT_EQ(campo, "CODIGOLOTECTB");
}

// Keeps a user from saving a row that the selected period would not show. The last selected day
// still counts as inside, so 31/01 passes and 01/02 is refused.
TEST_F(LctoCtb, DataForaDaSelecaoNaTela)
{
    SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", D(2026, 1, 1));
    SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", D(2026, 1, 31));
    TVornDMLctoCtb* dm = Tela();
    EXPECT_EQ(Recusa([&] { Lancar(dm, {{"DATALCTOCTB", "01/02/2026"}}); }),
              Format(Woconsts::VornSDataLctoForaSelecao(), {"01/01/2026", "31/01/2026"}));
    EXPECT_EQ(Recusa([&] { Lancar(dm, {{"DATALCTOCTB", "31/01/2026"}}); }), "");
    // a headless poster is not bound to the screen's selection
    EXPECT_EQ(Recusa([&] { Lancar(Importador(), {{"DATALCTOCTB", "01/02/2026"}}); }), "");
}

// User 7 may post from 01/03 to 31/03/2026. For an edited row two dates matter, the new one and
// the one already stored, so a row outside the window cannot be pulled into it.
TEST_F(LctoCtb, JanelaDeLancamentoDoUsuario)
{
    const QString fora = Format(Woconsts::VornSDataLctoForaDoLimiteUsu(), {"01/03/2026", "31/03/2026"});
    // Builds the other wording, used when the new date is fine but the stored date is outside; the
    // stored date is its first value.
    auto foraAnterior = [](const char* d) {
        return Format(Woconsts::VornSDataLctoForaDoLimiteUsuData(), {d, "01/03/2026", "31/03/2026"});
    };
    // rows saved before the user was limited
    TVornDMLctoCtb* carga = Importador();
    // Loaded while the default user is active; under user 7 the row of 10/04/2026 could not be
    // created.
    Lancar(carga, {{"DATALCTOCTB", "10/03/2026"}});
    const qint64 dentro = carga->Campo("CHAVELCTOCTB")->AsLargeInt();
    Lancar(carga, {{"DATALCTOCTB", "10/04/2026"}});
    const qint64 foraChave = carga->Campo("CHAVELCTOCTB")->AsLargeInt();
    // Changed after the loading and before the register under test is opened.
    Usuario(7);
    struct Caso { const char* nome; qint64 chave; const char* data; QString mensagem; };
    // A zero chave means a new row; otherwise it is the key of a stored row to edit. The new date
    // is judged first: a row kept at 10/04 gets the plain message, while one moved from 10/04 to
    // 15/03 passes that check and gets the message that names 10/04. Both end days, 01/03 and
    // 31/03, are allowed.
    const Caso casos[] = {
        {"nova dentro", 0, "15/03/2026", ""},
        {"nova no primeiro dia", 0, "01/03/2026", ""},
        {"nova no ultimo dia", 0, "31/03/2026", ""},
        {"nova um dia antes", 0, "28/02/2026", fora},
        {"nova um dia depois", 0, "01/04/2026", fora},
        {"editada dentro sem mudar a data", dentro, "10/03/2026", ""},
        {"editada de dentro para fora", dentro, "01/04/2026", fora},
        {"editada fora sem mudar a data", foraChave, "10/04/2026", fora},
        {"editada de fora para dentro", foraChave, "15/03/2026", foraAnterior("10/04/2026")},
    };
    TVornDMLctoCtb* dm = Importador();
    // Set before Abrir, which has to bring the stored rows in for Locate to find them.
    dm->SetModoFetch(0);
    TnClientDataSet* ds = dm->nClientDataSet.get();
    for (const Caso& c : casos) {
        const QString msg = Recusa([&] {
            if (c.chave == 0) {
                Lancar(dm, {{"DATALCTOCTB", c.data}});
                return;
            }
            dm->Abrir();
            // Inside the lambda an ASSERT leaves the lambda and not the test; Recusa then returns
            // an empty text and the loop goes on with the next case.
            ASSERT_TRUE(ds->Locate("CODIGOEMPRESA;CHAVELCTOCTB", QVariantList{1, c.chave}));
            ds->Edit();
            dm->Campo("DATALCTOCTB")->SetText(c.data);
            // Gives Post a real change in the cases where the typed date equals the stored one.
            dm->Campo("COMPLHIST")->SetText("ALTERADO");
            try {
                // A refused post leaves the row in edit state. It is cancelled first, so that the
                // next case can reopen the register, and then thrown on, so that Recusa still gets
                // the message.
                ds->Post();
            } catch (...) {
                ds->Cancel();
                throw;
            }
            // Discards the accepted edit, so that the cases that follow do not meet it as a
            // pending change.
            ds->CancelUpdates();
        });
        EXPECT_EQ(msg, c.mensagem) << c.nome;
    }
    // the right lifts the window; a company without a window refuses everything
    Usuario(7, {"DireitoLctoCtb"});
    EXPECT_EQ(Recusa([&] { Lancar(Importador(), {{"DATALCTOCTB", "10/05/2026"}}); }), "");
    Usuario(8);
    EXPECT_EQ(Recusa([&] { Lancar(Importador(), {{"CODIGOEMPRESA", "2"}}); }),
              Woconsts::VornSPeriodoLancUsuNaoEspecificado());
}

// A posting date may fall into a closed period, which refuses both set-ups, or a reworked one,
// which takes only origin AA. A date without a recorded status is open.
TEST_F(LctoCtb, ExercicioFechadoOuReelaborado)
{
    IFRS(D(2026, 1, 1));
    // Status 3 closes January to June, status 4 marks July to September as reworked. October gets
    // no status and serves as the open case.
    StatusExercicio(D(2026, 1, 1), D(2026, 6, 30), 3);
    StatusExercicio(D(2026, 7, 1), D(2026, 9, 30), 4);
    const QString fechado = "Não são permitidos lançamentos/alterações em período já fechados.";
    const QString reelaborado = "Em períodos Reelaborados, só são permitidos lançamentos com Origem igual a 'AA'.";
    struct Caso { const char* nome; bool tela; Pares pares; const char* campo; QString mensagem; };
    // The blamed field follows the remedy: a closed period is left by changing the date, a
    // reworked one by changing the origin.
    const Caso casos[] = {
        {"fechado importando", false, {{"DATALCTOCTB", "15/01/2026"}}, "DATALCTOCTB", fechado},
        {"fechado na tela", true, {{"DATALCTOCTB", "15/01/2026"}}, "DATALCTOCTB", fechado},
        {"reelaborado sem AA", false, {{"DATALCTOCTB", "15/07/2026"}, {"CODIGOORIGLCTOCTB", "CB"}}, "CODIGOORIGLCTOCTB",
         reelaborado},
        {"reelaborado com AA", false, {{"DATALCTOCTB", "15/07/2026"}, {"CODIGOORIGLCTOCTB", "AA"}}, "", ""},
        {"aberto", false, {{"DATALCTOCTB", "15/10/2026"}}, "", ""},
    };
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(Recusa([&] { Lancar(c.tela ? Tela() : Importador(), c.pares); }, &campo), c.mensagem) << c.nome;
        // campo starts empty in each round and must stay so when the row is accepted.
        EXPECT_EQ(campo, c.campo) << c.nome;
    }
}

// Origin AI is tied to a single day, the company's IFRS option date. With the option on 01/04/2026
// that day is accepted and 02/04 is refused.
TEST_F(LctoCtb, OrigemAIESoNaDataDaOpcaoIFRS)
{
    IFRS(D(2026, 4, 1));
    TVornDMLctoCtb* dm = Tela();
    EXPECT_EQ(Recusa([&] { Lancar(dm, {{"DATALCTOCTB", "01/04/2026"}, {"CODIGOORIGLCTOCTB", "AI"}}); }), "");
    EXPECT_EQ(Recusa([&] { Lancar(dm, {{"DATALCTOCTB", "02/04/2026"}, {"CODIGOORIGLCTOCTB", "AI"}}); }),
              "Para origem do lançamento do tipo 'AI'(Adoção IFRS), a data do lançamento deve ser igual a data de opção do IFRS!");
    // leaving the date field on the option date sets the origin by itself
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    // The row is filled but not posted, because the effect expected next comes from leaving the
    // date field.
    Preencher(dm, Valido({{"DATALCTOCTB", "01/04/2026"}}));
    // Calls the field's exit handler directly, since no control loses focus in a test.
    dm->nClientDataSetDATALCTOCTBDefIntExit();
    EXPECT_EQ(dm->Campo("CODIGOORIGLCTOCTB")->AsString(), "AI");
    ds->Cancel();
}

// Accounts 3 and 4 have the control type "Ambos", 5 is "Societário" and 6 is "Fiscal". LN accepts
// only "Ambos"; LS and LF also accept accounts of their own type.
TEST_F(LctoCtb, TipoDeControleDaContaContraOTipoDoLancamento)
{
    IFRS(D(2026, 1, 1));
    // The parameters do not come in the order of the placeholders: ambos fills %3 and lado fills
    // %2. Keep the arg call in step when either order changes.
    auto texto = [](const char* tipo, const char* ambos, const char* lado, const char* conta, const char* descr) {
        return QStringLiteral("Para lançamento \"%1\" devemos informar somente contas a %2 com o tipo de controle contábil %3!\n"
                              "Conta: %4 configurada com tipo de controle contábil igual a %5.")
            .arg(QString::fromUtf8(tipo), QString::fromUtf8(lado), QString::fromUtf8(ambos), QString::fromLatin1(conta),
                 QString::fromUtf8(descr));
    };
    const char* soAmbos = "\"Ambos\"";
    struct Caso { const char* tipo; const char* deb; const char* cred; const char* campo; QString mensagem; };
    // The debit side is examined first: with 5 and 6 under LN both accounts are wrong, but
    // CONTACTBDEB is blamed. An empty debit is skipped, so credit 5 is then the one refused.
    const Caso casos[] = {
        {"LN", "3", "4", "", ""},
        {"LN", "5", "6", "CONTACTBDEB", texto("Normal", soAmbos, "Débito", "5", "Societário")},
        {"LN", "3", "6", "CONTACTBCRED", texto("Normal", soAmbos, "Crédito", "6", "Fiscal")},
        {"LN", "", "5", "CONTACTBCRED", texto("Normal", soAmbos, "Crédito", "5", "Societário")},
        {"LS", "5", "3", "", ""},
        {"LS", "6", "3", "CONTACTBDEB", texto("Societário", "\"Ambos\" ou \"Societário\"", "Débito", "6", "Fiscal")},
        {"LS", "3", "6", "CONTACTBCRED", texto("Societário", "\"Ambos\" ou \"Societário\"", "Crédito", "6", "Fiscal")},
        {"LF", "6", "3", "", ""},
        {"LF", "5", "3", "CONTACTBDEB", texto("Fiscal", "\"Ambos\" ou \"Fiscal\"", "Débito", "5", "Societário")},
    };
    for (const Caso& c : casos) {
        QString campo;
        const QString msg = Recusa([&] {
            Lancar(Tela(), {{"TIPOLANCAMENTO", c.tipo}, {"CONTACTBDEB", c.deb}, {"CONTACTBCRED", c.cred},
                            {"DATALCTOCTB", "15/02/2026"}});
        }, &campo);
        EXPECT_EQ(msg, c.mensagem) << c.tipo << " " << c.deb << " " << c.cred;
        EXPECT_EQ(campo, c.campo) << c.tipo << " " << c.deb << " " << c.cred;
    }
}

// The screen asks before saving a row identical to the last one. "Não" cancels the insertion,
// "Sim" saves it, and the right DireitoLctoIgual removes the question.
TEST_F(LctoCtb, LancamentoIgualAoUltimoNaTela)
{
    struct Caso { const char* nome; QStringList direitos; const char* resposta; bool salvo; };
    const Caso casos[] = {
        {"responde Não", {}, "Não", false},
        {"responde Sim", {}, "Sim", true},
        {"com DireitoLctoIgual", {"DireitoLctoIgual"}, nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // DireitoLctoCtb is added in each case, because it lifts the posting window of the user,
        // which could otherwise refuse the row before the question comes up.
        Usuario(9, c.direitos + QStringList{"DireitoLctoCtb"});
        TVornDMLctoCtb* dm = Tela();
        Lancar(dm, {});
        // This row is also the model for the repeated one below, which has the same COMPLHIST and
        // so matches it in full.
        Lancar(dm, {{"COMPLHIST", "OUTRO"}});   // differs: no question
        if (c.resposta)
            Dialogos().Responder(QString::fromUtf8(c.resposta));
        // Taken after the two preparing rows, so that the comparison below counts just the
        // repeated one.
        const int antes = dm->nClientDataSet->RecordCount();
        const QString msg = Recusa([&] { Lancar(dm, {{"COMPLHIST", "OUTRO"}}); });
        EXPECT_EQ(msg, c.salvo ? "" : "Inclusão cancelada!");
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), antes + (c.salvo ? 1 : 0));
        // An answer left in the queue would mean that the question was not asked, and it would be
        // given to a later dialog.
        EXPECT_EQ(Dialogos().RespostasPendentes(), 0);
    }
    // editing a row never asks
    TVornDMLctoCtb* dm = Tela(false);
    Lancar(dm, {});
    // No answer is queued here, and the row is saved unchanged, so it equals the last one; it
    // still has to post without a question.
    dm->nClientDataSet->Edit();
    dm->nClientDataSet->Post();
}

// When a side is reconciled, changing its account, the value or the branch brings a warning with
// the choice between "Corrigir" and "Gravar". Changing the complement alone does not.
TEST_F(LctoCtb, LadoConciliadoAvisaNosDoisLados)
{
    struct Caso { const char* nome; const char* coluna; const char* campo; const char* novo; QString aviso; };
    // The warning names the account the row has after the change: 12 when the account itself was
    // changed, otherwise the default of that side, 3 for debit and 4 for credit.
    const Caso casos[] = {
        {"debito, conta mudou", "LCTOCONCILDEB", "CONTACTBDEB", "12", Format(Woconsts::VornSLctoConcilBancaria(), {"12"})},
        {"debito, valor mudou", "LCTOCONCILDEB", "VALORLCTOCTB", "200", Format(Woconsts::VornSLctoConcilBancaria(), {"3"})},
        {"credito, conta mudou", "LCTOCONCILCRED", "CONTACTBCRED", "12",
         Format(Woconsts::VornSLctoConcilBancariaCred(), {"12"})},
        {"credito, filial mudou", "LCTOCONCILCRED", "CODIGOESTAB", "2",
         Format(Woconsts::VornSLctoConcilBancariaCred(), {"4"})},
        {"debito, so o complemento mudou", "LCTOCONCILDEB", "COMPLHIST", "X", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Lancar(Importador(), {});
        // The row posted just above has the highest key of company 1, since the keys come from a
        // rising sequence.
        const qint64 chave = Nutilproduto::PegarValor("select max(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = 1").toLongLong();
        // New rows start with '0' on both sides, so the reconciled mark is written straight into
        // the table, and before the screen register reads the row.
        Exec(QStringLiteral("update LCTOCTB set %1 = '2' where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?").arg(c.coluna), {chave});
        TVornDMLctoCtb* dm = Tela(false);
        dm->SetModoFetch(0);
        dm->Abrir();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ASSERT_TRUE(ds->Locate("CODIGOEMPRESA;CHAVELCTOCTB", QVariantList{1, chave}));
        // "Corrigir" comes first because it leaves the stored row as it was; "Gravar" then meets
        // the same change again on the same row.
        for (const char* resposta : {"Corrigir", "Gravar"}) {
            ds->Edit();
            dm->Campo(c.campo)->SetText(c.novo);
            if (!c.aviso.isEmpty())
                Dialogos().Responder(QString::fromLatin1(resposta));
            const QString msg = Recusa([&] { ds->Post(); });
            // An abort is expected only if there was a warning to answer; without one the post
            // succeeds whatever the loop variable says.
            const bool corrigir = QLatin1String(resposta) == QLatin1String("Corrigir") && !c.aviso.isEmpty();
            EXPECT_EQ(msg, corrigir ? "<abort>" : "") << resposta;
            if (!c.aviso.isEmpty())
                EXPECT_EQ(Dialogos().Transcricao().back().texto, c.aviso);
            if (corrigir) {
                EXPECT_EQ(ds->State(), dsEdit) << "a linha fica em edição";
                // Brings back the original values, so that the second round really changes the
                // field again.
                ds->Cancel();
            }
            // No dialog appears in this case, so a second round would only repeat the first.
            if (c.aviso.isEmpty())
                break;
        }
    }
}

// Screen and import draw from the same sequence, and each company has its own. The rows of company
// 1 get 1, 2 and 3 although rows of company 2, numbered 1 and 2, are posted in between.
TEST_F(LctoCtb, ChavesDaSequenciaDeCadaEmpresa)
{
    struct Caso { bool importacao; int empresa; qint64 chave; };
    const Caso casos[] = {{false, 1, 1}, {true, 1, 2}, {false, 2, 1}, {true, 1, 3}, {true, 2, 2}};
    for (const Caso& c : casos) {
        TVornDMLctoCtb* dm = c.importacao ? Importador() : Tela();
        Lancar(dm, {{"CODIGOEMPRESA", QString::number(c.empresa)}});
        EXPECT_EQ(dm->Campo("CHAVELCTOCTB")->AsLargeInt(), c.chave) << c.empresa;
    }
    // Three rows were posted for company 1, so the next number must be 4; a higher one would mean
    // that a post had used up more than one key.
    EXPECT_EQ(Nutilsequence::ProximaChaveLctoCtb(1), 4);
}

// Covers two ways for an imported row to get its transaction: through the provisional number in
// the file, or by joining a transaction left open by an earlier row.
TEST_F(LctoCtb, TransacaoNaImportacao)
{
    Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {D(2025, 1, 1)});
    TVornDMLctoCtb* dm = Importador();
    // Company and date are handed to the register before the first row, and the ASSERT makes sure
    // that transactions are in force; the checks below have no meaning otherwise.
    dm->SetCodigoEmpresaSPED(1);
    dm->SetDataOpcaoSPED(D(2026, 12, 31));
    ASSERT_TRUE(dm->TransacoesEmVigor());
    // provisional numbers of the file map to real ones; rows without one share an open transaction
    Lancar(dm, {{"TRANSCTB", "900"}});
    const qint64 t900 = dm->Campo("TRANSCTB")->AsLargeInt();
    Lancar(dm, {{"TRANSCTB", "901"}});
    const qint64 t901 = dm->Campo("TRANSCTB")->AsLargeInt();
    // Returning to 900 after 901 shows that the register remembers the mapping for the whole
    // import and not just for the previous row.
    Lancar(dm, {{"TRANSCTB", "900"}});
    EXPECT_EQ(dm->Campo("TRANSCTB")->AsLargeInt(), t900);
    EXPECT_NE(t900, t901);
    EXPECT_NE(t900, 900);
    // A row with a debit alone opens a transaction. The credit of the same day joins it, while the
    // credit of 16/01/2026 starts another.
    Lancar(dm, {{"CONTACTBCRED", ""}});
    const qint64 aberta = dm->Campo("TRANSCTB")->AsLargeInt();
    EXPECT_GT(aberta, 0);
    Lancar(dm, {{"CONTACTBDEB", ""}});
    EXPECT_EQ(dm->Campo("TRANSCTB")->AsLargeInt(), aberta) << "o outro lado continua a transação";
    Lancar(dm, {{"CONTACTBDEB", ""}, {"DATALCTOCTB", "16/01/2026"}});
    EXPECT_NE(dm->Campo("TRANSCTB")->AsLargeInt(), aberta) << "outro dia, outra transação";
}

// The register sums debits and credits while rows are posted, and ValidarImportacao reports the
// days on which they differ. It returns false when there is a difference.
TEST_F(LctoCtb, BalancoAoFimDaImportacao)
{
    TVornDMLctoCtb* dm = Importador();
    // On 15/01/2026 the debit is 1.000,00 and the credit 999,99, which leaves 0,01. The row of
    // 16/01 has the same value on both sides, so that day adds no message and the list holds one.
    Lancar(dm, {{"CONTACTBCRED", ""}, {"VALORLCTOCTB", "1.000,00"}});
    Lancar(dm, {{"CONTACTBDEB", ""}, {"VALORLCTOCTB", "999,99"}});
    Lancar(dm, {{"DATALCTOCTB", "16/01/2026"}});   // both sides: balanced
    TnFraListaMensagem lista;
    dm->SetListaMensagemImportacao(&lista);
    EXPECT_FALSE(dm->ValidarImportacao(nullptr));
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Itens()[0].mensagem,
              "Diferença em: 15/01/2026 débito 1.000,00 crédito 999,99 diferença: 0,01 empresa: 1 filial: 1");
    EXPECT_FALSE(dm->TemTotaisImportacao()) << "os totais são liberados";
    // The first call released the totals, so the same rows are not reported twice and the second
    // call has nothing to compare.
    EXPECT_TRUE(dm->ValidarImportacao(nullptr));
    // a tree takes them as well
    Lancar(dm, {{"CONTACTBCRED", ""}});
    TnTreeMessager arvore;
    // The list is detached first, so that the tree is the place left for the messages.
    dm->SetListaMensagemImportacao(nullptr);
    dm->SetArvoreMensagemImportacao(&arvore);
    EXPECT_FALSE(dm->ValidarImportacao(nullptr));
    EXPECT_EQ(arvore.Count(), 1);
}

// Follows the answers of one register while the company of its row changes: none, configured,
// unconfigured and back again. The menu action and the extra configuration for the screen come
// after that.
TEST_F(LctoCtb, ConfiguracaoDaEmpresaEPropriedadesPorNome)
{
    TVornDMLctoCtb* dm = Importador();
    // These names are looked up as text at run time, so renaming a property breaks its callers
    // without a compile error.
    for (const char* p : {"PodeLancarGerencial", "PodeLancarAtividade", "ApplyUpdatesManual", "Automatico"}) {
        EXPECT_FALSE(TnDM::GetPropertyValue(dm, p).toBool()) << p;
        TnDM::SetRttiProperty(dm, p, true);
        EXPECT_TRUE(TnDM::GetPropertyValue(dm, p).toBool()) << p;
    }
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    // no company: the defaults
    EXPECT_TRUE(dm->GetUsaLote());
    EXPECT_TRUE(dm->GetUsaNumeroDcto());
    EXPECT_FALSE(dm->GetUsaCentroCusto());
    EXPECT_FALSE(dm->GetDataInicialExerc().isValid());
    // Company 2 has a configuration that turns batches off. It differs from the defaults in this,
    // so a stale answer would show.
    dm->Campo("CODIGOEMPRESA")->SetText("2");
    EXPECT_FALSE(dm->GetUsaLote()) << "UTILLOTE '0'";
    EXPECT_EQ(dm->GetDataFinalExerc(), D(2026, 12, 31));
    EXPECT_EQ(dm->TipoExibeTituloSaldo(), teAmbos);
    // Company 3 has no configuration and must fall back to the defaults, not keep the answers of
    // company 2.
    dm->Campo("CODIGOEMPRESA")->SetText("3");
    EXPECT_TRUE(dm->GetUsaLote()) << "sem configuração valem os padrões";
    EXPECT_TRUE(dm->GetUsaOrigemLctoCtb());
    dm->Campo("CODIGOEMPRESA")->SetText("1");
    // With a batch on the row GetPertenceLote is true and GetAlteracaoLote false; clearing the
    // field turns both round.
    dm->Campo("CODIGOLOTECTB")->SetText("11");
    EXPECT_TRUE(dm->GetPertenceLote());
    EXPECT_FALSE(dm->GetAlteracaoLote());
    EXPECT_EQ(dm->GetDataInicialLote(), D(2026, 2, 1));
    dm->Campo("CODIGOLOTECTB")->Clear();
    EXPECT_FALSE(dm->GetPertenceLote());
    EXPECT_TRUE(dm->GetAlteracaoLote());
    // back and forth between companies, then none: each answer is the row's company's
    dm->Campo("CODIGOEMPRESA")->SetText("2");
    EXPECT_FALSE(dm->GetUsaLote());
    dm->Campo("CODIGOEMPRESA")->SetText("1");
    EXPECT_TRUE(dm->GetUsaLote());
    dm->Campo("CODIGOEMPRESA")->SetText("2");
    EXPECT_FALSE(dm->GetUsaLote());
    // Without a company the defaults return, so the "no batches" of company 2 must not survive.
    dm->Campo("CODIGOEMPRESA")->Clear();
    EXPECT_TRUE(dm->GetUsaLote());
    EXPECT_FALSE(dm->GetDataInicialExerc().isValid());
    ds->Cancel();
    // The names are one string separated by semicolons; the menu action below must carry the same
    // string.
    EXPECT_EQ(dm->PegarVerificaSelecao(), "CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
    TnActionList acoes;
    dm->GerarPrincAction(acoes, {});
    ASSERT_EQ(acoes.Count(), 1);
    const TnAction* a = acoes[0];
    EXPECT_EQ(a->Name, "actTVornDMLctoCtb");
    EXPECT_EQ(a->Category, "02 Movimentos");
    EXPECT_EQ(a->Caption, "Lançamentos Contábeis");
    EXPECT_EQ(a->ShortCut, "Shift+Ctrl+L");
    EXPECT_EQ(a->ImageIndex, 100);
    EXPECT_EQ(a->VerificaSelecao, dm->PegarVerificaSelecao());
    const QJsonObject admin = dm->PegarJsonConfigExtra().toJsonObject();
    EXPECT_FALSE(admin.value("DireitoAlteraDadoFixoLancamentoProg").toBool());
    EXPECT_TRUE(admin.value("UsaLote").toBool());
    // The value is the reverse of what its key suggests: it is true when the user lacks the right.
    // User 9 gets true without it and false with it, and the default user gets false.
    Usuario(9);
    EXPECT_TRUE(dm->PegarJsonConfigExtra().toJsonObject().value("DireitoAlteraDadoFixoLancamentoProg").toBool());
    Usuario(9, {"DireitoAlteraDadoFixoLancamentoProg"});
    EXPECT_FALSE(dm->PegarJsonConfigExtra().toJsonObject().value("DireitoAlteraDadoFixoLancamentoProg").toBool());
    EXPECT_EQ(TVornDMLctoCtb::GetDescricaoTipoLancamentoConta("LS"), "Societário");
    // A code that is not recognised gets the description "Fiscal", not an empty text.
    EXPECT_EQ(TVornDMLctoCtb::GetDescricaoTipoLancamentoConta("XX"), "Fiscal");
}

// On the screen a transaction lives across rows: the first row opens it, the next Append takes
// over its number, and cancelling ends it. Rows that continue a transaction must keep its date and
// entry type.
TEST_F(LctoCtb, TransacaoNaTela)
{
    Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {D(2025, 1, 1)});
    // The active company and the first selected date come from external variables, which are set
    // before the register opens; the ASSERT below confirms that the option is seen.
    SetExternalVar("gCodigoEmpresaAtiva", "1");
    SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/01/2026");
    TVornDMLctoCtb* dm = Tela();
    ASSERT_TRUE(dm->GetPossuiSPED());
    TnClientDataSet* ds = dm->nClientDataSet.get();
    // a row without a number opens the transaction; the next row inherits it
    Lancar(dm, {{"CONTACTBCRED", ""}});
    const qint64 t = dm->Campo("TRANSCTB")->AsLargeInt();
    EXPECT_GT(t, 0);
    EXPECT_TRUE(dm->NovaTransacao());
    EXPECT_EQ(dm->OldTransDate(), D(2026, 1, 15));
    EXPECT_EQ(dm->OldTransTipoLcto(), "LN");
    // The number must be there right after Append, before a field is typed.
    ds->Append();
    EXPECT_EQ(dm->Campo("TRANSCTB")->AsLargeInt(), t);
    ds->Cancel();
    EXPECT_EQ(dm->TransacaoAtual(), 0) << "cancelar encerra a transação da tela";
    dm->SetModoFetch(0);
    struct Caso { Pares pares; const char* campo; QString mensagem; };
    // The transaction began on 15/01/2026 with type LN. The day after is refused at the date, LS
    // is refused at the type, and a matching credit is accepted.
    const Caso casos[] = {
        {{{"CONTACTBDEB", ""}, {"TRANSCTB", QString::number(t)}, {"DATALCTOCTB", "16/01/2026"}}, "DATALCTOCTB",
         "Atenção, a data informada é diferente da data inicial da transação!\nData inicial da transação: 15/01/2026"},
        {{{"CONTACTBDEB", ""}, {"TRANSCTB", QString::number(t)}, {"TIPOLANCAMENTO", "LS"}}, "TIPOLANCAMENTO",
         "Atenção, o tipo de lançamento informado é diferente do tipo de lançamento inicial da transação!\n"
         "Tipo lançamento inicial da transação: Normal"},
        {{{"CONTACTBDEB", ""}, {"TRANSCTB", QString::number(t)}}, "", ""},
    };
    for (const Caso& c : casos) {
        // the screen continues the stored transaction (as "Continuar Transação" does)
        Lancar(Importador(), {{"DATALCTOCTB", "01/03/2026"}});
        // Drops the transaction kept from the previous case, so that the rows below start from the
        // number they bring.
        dm->LimparTransacao();
        QString campo;
        const QString msg = Recusa([&] {
            // The first row gives the number t and keeps date and type; the second row is the one
            // under test.
            Lancar(dm, {{"CONTACTBCRED", ""}, {"TRANSCTB", QString::number(t)}}, false);
            Lancar(dm, c.pares);
        }, &campo);
        EXPECT_EQ(msg, c.mensagem);
        EXPECT_EQ(campo, c.campo);
        // Removes what this case left pending, so that the next one does not build on it.
        ds->CancelUpdates();
    }
}

// The notice about rebuilding the balances depends on two things, the active company and its row
// in EMPRESASALDOCTBHIST, and it is judged again at Refresh.
TEST_F(LctoCtb, AvisoDoRecalculoDosSaldosPorHistorico)
{
    // The notice quotes the menu path of this action, so the action has to exist before the screen
    // is built. The path drops the ordering numbers: "02 Movimentos\08 Saldos" and the caption
    // become "Movimentos > Saldos > Recálculo Saldos por Histórico".
    TnAction* acao = Nutilaction::AcoesMenu().Add(QStringLiteral("actTVornDPRecalcularSaldoCtbHistorico"));
    acao->Category = QStringLiteral("02 Movimentos\\08 Saldos");
    acao->Caption = QStringLiteral("Recálculo Saldos por Histórico");
    // The table may or may not exist already; it is created if needed and emptied, so that the
    // single row for company 1 decides the outcome.
    Exec("create table if not exists EMPRESASALDOCTBHIST (CODIGOEMPRESA integer not null)");
    Exec("delete from EMPRESASALDOCTBHIST");
    Exec("insert into EMPRESASALDOCTBHIST (CODIGOEMPRESA) values (1)");
    SetExternalVar("gCodigoEmpresaAtiva", "1");
    TVornDMLctoCtb* dm = Tela();
    auto* info = dm->Form()->Find<TnFisFraMsgInfo>(QStringLiteral("FFraMsgInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->Visible());
    EXPECT_EQ(info->MenuPath(), QStringLiteral("Movimentos > Saldos > Recálculo Saldos por Histórico"));
    EXPECT_TRUE(info->Texto().startsWith(QStringLiteral("É importante que seja executado a rotina de recálculo")));
    EXPECT_TRUE(info->Texto().endsWith(QStringLiteral("acesse o menu: Movimentos > Saldos > Recálculo Saldos por Histórico")));
    // another active company, or the rebuild done: hidden at the next refresh
    SetExternalVar("gCodigoEmpresaAtiva", "2");
    dm->Refresh();
    EXPECT_FALSE(info->Visible());
    // Going back to company 1 shows the notice again, so that its disappearance after the delete
    // below is due to the row and not to the company.
    SetExternalVar("gCodigoEmpresaAtiva", "1");
    dm->Refresh();
    EXPECT_TRUE(info->Visible());
    Exec("delete from EMPRESASALDOCTBHIST");
    dm->Refresh();
    EXPECT_FALSE(info->Visible());
    // The menu list is shared by the whole program, so the action is taken out again by its name.
    Nutilaction::AcoesMenu().Remove(acao->Name);
}

// The FCONT, IFRS and SPED options are kept under a key that includes the company, and the kept
// answers are read again once that key changes.
TEST_F(LctoCtb, OpcoesDaEmpresaLidasUmaVezPorChave)
{
    Exec("insert into OPCAOFCONT (CODIGOEMPRESA, DATAOPCAO, DATAINICIAL, DATAFINAL) values (1, ?, ?, ?)",
         {D(2026, 1, 1), D(2026, 1, 1), D(2026, 12, 31)});
    SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", D(2026, 2, 1));
    SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", D(2026, 2, 28));
    struct Caso { const char* empresa; bool fcont, ifrs, sped; };
    // Only company 1 has an FCONT option. Ending the loop with company 2 leaves its key in place,
    // which the last part of the test relies on.
    const Caso casos[] = {{"1", true, false, false}, {"2", false, false, false}};
    for (const Caso& c : casos) {
        TVornDMLctoCtb* dm = Tela();
        dm->nClientDataSet->Append();
        dm->Campo("CODIGOEMPRESA")->SetText(c.empresa);
        EXPECT_EQ(dm->GetEhOptanteFCONT(), c.fcont) << c.empresa;
        EXPECT_EQ(dm->GetEhOptanteIFRS(), c.ifrs) << c.empresa;
        EXPECT_EQ(dm->GetPossuiSPED(), c.sped) << c.empresa;
        dm->nClientDataSet->Cancel();
    }
    // an option recorded later is seen once the company changes the key
    IFRS(D(2026, 1, 1));
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    dm->Campo("CODIGOEMPRESA")->SetText("1");
    EXPECT_TRUE(dm->GetEhOptanteIFRS());
    // SPED was false for this company in the loop, so transactions are in force here without an
    // SPED option.
    EXPECT_TRUE(dm->TransacoesEmVigor());
    dm->nClientDataSet->Cancel();
}

// A history outside the group linked to the account brings a warning, not a refusal: the row is
// saved after "Ok". The link comes from the company's own plan, or from the standard plan that the
// company follows.
TEST_F(LctoCtb, HistoricoForaDoGrupoDaContaAvisaESegue)
{
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, CODIGOGRUPOHISTCTB, STATUS) values (3, 'GRUPO 7', 7, 0)");
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, CODIGOGRUPOHISTCTB, STATUS) values (4, 'GRUPO 8', 8, 0)");
    // Links account 3 of company 1 to group 7. Account 12 gets no link, and without one no history
    // is out of place.
    Exec("insert into PLESPGRHISTCTB (CODIGOGRUPOHISTCTB, CODIGOEMPRESA, CONTACTB) values (7, 1, 3)");
    // company 2 follows standard plan 5, whose account 3 takes group 8
    Exec("update CFGEMPRESACTB set CODIGOPADRAO = 5 where CODIGOEMPRESA = 2");
    Exec("insert into PLPADGRHISTCTB (CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB) values (5, 3, 8)");
    struct Caso { const char* empresa; const char* hist; const char* deb; bool aviso; };
    // History 3 is in group 7 and history 4 in group 8. The same pair thus gives opposite results:
    // with account 3, history 4 warns in company 1 and passes in company 2.
    const Caso casos[] = {
        {"1", "3", "3", false},   // the account's own group
        {"1", "4", "3", true},    // another group
        {"1", "4", "12", false},  // accounts linked to no group
        {"2", "4", "3", false},   // standard plan's group
        {"2", "3", "3", true},
    };
    for (const Caso& c : casos) {
        const QString traco = QStringLiteral("%1/%2/%3").arg(c.empresa, c.hist, c.deb);
        Usuario(9, {"DireitoLctoCtb"});
        if (c.aviso)
            Dialogos().Responder("Ok");
        // The transcript keeps growing from case to case, so the number of new dialogs is found as
        // a difference.
        const size_t antes = Dialogos().Transcricao().size();
        EXPECT_EQ(Recusa([&] {
            Lancar(Tela(), {{"CODIGOEMPRESA", c.empresa}, {"CODIGOHISTCTB", c.hist}, {"CONTACTBDEB", c.deb}});
        }), "") << traco.toStdString();
        EXPECT_EQ(Dialogos().Transcricao().size() - antes, c.aviso ? 1u : 0u) << traco.toStdString();
        if (c.aviso)
            EXPECT_EQ(Dialogos().Transcricao().back().texto,
                      "Histórico utilizado não pertence ao Grupo de Histórico vinculado, verifique.");
    }
}

// Rows that come from another module are guarded on the screen twice, by a right and then by a
// question. The headless register accepts them as they are.
TEST_F(LctoCtb, LancamentoDeOutroModulo)
{
    struct Caso { const char* nome; bool tela; QStringList direitos; const char* resposta; Pares pares; QString mensagem; bool limpa; };
    // Without the right no question follows, so no answer is queued. "Sim" saves the row and
    // clears CHAVEORIGEM, which cuts its tie to the other module. Origin IM counts as foreign even
    // without a key. The import keeps the key.
    const Caso casos[] = {
        {"sem direito", true, {}, nullptr, {{"CHAVEORIGEM", "FI000123"}},
         "Usuário não autorizado a alterar lançamentos oriundos de outros módulos!", false},
        {"responde Não", true, {"DireitoAlterarLctoOutroModulo"}, "Não", {{"CHAVEORIGEM", "FI000123"}},
         "Alteração cancelada, registro automático!", false},
        {"responde Sim", true, {"DireitoAlterarLctoOutroModulo"}, "Sim", {{"CHAVEORIGEM", "FI000123"}}, "", true},
        {"origem IM sem chave", true, {"DireitoAlterarLctoOutroModulo"}, "Não", {{"CODIGOORIGLCTOCTB", "IM"}},
         "Alteração cancelada, registro automático!", false},
        {"importacao guarda a chave", false, {}, nullptr, {{"CHAVEORIGEM", "FI000123"}}, "", false},
    };
    for (const Caso& c : casos) {
        Usuario(9, c.direitos + QStringList{"DireitoLctoCtb"});
        if (c.resposta)
            Dialogos().Responder(QString::fromUtf8(c.resposta));
        TVornDMLctoCtb* dm = c.tela ? Tela() : Importador();
        EXPECT_EQ(Recusa([&] { Lancar(dm, c.pares); }), c.mensagem) << c.nome;
        // The key is examined only for a saved row; after a refusal there is nothing to compare.
        if (c.mensagem.isEmpty())
            EXPECT_EQ(dm->Campo("CHAVEORIGEM")->IsNull(), c.limpa) << c.nome;
    }
}

// On the screen the origins AF and DF go only with entry type LF; other origins such as CB are
// free.
TEST_F(LctoCtb, OrigemFiscalExigeLancamentoFiscal)
{
    IFRS(D(2026, 1, 1));
    const QString recusa = "Para a Origem de Lançamento informada \"%1\", o Tipo do Lançamento deve ser \"Lançamento Fiscal\"!";
    struct Caso { const char* origem; const char* tipo; QString mensagem; };
    // "df" is recognised in lower case, and the message quotes it as it was typed.
    const Caso casos[] = {
        {"AF", "LN", recusa.arg("AF")}, {"df", "LS", recusa.arg("df")}, {"AF", "LF", ""}, {"CB", "LN", ""},
    };
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(Recusa([&] { Lancar(Tela(), {{"CODIGOORIGLCTOCTB", c.origem}, {"TIPOLANCAMENTO", c.tipo}}); }, &campo),
                  c.mensagem) << c.origem << c.tipo;
        EXPECT_EQ(campo, c.mensagem.isEmpty() ? "" : "TIPOLANCAMENTO");
    }
    // headless posters are not asked for the fiscal type
    EXPECT_EQ(Recusa([&] { Lancar(Importador(), {{"CODIGOORIGLCTOCTB", "AF"}}); }), "");
}

// On the screen the key field works as a search: typing a key moves to that entry and does not
// renumber the current row.
TEST_F(LctoCtb, ChaveDigitadaNaTelaLevaAoLancamento)
{
    TVornDMLctoCtb* carga = Importador();
    Lancar(carga, {});
    const qint64 chave = carga->Campo("CHAVELCTOCTB")->AsLargeInt();
    // The search stays within the selection, so company 1 is selected before the screen opens.
    SelecaoAtual().Add("CodigoEmpresa", 1);
    TVornDMLctoCtb* dm = Tela();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_EQ(ds->RecordCount(), 0) << "linhas sob demanda";
    ds->Append();
    // Typed into a row just appended. The unfinished row is given up, and the register stands on
    // the stored entry in browse state.
    dm->Campo("CHAVELCTOCTB")->SetText(QString::number(chave));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(dm->Campo("CHAVELCTOCTB")->AsLargeInt(), chave);
    ds->Edit();
    Dialogos().Responder("Ok");
    // Key 999 was not posted here: the notice appears, and the row being edited keeps its own key.
    dm->Campo("CHAVELCTOCTB")->SetText("999");
    EXPECT_EQ(Dialogos().Transcricao().back().texto, "Este lançamento encontra-se fora do período selecionado ou não existe!");
    EXPECT_EQ(dm->Campo("CHAVELCTOCTB")->AsLargeInt(), chave) << "a linha não muda";
    // without a screen the text is the key
    TVornDMLctoCtb* semTela = Importador();
    semTela->nClientDataSet->Append();
    semTela->Campo("CHAVELCTOCTB")->SetText("999");
    EXPECT_EQ(semTela->Campo("CHAVELCTOCTB")->AsLargeInt(), 999);
    semTela->nClientDataSet->Cancel();
}

// A class registered without a property list must still offer its properties by name once the data
// module is created through the registry.
TEST_F(LctoCtb, RegistradaSemPropriedadesGanhaAsDaClasse)
{
    // the entry plug-in registers the class info of the type alone
    Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoCtb"));
    Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb"),
                                                                     Nutilform::TnTipoClasse::Cadastro));
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TVornDMLctoCtb")));
    // Setting a property by name is the actual check: it works only if the class supplied its own
    // list.
    TnDM::SetRttiProperty(dm.get(), QStringLiteral("ApplyUpdatesManual"), true);
    EXPECT_TRUE(static_cast<TVornDMLctoCtb*>(dm.get())->ApplyUpdatesManual());
    EXPECT_EQ(dm->ClassName(), "TVornDMLctoCtb");
}

// Some accounts are meant to be posted with both sides filled. On the screen, a row that uses such
// an account with the other side empty brings a warning with "Corrigir" and "Gravar".
TEST_F(LctoCtb, ContaDePartidaDobradaComUmSoLado)
{
    // the company's account definitions
    Exec("insert into DEFPLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA) values (1, 12, 4)");   // analytic itself
    Exec("insert into DEFPLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA) values (1, 1, 10)");   // synthetic: its analytics
    Exec("insert into DEFPLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA) values (1, 4, 3)");    // a kind that asks nothing
    struct Caso { const char* deb; const char* cred; const char* resposta; const char* aviso; QString resultado; };
    // Account 12 is defined directly. Account 5 is reached through the synthetic account 1, whose
    // definition covers the analytic accounts below it. With 12 against 3 both sides are filled,
    // so no dialog may appear.
    const Caso casos[] = {
        {"12", "", "Corrigir", "12", "<abort>"},
        {"12", "", "Gravar", "12", ""},
        {"", "5", "Corrigir", "5", "<abort>"},
        {"12", "3", nullptr, nullptr, ""},   // both sides: no warning
        {"", "12", "Gravar", "12", ""},
    };
    TVornDMLctoCtb* dm = Tela();
    for (const Caso& c : casos) {
        if (c.resposta)
            Dialogos().Responder(QString::fromLatin1(c.resposta));
        const size_t antes = Dialogos().Transcricao().size();
        EXPECT_EQ(Recusa([&] { Lancar(dm, {{"CONTACTBDEB", c.deb}, {"CONTACTBCRED", c.cred}, {"COMPLHIST", c.deb}}); }),
                  c.resultado) << c.deb << "/" << c.cred;
        // An ASSERT, because the transcript is read from its end below and must hold the dialog of
        // this case.
        ASSERT_EQ(Dialogos().Transcricao().size() - antes, c.aviso ? 1u : 0u) << c.deb << "/" << c.cred;
        if (c.aviso)
            EXPECT_EQ(Dialogos().Transcricao().back().texto, Format(Woconsts::VornSAvisoContaPartidaDobrada(), {c.aviso}));
    }
    // a headless poster is never asked
    EXPECT_EQ(Recusa([&] { Lancar(Importador(), {{"CONTACTBCRED", ""}, {"CONTACTBDEB", "12"}}); }), "");
}

// An import may put rows of different days into one transaction. When such a row is edited on the
// screen, the user has to confirm before it is saved.
TEST_F(LctoCtb, EditarLinhaDeTransacaoComOutrasDatasPergunta)
{
    Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {D(2025, 1, 1)});
    SetExternalVar("gCodigoEmpresaAtiva", "1");
    SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/01/2026");
    TVornDMLctoCtb* carga = Importador();
    // The provisional number 50 ties the rows of 15/01 and 16/01/2026 to the same real number; the
    // ASSERT below makes sure that they share it.
    Lancar(carga, {{"CONTACTBCRED", ""}, {"TRANSCTB", "50"}});
    const qint64 chave = carga->Campo("CHAVELCTOCTB")->AsLargeInt();
    const qint64 t = carga->Campo("TRANSCTB")->AsLargeInt();
    Lancar(carga, {{"CONTACTBDEB", ""}, {"TRANSCTB", "50"}, {"DATALCTOCTB", "16/01/2026"}});
    ASSERT_EQ(carga->Campo("TRANSCTB")->AsLargeInt(), t);
    const QString pergunta = "Atenção, está transação possui lançamentos com datas diferentes, favor verificar!\n"
                             "Deseja confirmar as alterações?";
    for (const char* resposta : {"Não", "Sim"}) {
        TVornDMLctoCtb* dm = Tela(false);
        dm->SetModoFetch(0);
        dm->Abrir();
        TnClientDataSet* ds = dm->nClientDataSet.get();
        ASSERT_TRUE(ds->Locate("CODIGOEMPRESA;CHAVELCTOCTB", QVariantList{1, chave}));
        ds->Edit();
        // The date is left alone: the question comes from the other row of the transaction, not
        // from this change.
        dm->Campo("COMPLHIST")->SetText("REVISTO");
        Dialogos().Responder(QString::fromUtf8(resposta));
        const QString msg = Recusa([&] { ds->Post(); });
        EXPECT_EQ(Dialogos().Transcricao().back().texto, pergunta);
        EXPECT_EQ(msg, QLatin1String(resposta) == QLatin1String("Sim") ? "" : "<abort>") << resposta;
        // "Não" aborts the post and leaves the row in edit state, so it is cancelled before the
        // next register is opened.
        if (ds->State() == dsEdit)
            ds->Cancel();
    }
}

// An import register keeps the chart and histories it read; reconfigured, it reads them again.
TEST_F(LctoCtb, ImportacaoReconfiguradaLePlanoEHistoricoDeNovo)
{
    // mudanca alters the master data behind the register's back, and volta restores it.
    struct Caso { const char* nome; const char* mudanca; const char* volta; Pares pares; QString mensagem; };
    const Caso casos[] = {
        {"conta vira sintetica", "update PLANOESPEC set TIPOCONTA = 1 where CODIGOEMPRESA = 1 and CONTACTB = 4",
         "update PLANOESPEC set TIPOCONTA = 2 where CODIGOEMPRESA = 1 and CONTACTB = 4", {{"CONTACTBCRED", "4"}},
         Woconsts::VornSTipoContaInvalidaCred()},
        {"historico inativado", "update HISTORICOCTB set STATUS = 1 where CODIGOHISTCTB = 1",
         "update HISTORICOCTB set STATUS = 0 where CODIGOHISTCTB = 1", {{"CODIGOHISTCTB", "1"}},
         "1 não existe ou está inativo, verifique."},
    };
    for (const Caso& c : casos) {
        TVornDMLctoCtb* dm = Importador();
        // This first post must succeed, as it makes the register read the account and the history
        // that are changed next.
        Lancar(dm, c.pares);
        Exec(c.mudanca);
        // Discards what the register has kept; the refusal expected next depends on this step.
        dm->LimparChaveConfig();
        EXPECT_EQ(Recusa([&] { Lancar(dm, c.pares, false); }), c.mensagem) << c.nome;
        // a new register sees it from its start
        EXPECT_EQ(Recusa([&] { Lancar(Importador(), c.pares, false); }), c.mensagem) << c.nome;
        // Needed by the next case: its row also credits account 4 by default, and with that
        // account still synthetic it would be refused for the wrong reason.
        Exec(c.volta);
    }
}

// A company that tracks entry differences marks the register for them; without the difference
// module (it comes with the screen's balance panel) the post goes on as for any company.
TEST_F(LctoCtb, DiferencasDaEmpresaSemOModuloDeDiferencas)
{
    // Runs the same post with the company's option off and on; only ControlarDiferenca may differ.
    for (const char* flag : {"0", "1"}) {
        Exec("update CFGEMPRESACTB set UTILDIFERENCALCTOCTB = ? where CODIGOEMPRESA = 1", {flag});
        TVornDMLctoCtb* dm = Tela();
        dm->LimparChaveConfig();   // the company's options are cached across registers
        // Flag "0" posts on 15/01 and flag "1" on 16/01, so the second row is not identical to the
        // first and the screen has no reason to ask about a repeated entry.
        Lancar(dm, {{"DATALCTOCTB", QStringLiteral("%1/01/2026").arg(flag[0] == '0' ? 15 : 16)}});
        EXPECT_EQ(dm->ControlarDiferenca(), flag[0] == '1') << flag;
        // No pending change is left, so the row was applied in both rounds.
        EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0) << flag;
    }
}
