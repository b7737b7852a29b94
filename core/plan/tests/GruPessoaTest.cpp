// Client/supplier groups: the range checks in their order, the reserved accounts that a new
// range must still hold, the import defaults, the reservation of a new group (branches of one
// company share their numbers; a range too small is refused whole) and the register of the
// reserved accounts (typed rows, ranges, accounts in use).
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDMGruPessoaContaCtb_U.h"
#include "core/plan/VornDMGruPessoa_U.h"
#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NFraProgresso_U.h"

#include <QScopeGuard>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// Refusals are compared as text, so an accepted case expects the empty text that Erro gives back
// when its call throws nothing.
const char* const kOk = "";

class GruPessoa : public BancoPlanoPadrao
{
protected:
    // Opens a module of its own at each call, so a row left pending by one case cannot reach the
    // next. The caller owns it, and dataset pointers taken from it live no longer than it does.
    std::unique_ptr<TVornDMGruPessoa> Grupos() { return Abrir<TVornDMGruPessoa>("TVornDMGruPessoa"); }

    // Appends a group with these ranges and applies it; the refusal's text.
    QString Incluir(TVornDMGruPessoa& g, qint64 cliIni, qint64 cliFim, qint64 forIni, qint64 forFim,
                    QString* campo = nullptr)
    {
        TnClientDataSet* ds = g.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("DESCRGRUPESSOA")->SetValue("CLIENTES E FORNECEDORES");
        ds->FieldByName("INTCONTACLIINI")->SetValue(cliIni);
        ds->FieldByName("INTCONTACLIFIM")->SetValue(cliFim);
        ds->FieldByName("INTCONTAFORINI")->SetValue(forIni);
        ds->FieldByName("INTCONTAFORFIM")->SetValue(forFim);
        // Post and ApplyUpdates are tried one after the other because a group can be refused at
        // either. A refused Post cancels the row and returns before anything is applied; campo is
        // filled only from this step.
        const QString erro = Erro([&] { ds->Post(); }, campo);
        if (!erro.isEmpty()) {
            ds->Cancel();
            return erro;
        }
        // ApplyUpdates reports failure by its count, not by throwing. Rethrowing the provider's
        // last error lets Erro turn both kinds of refusal into the same plain text.
        return Erro([&] {
            if (g.ApplyUpdates(0) != 0)
                throw Exception(g.nDataSetProvider.LastError());
        });
    }
    // Persons 1 (natural person), 2 and 3 (branches of one company) and 4 (another company).
    void Pessoas()
    {
        // Persons 2 and 3 share the first eight digits, 11222333, which identify the company; the
        // next four, 0001 and 0002, tell the branches apart. Four persons therefore need only
        // three different numbers.
        Pessoa(1, 1, "12345678909");
        Pessoa(2, 2, "11222333000181");
        Pessoa(3, 2, "11222333000262");
        Pessoa(4, 2, "44555666000199");
    }
    QString Reservas()
    {
        // Rows come back joined by semicolons and fields by commas, so the order by is what makes
        // the expected strings stable.
        return Linhas("select CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from GRUPESSOACONTACTB "
                      "order by CODIGOGRUPESSOA, CODIGOPESSOA");
    }
};
} // namespace

TEST_F(GruPessoa, IntervalosNaOrdemDasVerificacoes)
{
    struct Caso { const char* nome; qint64 ci, cf, fi, ff; const char* campo; QString msg; };
    // Each refused row passes the checks before its own. With suppliers 50 to 100 and clients 100
    // to 200 the shared 100 already counts as overlap, so both bounds belong to the range. With
    // clients 550 to 560 inside 500 to 900, neither supplier end lies among the clients, and only
    // the check from the client side can catch it.
    const Caso casos[] = {
        {"intervalos separados", 100000, 499999, 500000, 899999, "", kOk},
        {"fornecedor comeca entre os clientes", 1, 10, 5, 20, "INTCONTAFORINI", Woconsts::VornSTestaIntEntContForCli()},
        {"fornecedor termina entre os clientes", 100, 200, 50, 100, "INTCONTAFORINI", Woconsts::VornSTestaIntEntContForCli()},
        {"clientes dentro dos fornecedores", 550, 560, 500, 900, "INTCONTACLIINI", Woconsts::VornSTestaIntEntContCliFor()},
        {"fornecedor invertido", 100, 200, 900, 500, "INTCONTAFORINI", Woconsts::VornSTestaIntervaloContaFornecedor()},
        // the supplier checks pass first
        {"cliente invertido", 300, 100, 500, 900, "INTCONTACLIINI", Woconsts::VornSTestaIntervaloContaCliente()},
    };
    for (const Caso& c : casos) {
        auto g = Grupos();
        QString campo;
        EXPECT_EQ(Incluir(*g, c.ci, c.cf, c.fi, c.ff, &campo), c.msg) << c.nome;
        EXPECT_EQ(campo, QString::fromLatin1(c.campo)) << c.nome;
    }
    // Only the first case leaves a row. It got code 1 although Incluir sets no code, and the five
    // refused groups left nothing behind.
    EXPECT_EQ(Linhas("select CODIGOGRUPESSOA, INTCONTACLIINI, INTCONTAFORFIM from GRUPESSOA"), "1,100000,899999");
}

