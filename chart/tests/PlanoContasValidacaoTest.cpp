// Company chart register on saving and deleting: the customer, supplier and standard interval
// checks (interactive and headless), statement lines, fixed-asset links, type changes with
// entries, deletion guards, deactivated standard accounts and the previous-classification row.
#include "BancoPlano.h"

#include "chart/VornDMPlanoEspec_U.h"
#include "chart/WoconstsPlano_U.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Wosfuncoes_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "posting/VornDPGerarSaldoCtbIndividual_U.h"

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
// Fixture for the chart register tests. A test writes its rows with SQL, opens a register with
// Plano, brings a record into insert or edit state with NovaConta or Editar, finishes it with
// Gravar and reads the outcome back from the tables with Valor. Answers to dialogs are queued in
// m_dialogos before the step that asks.
class PlanoValidacao : public BancoPlano
{
protected:
    // The interactive flag belongs to the session and not to the register, so it outlives the test
    // that set it. Without this reset, a later test could run with questions enabled and no answer
    // queued.
    void TearDown() override
    {
        Nutilsessao::SetConexaoInterativa(false);
        BancoPlano::TearDown();
    }
    // Sets the screen mode in two places, the register itself and the session. Each call
    // overwrites the session flag, so with several registers open the last call decides it for all
    // of them.
    std::unique_ptr<TVornDMPlanoEspec> Plano(bool interativo = false)
    {
        auto p = Abrir<TVornDMPlanoEspec>("TVornDMPlanoEspec");
        p->SetModoTela(interativo);
        Nutilsessao::SetConexaoInterativa(interativo);
        return p;
    }
    // Gives the first column of the first row. With no row the result is an invalid QVariant,
    // which toInt turns into 0 and toString into an empty text, so a missing row does not raise an
    // error here.
    QVariant Valor(const QString& sql, const QVariantMap& params = {})
    {
        auto c = Con().ExecuteQuery(sql, params);
        return c->Next() ? c->Value(0) : QVariant();
    }
    // Leaves the data set in insert state with nothing posted, so the caller can still fill other
    // fields before Gravar. The classification goes in through SetText and may come with dots, as
    // "1.01.001", or without, as "301".
    void NovaConta(TVornDMPlanoEspec& p, qint64 conta, int tipo, const QString& classif)
    {
        TnClientDataSet* ds = p.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("CONTACTB")->SetValue(conta);
        ds->FieldByName("TIPOCONTA")->SetValue(tipo);
        ds->FieldByName("CLASSIFCONTA")->SetText(classif);
        ds->FieldByName("DESCRCONTA")->SetValue("CONTA NOVA");
        ds->FieldByName("NATURSALDO")->SetValue(1);
    }
    // Posts and applies; the error text ("" when saved) and, on an abort, the field pointed to.
    QString Gravar(TVornDMPlanoEspec& p, QString* campo = nullptr)
    {
        // A refusal can come from Post or from ApplyUpdates. The second step runs only when Post
        // raised no text and really left the data set in browse state, so a half-finished record
        // is never applied.
        QString erro = Erro([&] { p.nClientDataSet->Post(); }, campo);
        if (erro.isEmpty() && p.nClientDataSet->State() == dsBrowse)
            erro = Erro([&] { p.ApplyUpdates(0); }, campo);
        // When the error named no field, the one the register focused is used instead. This also
        // happens after a successful save, so callers should look at campo only when they expect a
        // refusal.
        if (campo && campo->isEmpty())
            *campo = p.CampoFoco();
        // Post can be given up without any message, leaving the record in insert or edit state.
        // The made-up text keeps that case from looking like a save.
        if (erro.isEmpty() && p.nClientDataSet->State() != dsBrowse)
            erro = "abortado";
        return erro;
    }
    // Leaves the record in edit state for Gravar. A failed ASSERT_TRUE returns from this helper
    // only, so the calling test goes on with the data set unedited.
    void Editar(TVornDMPlanoEspec& p, qint64 conta, const char* campo, const QVariant& valor)
    {
        ASSERT_TRUE(p.nClientDataSet->Locate("CONTACTB", conta));
        p.nClientDataSet->Edit();
        p.nClientDataSet->FieldByName(campo)->SetValue(valor);
    }
    void Padrao(int dreEmpresa, int drePadrao)
    {
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (5, 'P', 1000, 1999)");
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGODRE) "
             "values (5, 1000, 1, '3', 'RESULTADO', ?)", {drePadrao});
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, CODIGODRE) "
             "values (5, 1500, 2, '3.01', 'VENDAS', ?)", {drePadrao});
        // The 5 is the CODIGOPADRAO of the rows above, which ties the company to that standard
        // plan.
        ConfigEmpresa(5);
        ConfigPlano("CODIGODRE", {dreEmpresa});
        Exec("insert into DRE (CODIGODRE, CONTADRE, CLASSIFCONTADRE, DESCRCONTADRE, TIPOCLASSIFDRE, TIPOCONTADRE) "
             "values (?, 900, '1', 'RECEITA', 2, 1)", {dreEmpresa});
        // Same numbers, types and classifications as the standard rows, so both accounts start in
        // agreement with the standard plan. Any other number from 1000 to 1999 is inside the
        // interval but unknown to the plan.
        Conta(1000, 1, "3");
        Conta(1500, 2, "3.01");
    }
};
} // namespace