TEST_F(GruPessoa, ReservaDoNovoGrupo)
{
    Pessoas();
    QStringList textos;
    // The observer notes each distinct progress text once, however often the same step is
    // reported.
    const int observador = ObservarProgressos([&](const TnFraProgresso& p) {
        if (!textos.contains(p.Total().texto))
            textos << p.Total().texto;
    });
    // The observer's lambda holds a reference to textos. The guard is declared after the list, so
    // it unregisters the observer before the list is destroyed, also when an ASSERT leaves the
    // test early.
    const auto fim = qScopeGuard([&] { DeixarDeObservarProgressos(observador); });
    auto g = Grupos();
    // Numbering begins one above the start of each range: person 1 takes 1001 and 5001, persons 2
    // and 3 both take 1002 and 5002, and person 4 takes 1003 and 5003.
    ASSERT_EQ(Incluir(*g, 1000, 1999, 5000, 5999), kOk);
    // the branches of one company share the next numbers
    EXPECT_EQ(Reservas(), "1,1,1001,5001;1,2,1002,5002;1,3,1002,5002;1,4,1003,5003");
    EXPECT_TRUE(textos.contains("Reservando intervalos de contas para Cliente/Fornecedor...")) << textos.join('|').toStdString();

    // changing the ranges later reserves nothing; narrowing past a reserved account is refused
    TnClientDataSet* ds = g->nClientDataSet.get();
    struct Caso { const char* nome; const char* campo; qint64 valor; const char* erroCampo; QString msg; };
    // The accounts held are 1001 to 1003 and 5001 to 5003, and the message quotes the lowest and
    // highest of them. Ending the clients at 1002 would drop 1003; starting the suppliers at 5002
    // would drop 5001. The client refusal points at the start field even though the end was
    // changed.
    const Caso casos[] = {
        {"clientes ate 1002", "INTCONTACLIFIM", 1002, "INTCONTACLIINI",
         Format(Woconsts::VornSCfgPlanoEspecValIntCliCodifEspec(), {"1001", "1003"})},
        {"fornecedores desde 5002", "INTCONTAFORINI", 5002, "INTCONTAFORINI",
         Format(Woconsts::VornSCfgPlanoEspecValIntForCodifEspec(), {"5001", "5003"})},
        {"clientes ampliados", "INTCONTACLIFIM", 2999, "", kOk},
    };
    for (const Caso& c : casos) {
        ds->Edit();
        ds->FieldByName(c.campo)->SetValue(c.valor);
        QString campo;
        EXPECT_EQ(Erro([&] { ds->Post(); }, &campo), c.msg) << c.nome;
        EXPECT_EQ(campo, QString::fromLatin1(c.erroCampo)) << c.nome;
        // A refused Post leaves the row in edit state, and it must be cancelled before the next
        // case edits it. The accepted case is already back in browse state.
        if (ds->State() == dsEdit)
            ds->Cancel();
    }
    // Only the widened client range is left to apply. The count stays at the four rows reserved
    // when the group was created.
    EXPECT_EQ(g->ApplyUpdates(0), 0);
    EXPECT_EQ(Valor("select count(*) from GRUPESSOACONTACTB").toInt(), 4);
}