// Checks which questions a number in the customer or supplier interval raises, in what order, and
// which field gets the focus when the user chooses to correct.
TEST_F(PlanoValidacao, IntervalosDeClientesEFornecedores)
{
    Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, "
         "INTCONTAFORFIM) values (4, 'G', 50000, 59999, 60000, 69999)");
    ConfigPlano("CLASSIFCLIENTE,CLASSIFFORNEC", {"1.01.001", "2.01.001"});
    // Links the company's chart settings to the group whose intervals were inserted above. It is
    // an update, so the settings row must already be there.
    Exec("update CFGPLANOESPEC set CODIGOGRUPESSOA = 4");
    // The titles above the classifications used below. Without "1.01", account 50002 with
    // "1.01.001" would be refused by the hierarchy and not by the rule under test.
    Conta(1, 1, "1");
    Conta(11, 1, "1.01");
    Conta(2, 1, "2");
    struct Caso
    {
        const char* nome;
        bool interativo;
        qint64 conta;
        int tipo;
        const char* classif;
        QStringList respostas;
        int perguntas;        // questions shown
        const char* foco;     // "" saved
    };
    // The questions come in a fixed order: type, classification, interval, and those that already
    // fit are skipped. Account 50006 is synthetic with "1.05", so all three are asked; 50002 is
    // analytic with the customer classification, so only the interval is. For 60001 the type fits
    // but "1.01.001" is not the supplier's "2.01.001", so "Gravar" passes the classification and
    // "Corrigir" stops at the interval, on CONTACTB.
    const Caso casos[] = {
        {"sem tela grava sem perguntar", false, 50001, 1, "1.02", {}, 0, ""},
        {"cliente analitico com a classificacao: so o intervalo", true, 50002, 2, "1.01.001", {"Gravar"}, 1, ""},
        {"cliente: corrigir o intervalo", true, 50003, 2, "1.01.001", {"Corrigir"}, 1, "CONTACTB"},
        {"cliente sintetico: corrigir o tipo", true, 50004, 1, "1.03", {"Corrigir"}, 1, "TIPOCONTA"},
        {"cliente sintetico: corrigir a classificacao", true, 50005, 1, "1.04", {"Gravar", "Corrigir"}, 2, "CLASSIFCONTA"},
        {"cliente sintetico: gravar tudo", true, 50006, 1, "1.05", {"Gravar", "Gravar", "Gravar"}, 3, ""},
        {"fornecedor: outra classificacao", true, 60001, 2, "1.01.001", {"Gravar", "Corrigir"}, 2, "CONTACTB"},
        {"fora dos intervalos", true, 70001, 1, "1.06", {}, 0, ""},
    };
    for (const Caso& c : casos) {
        auto p = Plano(c.interativo);
        for (const QString& r : c.respostas)
            m_dialogos->Responder(r);
        // The transcript grows through the whole test, so the questions of one case are the
        // difference from its size before the save.
        const size_t antes = m_dialogos->Transcricao().size();
        NovaConta(*p, c.conta, c.tipo, c.classif);
        QString campo;
        const QString erro = Gravar(*p, &campo);
        EXPECT_EQ(int(m_dialogos->Transcricao().size() - antes), c.perguntas) << c.nome;
        if (*c.foco) {
            EXPECT_FALSE(erro.isEmpty()) << c.nome;
            EXPECT_EQ(campo, QString(c.foco)) << c.nome;
            // A refused record is still in insert state and is dropped before the register is
            // destroyed.
            p->nClientDataSet->Cancel();
        } else {
            EXPECT_EQ(erro, QString()) << c.nome;
        }
    }
    // Entry 0 comes from account 50002, because the headless case before it asks nothing.
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSContaEspecCliContaIntervaloCli());
    // Counts the four saved cases in the table itself, so a save that only looked successful in
    // the data set would show up here.
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CONTACTB in (50001, 50002, 50006, 70001)").toInt(), 4);
}

// Covers numbers inside the standard interval that the standard plan lacks, and edits of an
// account that the plan does own.
TEST_F(PlanoValidacao, IntervaloDoPlanoPadrao)
{
    // Company statement 7 differs from standard statement 3, which is what lets the last case
    // below set its own line.
    Padrao(7, 3);
    struct Caso
    {
        const char* nome;
        bool interativo, importacao;
        qint64 conta;         // new account, or an edit of 1500
        const char* campo;    // edited field of 1500
        QVariant valor;
        QStringList respostas;
        const char* campoErro;   // "" saved
    };
    // Accounts 1600 to 1603 lie within 1000 to 1999 but are not in the standard plan, so they are
    // refused unless an import is running, as for 1602. Account 2500 is outside and free. For
    // 1500, which the plan owns, the description is locked while CONTADRE is open, because
    // statement 7 is not the plan's 3.
    const Caso casos[] = {
        {"nova fora do plano padrao, sem tela", false, false, 1600, nullptr, {}, {}, "CONTACTB"},
        {"nova fora do plano padrao, com tela", true, false, 1601, nullptr, {}, {"Plano Específico"}, "CONTACTB"},
        {"plano padrao pedido, cadastro ausente", true, false, 1603, nullptr, {}, {"Plano Padrão", "Ok"}, "CONTACTB"},
        {"nova na importacao", false, true, 1602, nullptr, {}, {}, ""},
        {"nova fora do intervalo", false, false, 2500, nullptr, {}, {}, ""},
        {"descricao de conta padrao", false, false, 1500, "DESCRCONTA", "OUTRA", {}, "CONTACTB"},
        {"linha da DRE propria da empresa", false, false, 1500, "CONTADRE", 900, {}, ""},
    };
    for (const Caso& c : casos) {
        auto p = Plano(c.interativo);
        p->SetImportacao(c.importacao);
        for (const QString& r : c.respostas)
            m_dialogos->Responder(r);
        // A null campo means a new account; otherwise the case edits that field of the existing
        // account.
        if (c.campo)
            Editar(*p, c.conta, c.campo, c.valor);
        else
            NovaConta(*p, c.conta, 2, "3.01");
        QString campo;
        const QString erro = Gravar(*p, &campo);
        if (*c.campoErro) {
            EXPECT_FALSE(erro.isEmpty()) << c.nome;
            EXPECT_EQ(campo, QString(c.campoErro)) << c.nome;
        } else {
            EXPECT_EQ(erro, QString()) << c.nome;
        }
    }
    // One dialog comes from 1601 and two from 1603, which first asks for the plan and then reports
    // that the standard register is absent. The headless cases add none.
    ASSERT_EQ(m_dialogos->Transcricao().size(), 3u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Format(Woconsts::VornSContaForaIntervaloEspec(), {QString("1601")}));
    EXPECT_EQ(Valor("select CONTADRE from PLANOESPEC where CONTACTB = 1500").toLongLong(), 900);

    // the same statement plan as the standard one: its lines come from the standard plan
    Exec("update PLANOPADRAO set CODIGODRE = 7");
    // Both statement codes are now 7. Clearing the 900 saved by the last case is refused, and the
    // focus goes to CONTADRE and not to CONTACTB as in the cases above.
    auto p = Plano();
    Editar(*p, 1500, "CONTADRE", QVariant());
    QString campo;
    EXPECT_EQ(Gravar(*p, &campo), Woconsts::VornSContaPadraoForaIntervaloEspec());
    EXPECT_EQ(campo, QString("CONTADRE"));
}