TEST_F(GruPessoa, IntervaloQueNaoComportaAsPessoasRecusaOGrupo)
{
    Pessoas();
    struct Caso { const char* nome; qint64 ci, cf, fi, ff; QString msg; int grupos; };
    // From 100 to 102 only 101 and 102 can be given, one short of the three needed; ending at 103
    // fits exactly. The last field is the number of groups in the table after the case, so the
    // accepted case has to stay last.
    const Caso casos[] = {
        // three numbers are needed: start + 1 to start + 3
        {"clientes sem espaco", 100, 102, 500, 599,
         Format(Woconsts::VornSGruPessoaIntervaloEsgotado(), {"clientes", "100", "102"}), 0},
        {"fornecedores sem espaco", 100, 199, 500, 502,
         Format(Woconsts::VornSGruPessoaIntervaloEsgotado(), {"fornecedores", "500", "502"}), 0},
        {"exatamente o necessario", 100, 103, 500, 503, kOk, 1},
    };
    for (const Caso& c : casos) {
        auto g = Grupos();
        EXPECT_EQ(Incluir(*g, c.ci, c.cf, c.fi, c.ff), c.msg) << c.nome;
        // A count of zero shows that the group row itself is not kept when its reservation fails.
        EXPECT_EQ(Valor("select count(*) from GRUPESSOA").toInt(), c.grupos) << c.nome;
    }
    // The accepted group still gets code 1: the two refusals before it used up no code.
    EXPECT_EQ(Reservas(), "1,1,101,501;1,2,102,502;1,3,102,502;1,4,103,503");
}

TEST_F(GruPessoa, IntegracaoDOSNaoReservaEImportacaoTomaIntervalosPadrao)
{
    // The persons exist before either group is saved, so an empty reservation table is due to the
    // option or to the import, not to a lack of persons.
    Pessoas();
    Exec("update OPCAOSISTEMA set USAINTEGRACAODOSWIN = 1");
    auto g = Grupos();
    ASSERT_EQ(Incluir(*g, 1000, 1999, 5000, 5999), kOk);
    EXPECT_EQ(Valor("select count(*) from GRUPESSOACONTACTB").toInt(), 0);

    Exec("update OPCAOSISTEMA set USAINTEGRACAODOSWIN = 0");
    // The option is switched back off before the import module is opened. The zero count at the
    // end can then come only from import mode.
    auto imp = Grupos();
    imp->SetImportacao(true);
    TnClientDataSet* ds = imp->nClientDataSet.get();
    ds->Append();
    ds->FieldByName("CODIGOGRUPESSOA")->SetValue(7);
    ds->FieldByName("DESCRGRUPESSOA")->SetValue("IMPORTADO");
    // The client start is given as zero and the client end is not set at all; they are saved as
    // 100000 and 499999. The supplier range was typed in full and stays 700000 to 799999.
    ds->FieldByName("INTCONTACLIINI")->SetValue(0);
    ds->FieldByName("INTCONTAFORINI")->SetValue(700000);
    ds->FieldByName("INTCONTAFORFIM")->SetValue(799999);
    imp->ConfigurarAutoValor(imp.get());
    ds->Post();
    ASSERT_EQ(imp->ApplyUpdates(0), 0);
    EXPECT_EQ(Linhas("select INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, INTCONTAFORFIM from GRUPESSOA "
                     "where CODIGOGRUPESSOA = 7"),
              "100000,499999,700000,799999");
    EXPECT_EQ(Valor("select count(*) from GRUPESSOACONTACTB").toInt(), 0);   // an import reserves nothing
}

TEST_F(GruPessoa, ContasReservadasDigitadas)
{
    Grupo(1, 1000, 1999, 5000, 5999);
    Pessoa(1, 1, "12345678909");
    const QString automaticas = "Não é possível incluir registros neste cadastro! Pois os controles das contas "
                                "contábeis são automáticos.";
    const QString fora = "Esse novo valor está fora do intervalo definido na tabela GRUPESSOA !";
    struct Caso { const char* nome; int dos; const char* resposta; qint64 cli, forn; const char* campo; QString msg; };
    // A null answer means that no dialog reply is prepared. 2000 lies one past the client range
    // and 4999 one before the supplier range, while the accepted row uses the bounds themselves,
    // 1999 and 5000.
    const Caso casos[] = {
        {"controle automatico", 0, nullptr, 1001, 5001, "CODIGOGRUPESSOA", automaticas},
        {"integracao DOS corrigir", 1, "Corrigir", 1001, 5001, "", "Inclusão cancelada!"},
        {"cliente fora do intervalo", 1, "Continuar", 2000, 5001, "CONTACTBCLI", fora},
        {"fornecedor fora do intervalo", 1, "Continuar", 1001, 4999, "CONTACTBFOR", fora},
        {"integracao DOS continuar", 1, "Continuar", 1999, 5000, "", kOk},
    };
    for (const Caso& c : casos) {
        Exec("update OPCAOSISTEMA set USAINTEGRACAODOSWIN = ?", {c.dos});
        auto r = AbrirComTela<TVornDMGruPessoaContaCtb>("TVornDMGruPessoaContaCtb");
        r->Form()->SetInsercao(true);
        // The reply is queued before the row is touched, because the question comes up inside a
        // call of the module and nobody is there to answer it.
        if (c.resposta)
            m_dialogos->Responder(QString::fromUtf8(c.resposta));
        TnClientDataSet* ds = r->nClientDataSet.get();
        ds->Append();
        ds->FieldByName("CODIGOGRUPESSOA")->SetValue(1);
        ds->FieldByName("CODIGOPESSOA")->SetValue(1);
        ds->FieldByName("CONTACTBCLI")->SetValue(c.cli);
        ds->FieldByName("CONTACTBFOR")->SetValue(c.forn);
        QString campo;
        EXPECT_EQ(Erro([&] { ds->Post(); }, &campo), c.msg) << c.nome;
        EXPECT_EQ(campo, QString::fromLatin1(c.campo)) << c.nome;
        if (ds->State() == dsInsert)
            ds->Cancel();
        // After a refusal the cancelled row leaves nothing to write, so applying must still
        // succeed. Only the last case adds a row, which the final query confirms.
        EXPECT_EQ(r->ApplyUpdates(0), 0);
    }
    EXPECT_EQ(Linhas("select CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from GRUPESSOACONTACTB"), "1,1999,5000");
}