TEST_F(PlanoValidacao, LinhaDaDemonstracaoENormal)
{
    ConfigPlano("CODIGODRE", {7});
    Exec("insert into DRE (CODIGODRE, CONTADRE, TIPOCONTADRE) values (7, 900, 1)");
    Exec("insert into DRE (CODIGODRE, CONTADRE, TIPOCONTADRE) values (7, 901, 2)");
    Conta(3, 1, "3");
    auto p = Plano();
    // The refused lines come first, so the final save also shows that the same register works
    // again after Cancel. The account numbers are 31, 32 and 30, and all can use "301" because the
    // first two are never stored.
    for (const auto& [linha, ok] : std::vector<std::pair<int, bool>>{{901, false}, {902, false}, {900, true}}) {
        NovaConta(*p, 30 + linha % 10, 2, "301");
        p->nClientDataSet->FieldByName("CONTADRE")->SetValue(linha);
        QString campo;
        const QString erro = Gravar(*p, &campo);
        if (ok) {
            EXPECT_EQ(erro, QString()) << linha;
        } else {
            EXPECT_EQ(campo, QString("CONTADRE")) << linha;
            EXPECT_EQ(erro, Format(Woconsts::VornSValidarContaDemonstContabNormal(),
                                   {TnUtilDemonstContabil::Nome(TTipoDemonstracao::DRE)}));
            p->nClientDataSet->Cancel();
        }
    }
}

// An account marked as fixed asset with an asset object linked to it asks before a change is
// saved. "Não" stops the save, "Sim" lets it through, and without a screen it is saved with no
// question.
TEST_F(PlanoValidacao, ImobilizadoComBensAvisaComTela)
{
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 2, "1.01");
    Exec("update PLANOESPEC set CONTAIMOB = '1' where CONTACTB = 11");
    Exec("insert into PATRIMONIOOBJCTB (CODIGOEMPRESA, CODIGOPATRIMONIOOBJCTB, CONTACTB) values (1, 1, 11)");
    struct Caso { bool interativo; const char* resposta; bool grava; int perguntas; };
    const Caso casos[] = {{true, "Não", false, 1}, {true, "Sim", true, 1}, {false, nullptr, true, 0}};
    // Raised before each edit, giving 3, 4 and 5, so every case changes the stored value. With one
    // fixed value the third case would write what the second had already saved.
    int tipo = 2;
    for (const Caso& c : casos) {
        auto p = Plano(c.interativo);
        if (c.resposta)
            m_dialogos->Responder(c.resposta);
        const size_t antes = m_dialogos->Transcricao().size();
        Editar(*p, 11, "TIPOENCARGO", ++tipo);
        p->nClientDataSet->FieldByName("TAXAENCARGO")->SetText("10");
        EXPECT_EQ(Gravar(*p).isEmpty(), c.grava) << c.resposta;
        EXPECT_EQ(int(m_dialogos->Transcricao().size() - antes), c.perguntas);
        if (!c.grava)
            p->nClientDataSet->Cancel();
    }
}

// Each account has a different tie: 11 an entry, 12 an opening balance, 13 a bank statement
// relation, 14 nothing. The first two block both the type change and the deletion, the third only
// the deletion.
TEST_F(PlanoValidacao, TipoEExclusaoComLancamentos)
{
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 2, "1.01");
    Conta(12, 2, "1.02");
    Conta(13, 2, "1.03");
    Conta(14, 2, "1.04");
    // The debit goes to 99, an account none of the cases use, so this entry must not block any of
    // them.
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, VALORLCTOCTB, "
         "DATAHORALCTOCTB, ORIGEMDADO) values (1, 1, 1, ?, 99, 10, ?, 2)",
         {QDate(2026, 1, 5), QDateTime(QDate(2026, 1, 5), QTime(10, 0))});
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBCRED, VALORLCTOCTB, "
         "DATAHORALCTOCTB, ORIGEMDADO) values (1, 2, 1, ?, 11, 10, ?, 2)",
         {QDate(2026, 1, 5), QDateTime(QDate(2026, 1, 5), QTime(10, 0))});
    Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, "
         "DATAHORAIMPLSALDOCTB) values (1, 1, 12, ?, 1, 5, ?)",
         {QDate(2026, 1, 1), QDateTime(QDate(2026, 1, 1), QTime(9, 0))});
    Exec("insert into RELACAOEXTRATOLCTO (CODIGOEMPRESA, SEQRELACAOEXTRATO, CONTACTBCPART) values (1, 1, 13)");
    const QString tipoComLcto = "Não é possível modificar o Tipo da conta contábil com lançamentos!";
    const QString excluirComLcto = "Não é possível excluir a conta contábil com lançamentos!";
    const QString extrato = "Não é possível excluir plano de contas específico, há lançamentos no Relacionamento Extrato!";
    struct Caso { qint64 conta; QString paraSintetica, exclusao; };
    const Caso casos[] = {
        {11, tipoComLcto, excluirComLcto},    // an entry on the credit side
        {12, tipoComLcto, excluirComLcto},    // an opening balance
        {13, "", extrato},
        {14, "", ""},
    };
    // One register serves both loops, so 13 and 14 are already synthetic when their deletion is
    // tried, while 11 and 12 had their change cancelled.
    auto p = Plano();
    for (const Caso& c : casos) {
        Editar(*p, c.conta, "TIPOCONTA", 1);
        QString campo;
        EXPECT_EQ(Gravar(*p, &campo), c.paraSintetica) << c.conta;
        if (!c.paraSintetica.isEmpty()) {
            EXPECT_EQ(campo, QString("CONTACTB"));
            p->nClientDataSet->Cancel();
        }
    }
    for (const Caso& c : casos) {
        ASSERT_TRUE(p->nClientDataSet->Locate("CONTACTB", c.conta));
        QString campo;
        // The guard answers at Delete, before anything reaches the database. An accepted deletion
        // stays pending until ApplyUpdates below.
        EXPECT_EQ(Erro([&] { p->nClientDataSet->Delete(); }, &campo), c.exclusao) << c.conta;
        if (!c.exclusao.isEmpty())
            EXPECT_EQ(campo, QString("CONTACTB"));
    }
    ASSERT_EQ(Erro([&] { p->ApplyUpdates(0); }), QString());
    // Only 14 is gone; 11, 12 and 13 remain.
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CONTACTB in (11, 12, 13, 14)").toInt(), 3);
    // a synthetic account turned analytic is not this rule's concern
    Editar(*p, 11, "TIPOCONTA", 2);
    EXPECT_EQ(Gravar(*p), QString());
}

// Deleting an account inside the standard interval leaves a record in CONTAEXCLUIDA, and deleting
// one outside it does not. With the interval 1000 to 1999, account 1998 is recorded and 2500 is
// not.
TEST_F(PlanoValidacao, ContaExcluidaSoNoIntervaloPadrao)
{
    Padrao(7, 3);
    Conta(1998, 2, "3.02");
    Conta(2500, 2, "3.03");
    auto p = Plano();
    // Both deletions are pending together and go out in a single ApplyUpdates, so the rule has to
    // be decided account by account.
    for (qint64 conta : {1998, 2500}) {
        ASSERT_TRUE(p->nClientDataSet->Locate("CONTACTB", conta));
        p->nClientDataSet->Delete();
    }
    ASSERT_EQ(Erro([&] { p->ApplyUpdates(0); }), QString());
    EXPECT_EQ(Valor("select count(*) from CONTAEXCLUIDA").toInt(), 1);
    EXPECT_EQ(Valor("select CONTACTB from CONTAEXCLUIDA where CODIGOEMPRESA = 1 and CODIGOPADRAO = 5").toLongLong(), 1998);

    // a failed record fails the deletion: the account stays
    Exec("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values (1, 5, 1500)");
    // The record for 1500 was inserted by hand just above, so the register's own attempt to write
    // it fails during ApplyUpdates.
    ASSERT_TRUE(p->nClientDataSet->Locate("CONTACTB", 1500));
    p->nClientDataSet->Delete();
    const QString erro = Erro([&] { p->ApplyUpdates(0); });
    // Only the start is compared, since further error text may follow the fixed message.
    EXPECT_TRUE(erro.startsWith(Woconsts::VornSContaNaoPodeApagarPlanoEspec())) << erro.toStdString();
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CONTACTB = 1500").toInt(), 1);
}