TEST_F(GruPessoa, ContaUtilizadaPedeConfirmacao)
{
    Grupo(1, 1000, 1999, 5000, 5999);
    // The reserved rows are written by SQL, so their numbers are fixed here and do not depend on
    // how a new group reserves them.
    Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values "
         "(1, 1, 1001, 5001)");
    Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values "
         "(1, 2, 1002, 5002)");
    Conta(2, 5001, 2, "2.01.001");   // the supplier account of person 1 in company 2's chart
    Conta(3, 1002, 2, "1.01.001");   // the client account of person 2 in company 3's chart
    auto r = AbrirComTela<TVornDMGruPessoaContaCtb>("TVornDMGruPessoaContaCtb");
    TnClientDataSet* ds = r->nClientDataSet.get();
    // renumbering an account in use: "Não" puts the row back, "Sim" saves it
    for (const char* resposta : {"Não", "Sim"}) {
        ASSERT_TRUE(ds->Locate("CODIGOPESSOA", 2));
        ds->Edit();
        ds->FieldByName("CONTACTBCLI")->SetValue(1009);
        m_dialogos->Responder(QString::fromUtf8(resposta));
        bool abortado = false;
        // Only EAbort counts as the user's refusal. Any other exception leaves the test and fails
        // it.
        try {
            ds->Post();
        } catch (const EAbort&) {
            abortado = true;
        }
        EXPECT_EQ(abortado, QString::fromUtf8(resposta) == "Não") << resposta;
        // After "Não" the row is already back in browse state with 1002, so the test needs no
        // Cancel of its own before applying.
        EXPECT_EQ(ds->State(), dsBrowse) << resposta;
        EXPECT_EQ(r->ApplyUpdates(0), 0);
        EXPECT_EQ(Valor("select CONTACTBCLI from GRUPESSOACONTACTB where CODIGOPESSOA = 2").toLongLong(),
                  abortado ? 1002 : 1009)
            << resposta;
    }
    // the first question is the account in use; the host's delete confirmation follows it
    struct Caso { const char* nome; int pessoa; QStringList respostas; bool abortado; int restantes; };
    // The first loop moved person 2 from 1002 to 1009, a number in neither chart, so that row is
    // now free and meets only the host's confirmation. Person 1 is still in use through 5001. A
    // "Não" to the first question aborts before the host asks, hence a single reply there. The
    // rows left go 2, 1, 0, so the order of the cases matters.
    const Caso casos[] = {
        {"em uso, nao", 1, {"Não"}, true, 2},
        {"livre, sem pergunta", 2, {"Sim"}, false, 1},
        {"em uso, sim", 1, {"Sim", "Sim"}, false, 0},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(ds->Locate("CODIGOPESSOA", c.pessoa)) << c.nome;
        for (const QString& resposta : c.respostas)
            m_dialogos->Responder(resposta);
        bool abortado = false;
        try {
            ds->Delete();
        } catch (const EAbort&) {
            abortado = true;
        }
        EXPECT_EQ(abortado, c.abortado) << c.nome;
        // No reply may be left over: a leftover would mean that an expected question was not
        // asked, and it would answer the next case's question instead.
        EXPECT_EQ(m_dialogos->RespostasPendentes(), 0) << c.nome;
        EXPECT_EQ(r->ApplyUpdates(0), 0);
        EXPECT_EQ(Valor("select count(*) from GRUPESSOACONTACTB").toInt(), c.restantes) << c.nome;
    }
}