// Changing the classification stores the account as it was just before, in a history row numbered
// per change. Refused changes and changes to other fields store nothing.
TEST_F(PlanoValidacao, ClassificacaoAnteriorSoComAMudanca)
{
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 1, "1.01");
    Conta(111, 2, "1.01.001");
    const QString longa = "DESCRICAO COM MAIS DE VINTE LETRAS";
    Exec("update PLANOESPEC set DESCRCONTA = ? where CONTACTB = 111", {longa});
    auto p = Plano();
    // Runs the query anew at each call, so every check sees the table as it is at that moment.
    auto linhas = [&] { return Valor("select count(*) from PLANOESPECPLANOANTERIOR").toInt(); };

    // refused by the hierarchy (no title "2.05"): nothing written
    Editar(*p, 111, "CLASSIFCONTA", "2.05.001");
    EXPECT_FALSE(Gravar(*p).isEmpty());
    p->nClientDataSet->Cancel();
    EXPECT_EQ(linhas(), 0);

    Editar(*p, 111, "CLASSIFCONTA", "1.01.002");
    ASSERT_EQ(Gravar(*p), QString());
    EXPECT_EQ(linhas(), 1);
    // The row holds the old side of the change: the account went from "1.01.001" to "1.01.002" and
    // the first one is kept. The old account number is compared as text.
    auto c = Con().ExecuteQuery("select CODIGOESTAB, SEQUENCIA, CLASSIFCONTAANTERIOR, CONTACTBANTERIOR, "
                                "DESCRCONTAANTERIOR, NATURSALDO from PLANOESPECPLANOANTERIOR where CONTACTB = 111");
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toInt(), 1);
    EXPECT_EQ(c->Value(1).toInt(), 1);
    EXPECT_EQ(c->Value(2).toString(), QString("1.01.001"));
    EXPECT_EQ(c->Value(3).toString(), QString("111"));
    EXPECT_EQ(c->Value(4).toString(), longa);     // kept whole
    EXPECT_EQ(c->Value(5).toInt(), 1);

    // only the description: no row
    Editar(*p, 111, "DESCRCONTA", "SO A DESCRICAO");
    ASSERT_EQ(Gravar(*p), QString());
    EXPECT_EQ(linhas(), 1);

    // a second change numbers the next sequence
    Editar(*p, 111, "CLASSIFCONTA", "1.01.003");
    ASSERT_EQ(Gravar(*p), QString());
    EXPECT_EQ(Valor("select max(SEQUENCIA) from PLANOESPECPLANOANTERIOR where CONTACTB = 111").toInt(), 2);
    // The second row takes the description saved in the step between, not the long one of the
    // first row, so each row describes the state right before its own change.
    EXPECT_EQ(Valor("select DESCRCONTAANTERIOR from PLANOESPECPLANOANTERIOR where SEQUENCIA = 2").toString(),
              QString("SO A DESCRICAO"));
}

// History row and account change stand or fall together: if the history fails, the account keeps
// "1.01.001" in the table.
TEST_F(PlanoValidacao, ClassificacaoAnteriorEMudancaNumaSoGravacao)
{
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 1, "1.01");
    Conta(111, 2, "1.01.001");
    // the history cannot be written: the change is not applied either
    Exec("drop table PLANOESPECPLANOANTERIOR");
    auto p = Plano();
    Editar(*p, 111, "CLASSIFCONTA", "1.01.002");
    const QString erro = Gravar(*p);
    EXPECT_TRUE(erro.startsWith("Ocorreu um erro ao realizar a gravação do histórico de alteração: ")) << erro.toStdString();
    EXPECT_EQ(Valor("select CLASSIFCONTA from PLANOESPEC where CONTACTB = 111").toString(), QString("1.01.001"));
}

namespace {
// A detail register standing in for one the chart's form shows on a page.
class DetalheTeste : public TnDMClientDataSet
{
public:
    // Describes a table keyed by company and account, the pair that ties a detail row to its
    // account in the chart.
    DetalheTeste()
    {
        Descricao.tabela = "PLANOESPECDESCR";
        Descricao.chave = "CODIGOEMPRESA;CONTACTB";
        Descricao.campos = {TnCampoCadastro("CODIGOEMPRESA", ftSmallint), TnCampoCadastro("CONTACTB", ftLargeint),
                            TnCampoCadastro("DESCRCOMPLCONTA", ftString, 4000)};
    }
};
} // namespace

// Checks the order of the detail pages and that "Atividades" is always created but shown only when
// the company has the IFRS option.
TEST_F(PlanoValidacao, PaginasDosDetalhesRegistrados)
{
    // the library registers the account's own detail registers; the activities stand in here
    const QString atividades = "TVornDMAtivDiferencPLEspecRateio";
    Nutilform::nRegisterClass<DetalheTeste>(atividades);
    struct Caso { bool ifrs; QStringList visiveis; };
    const Caso casos[] = {
        {false, {"Orientações (&5)", "Idiomas (7)", "Subcontas Correlatas (&10)"}},
        {true, {"Orientações (&5)", "Atividades (&6)", "Idiomas (7)", "Subcontas Correlatas (&10)"}},
    };
    SetEmpresaAtiva(1);
    for (const Caso& c : casos) {
        if (c.ifrs)
            Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO, DATAINIATIVIDADE) values (1, ?, ?)",
                 {QDate(2025, 1, 1), QDate(2025, 1, 1)});
        // The option is looked up through a shared control that can still hold the answer of the
        // previous pass. Clearing it after the insert makes the new row count.
        ControleOpcaoIFRS().LimparChave();
        auto p = Plano();
        Nutilform::TnForm* form = p->CriarForm();
        QStringList paginas, visiveis, detalhes;
        for (auto* t : form->ControlesDe<Nutilform::TnTabSheet>()) {
            paginas << t->Caption();
            if (t->Visible())
                visiveis << t->Caption();
        }
        for (auto* d : form->ControlesDe<Nutilform::TnDetalhe>())
            detalhes << d->Classe;
        // pages of the other registers' fields come first; the detail pages follow in order, the
        // calculated accounts on the main page
        EXPECT_EQ(paginas.mid(paginas.size() - 4),
                  QStringList({"Orientações (&5)", "Atividades (&6)", "Idiomas (7)", "Subcontas Correlatas (&10)"}));
        // Other pages come earlier, so only the tail is compared, as long as the expected list:
        // three captions without the option, four with it.
        EXPECT_EQ(visiveis.mid(visiveis.size() - c.visiveis.size()), c.visiveis);
        EXPECT_EQ(detalhes, QStringList({"TVornDMCalcPlanoEspec", "TVornDMPlanoEspecDescr", atividades,
                                         "TVornDMPlanoEspecIdioma", "TVornDMPlanoEspecSubConta"}));
    }
    Nutilform::nUnRegisterClass(atividades);
    // The full list has eleven details, more than the five placed on the form above.
    EXPECT_EQ(TVornDMPlanoEspec::DetalhesPlano(true).size(), 11u);
}

// The deletion question uses the chart's own text, and the answer decides whether the account
// goes.
TEST_F(PlanoValidacao, ExclusaoPerguntaComOTextoDoPlano)
{
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 2, "1.01");
    // "Não" has to come first: it leaves account 11 in place for the "Sim" pass to delete.
    for (const char* resposta : {"Não", "Sim"}) {
        auto p = Plano(true);
        m_dialogos->Responder(resposta);
        ASSERT_TRUE(p->nClientDataSet->Locate("CONTACTB", 11));
        // The error text is ignored on purpose, because a refusal may end in an abort. If Delete
        // raises one, ApplyUpdates is skipped, and the row count below tells the outcome.
        Erro([&] { p->nClientDataSet->Delete(); p->ApplyUpdates(0); });
        EXPECT_EQ(m_dialogos->Transcricao().back().texto, Woconsts::VornSConfirmaDelContaPlanoEspec());
        EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CONTACTB = 11").toInt(), QString(resposta) == "Sim" ? 0 : 1)
            << resposta;
    }
}

// The status panel shows who registered the current account and when, but only with a screen;
// headless it stays empty.
TEST_F(PlanoValidacao, PainelDoUltimoCadastro)
{
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 2, "1.01");
    for (bool interativo : {false, true}) {
        auto p = Plano(interativo);
        Nutilform::TnForm* form = p->CriarForm();
        auto* barra = form->Find<Nutilform::TnBarraInformacao>("nStatusCadastro");
        ASSERT_NE(barra, nullptr);
        // The form already exists when the record is located, so the panel has to follow the move
        // to account 11.
        ASSERT_TRUE(p->nClientDataSet->Locate("CONTACTB", 11));
        const QString esperado = interativo ? FormatarNomeDataCadastro(0, QDateTime(QDate(2026, 1, 1), QTime(8, 0))) : "";
        EXPECT_EQ(barra->Texto(), esperado) << interativo;
    }
}

// The history row also stores the balance the account had, split into an amount without sign and a
// nature of 1 or -1.
TEST_F(PlanoValidacao, ClassificacaoAnteriorComOSaldoDaConta)
{
    // the posting library registers its balance engine when it loads; this use keeps it linked
    const bool registrado = Nutilform::ClasseRegistrada("TVornDPGerarSaldoCtbIndividual");
    if (!registrado)
        Nutilform::nRegisterClass<TVornDPGerarSaldoCtbIndividual>("TVornDPGerarSaldoCtbIndividual");
    // A missing registration fails the test without stopping it. The class was registered by hand
    // above, so the balance checks still run, and only that manual registration is undone at the
    // end.
    EXPECT_TRUE(registrado);
    ConfigEmpresa();
    ConfigPlano();
    Conta(1, 1, "1");
    Conta(11, 1, "1.01");
    Conta(111, 2, "1.01.001");
    Conta(2, 1, "2");
    Conta(21, 2, "2.01", -1);
    const QDateTime agora(QDate(2026, 1, 5), QTime(10, 0));
    int chave = 0;
    // Two opposite entries between the same accounts. Account 111 is debited 100 and credited 30,
    // leaving 70 with nature 1; account 21 gets the mirror image, 70 with nature -1.
    for (const auto& [deb, cred, valor] : std::vector<std::tuple<int, int, int>>{{111, 21, 100}, {21, 111, 30}})
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (1, ?, 1, ?, ?, ?, ?, ?, 2)",
             {++chave, QDate(2026, 1, 5), deb, cred, valor, agora});
    auto p = Plano();
    for (const auto& [conta, classif] : std::vector<std::pair<int, const char*>>{{111, "1.01.002"}, {21, "2.02"}}) {
        Editar(*p, conta, "CLASSIFCONTA", classif);
        ASSERT_EQ(Gravar(*p), QString()) << conta;
    }
    struct Caso { int conta; int natureza; const char* valor; };
    for (const Caso& c : {Caso{111, 1, "70.00"}, Caso{21, -1, "70.00"}}) {
        auto cur = Con().ExecuteQuery("select NATURSALDO, VALORSALDO, DATASALDO from PLANOESPECPLANOANTERIOR where "
                                      "CONTACTB = :c", {{"c", c.conta}});
        ASSERT_TRUE(cur->Next()) << c.conta;
        EXPECT_EQ(cur->Value(0).toInt(), c.natureza) << c.conta;
        // Compared as text with two decimals, so the check does not depend on the numeric type the
        // database returns.
        EXPECT_EQ(Decimal::FromVariant(cur->Value(1)).ToString(2), QString(c.valor)) << c.conta;
        const QDate hoje = QDate::currentDate();
        // The balance is dated on the last day of the current month, not on the day of the change
        // or of the entries: a change on 10 April gives 30 April.
        EXPECT_EQ(cur->Value(2).toDate(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    }
    if (!registrado)
        Nutilform::nUnRegisterClass("TVornDPGerarSaldoCtbIndividual");
}
