// Person accounts of a company plan: the classifications by person type (the refusals, form 0
// repeating, rows of the selected company only, the company lookup while its register is
// absent); the move of a misnumbered account to its person's reservation (the copy, every
// bound record, opening balances netted per kind, the question only with a form, the refusals,
// a failure at any statement that leaves everything as it was); descriptions from names; the
// removal of unused person accounts and the unification in date ranges (both variants).
#include "BancoContasPessoa.h"

#include "core/plan/VornDMCfgPlanoEspecPessoa_U.h"
#include "core/plan/VornDPLimparContaCtbPessoa_U.h"
#include "core/plan/VornDPManutencaoContaCtb_U.h"
#include "core/plan/VornRegistroContasPessoa_U.h"
#include "host/framework/NLookup_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

/* Fixture (company 1, person group 1: clients 100000-100999, suppliers 200000-200999)
     plan configuration: clients "1.1.01", suppliers "2.1.01", group 1; company uses the group
     persons 1 "JOÃO DA SILVA" (natural, reserved 100001/200001), 2 "ACME COMÉRCIO LTDA" (legal,
       reserved 100002/200002)
     plan: 1 "1" and 2 "2" synthetic; 100001 "1.1.01", 200050 "2.1.01" (person 2's supplier account
       under a wrong number), 900 "3.1", 800 "2.9" analytic
     entries: key 1 debit 200050 credit 900, key 2 debit 900 credit 200050 (100 each); archive,
       managerial row, budget and cost-centre link on 200050; opening balance 100 debit on 200050
*/
class ContasPessoa : public BancoContasPessoa
{
protected:
    // The base set-up runs first, then the rows the move has to carry. Conta takes the company,
    // the account, the type (1 synthetic, 2 analytic) and the classification, and the tests rely
    // on the description it writes, "CONTA 200050" for account 200050.
    void SetUp() override
    {
        BancoContasPessoa::SetUp();
        Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (1, 'JOÃO DA SILVA', '12345678909', 1)");
        Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (2, 'ACME COMÉRCIO LTDA', "
             "'11222333000181', 2)");
        Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 1, 100001, 200001)");
        Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 2, 100002, 200002)");
        Conta(1, 1, 1, "1");
        Conta(1, 2, 1, "2");
        Conta(1, 100001, 2, "1.1.01");
        Conta(1, 200050, 2, "2.1.01");
        Conta(1, 900, 2, "3.1");
        Conta(1, 800, 2, "2.9");
        Lancamento(1, 200050, 900);
        Lancamento(2, 900, 200050);
        // The archived entry has its own id 1 and key 9, apart from the live keys 1 and 2, and
        // names 200050 on the debit side.
        Exec("insert into LCTOCTBEXCLUIDO (IDLCTOCTBEXCL, CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, "
             "DATAHORALCTOCTB, ORIGEMDADO, CONTACTBDEB, CONTACTBCRED) values (1, 1, 9, 1, ?, 5, ?, 2, 200050, 900)",
             {QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (1, 1, 1, 7, 200050, ?, 100, 2)",
             {QDate(2026, 3, 10)});
        Exec("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM, VALORORCAM) "
             "values (1, 1, 1, 0, 200050, ?, 50)",
             {QDate(2026, 1, 1)});
        Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 200050)");
        Saldo(200050, "LN", 1, 100);
    }
    // The sides are variants, so a null could stand for a single-sided entry. Company, branch,
    // date and value are fixed, which leaves the key as the one thing that tells two entries
    // apart.
    void Lancamento(int chave, QVariant deb, QVariant cred)
    {
        const QDate dia(2026, 3, 10);
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (1, ?, 1, ?, ?, ?, 100, ?, 2)",
             {chave, dia, deb, cred, QDateTime(dia, QTime(9, 0))});
    }
    // The sign lives in natureza (1 debit, -1 credit) and valor stays positive. Branch, currency
    // and date are fixed, so two calls with the same tipo on different accounts give balances that
    // meet when one account is moved into the other.
    void Saldo(qint64 conta, const char* tipo, int natureza, int valor)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
             "VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, ?, ?, ?, ?, ?, 2, ?)",
             {QString::fromLatin1(tipo), conta, QDate(2025, 12, 31), natureza, valor, QDateTime(QDate(2026, 1, 2), QTime(8, 0))});
    }
    // The maintenance run headless (or with its form); the refusal, its parameter and the messages.
    QString Manter(const QString& conta, const QString& pessoa, const QString& alterar = QStringLiteral("1"),
                   QString* mensagens = nullptr, QString* parametro = nullptr, bool comTela = false, int empresa = 1)
    {
        // A new process object per call keeps parameters and messages of an earlier run out of
        // this one.
        std::unique_ptr<TVornDPManutencaoContaCtb> dp(Nutilform::CriarDMNovo<TVornDPManutencaoContaCtb>("TVornDPManutencaoContaCtb"));
        // The mode is chosen before the parameters are filled and the process runs. With the form
        // the process may ask before using an existing account, without it no question comes up.
        if (comTela)
            dp->SetModoTela(true);
        else
            dp->ConfigurarSemTela();
        // The first pair fixes the element type of the list, so the following ones can be bare
        // braces. All values go in as text, numbers too.
        for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", QString::number(empresa)}, {"pContaCtb", conta},
                                           {"pCodigoPessoa", pessoa}, {"pAlterarDescricao", alterar}})
            dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(valor);
        // A refusal comes back as text instead of leaving the helper as an exception, and an empty
        // string means the run was accepted. The parameter pointer may be null when a test does
        // not look at it.
        const QString erro = ErroParam([&] { dp->Executar(); }, parametro);
        // The messages are read after a failed run as well, because the rollback test checks the
        // last one. They belong to the process object, so they have to be copied before it is
        // destroyed on return.
        if (mensagens)
            *mensagens = dp->ListaMensagem().Texto();
        return erro;
    }
    // Everything the move touches, as text.
    QString Estado()
    {
        // Rows are joined with ";" and columns with ",". The plan, entry and balance queries are
        // ordered so that two snapshots can be compared as plain text; the four tables read
        // without an order hold one row each in this fixture. Classifications are not part of the
        // snapshot, so a test that cares about them has to query them itself.
        return Linhas("select CONTACTB, DESCRCONTA, TIPOCONTACALC from PLANOESPEC where CODIGOEMPRESA = 1 order by CONTACTB") + " | "
            + Linhas("select CHAVELCTOCTB, CONTACTBDEB, CONTACTBCRED from LCTOCTB order by CHAVELCTOCTB") + " | "
            + Linhas("select CONTACTBDEB from LCTOCTBEXCLUIDO") + " | " + Linhas("select CONTACTB from LCTOGER") + " | "
            + Linhas("select CONTACTB from ORCAMENTOCTB") + " | " + Linhas("select CONTACTB from PLESPECCENCUS") + " | "
            + Saldos();
    }
    // With no balance rows the result is empty text, which is how a balance netted to zero shows
    // up.
    QString Saldos()
    {
        return Linhas("select TIPOLANCAMENTO, CONTACTB, NATUREZASALDO, VALORSALDO from IMPLSALDOCTB "
                      "order by TIPOLANCAMENTO, CONTACTB");
    }
};

// ---------------------------------------------------------------- classifications by person type

TEST_F(ContasPessoa, ClassificacoesPorTipoDePessoa)
{
    auto dm = Abrir<TVornDMCfgPlanoEspecPessoa>(QStringLiteral("TVornDMCfgPlanoEspecPessoa"));
    TnClientDataSet* ds = dm->nClientDataSet.get();
    struct Caso { const char* nome; int tipo, forma; const char* classif; const char* campo; QString msg; };
    // The cases run in this order on one dataset and build on each other. The client row with form
    // 3 on "1.1.01" is stored, and it is what makes the next client row with form 3 fail on
    // FORMAPESSOA. The supplier row with form 3 then passes, since the repetition is judged within
    // a person type, and the two rows with form 0 both pass for the same client type.
    const Caso casos[] = {
        {"classificação inexistente", 1, 1, "9.9", "CLASSIFCONTA", "A classificação da conta informada não existe!"},
        {"só sintética", 1, 1, "1", "CLASSIFCONTA", "A classificação da conta informada deve ser do tipo Analítica!"},
        {"cliente forma 3", 1, 3, "1.1.01", "", ""},
        {"segundo cliente forma 3", 1, 3, "3.1", "FORMAPESSOA",
         "Não é permitido cadastrar mais de uma forma para Cliente ou Fornecedor!"},
        {"fornecedor forma 3", 2, 3, "2.9", "", ""},
        {"filtro de relatório", 1, 0, "1.1.01", "", ""},
        {"outro filtro de relatório", 1, 0, "3.1", "", ""},
    };
    for (const Caso& c : casos) {
        ds->Append();
        ds->FieldByName("CODIGOEMPRESA")->SetValue(1);
        ds->FieldByName("TIPOPESSOA")->SetValue(c.tipo);
        ds->FieldByName("FORMAPESSOA")->SetValue(c.forma);
        ds->FieldByName("CLASSIFCONTA")->SetValue(QString::fromLatin1(c.classif));
        QString campo;
        // A refusal can come from Post or from the later ApplyUpdates, whose error count is turned
        // into an exception so that both end in the same variable. The field is taken from Post
        // alone. A row refused by Post is cancelled, so it is not still pending when the next case
        // appends.
        QString erro = Erro([&] { ds->Post(); }, &campo);
        if (erro.isEmpty())
            erro = Erro([&] {
                if (dm->ApplyUpdates(0) != 0)
                    throw Exception(dm->nDataSetProvider.LastError());
            });
        else
            ds->Cancel();
        EXPECT_EQ(erro, c.msg) << c.nome;
        EXPECT_EQ(campo, QString::fromLatin1(c.campo)) << c.nome;
    }
    // Four of the seven cases reach the table. The two refused for their classification and the
    // second client form 3 leave no row behind.
    EXPECT_EQ(Linhas("select TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA from CFGPLANOESPECPESSOA order by 1, 2, 3"),
              QString("1,0,1.1.01;1,0,3.1;1,3,1.1.01;2,3,2.9"));
}

TEST_F(ContasPessoa, ClassificacoesDaEmpresaSelecionada)
{
    // The row of company 2 differs in type and classification as well, so a dataset that ignored
    // the selected company would count 2 rows instead of 1.
    Exec("insert into CFGPLANOESPECPESSOA (CODIGOEMPRESA, TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA) values (1, 1, 1, '1.1.01')");
    Exec("insert into CFGPLANOESPECPESSOA (CODIGOEMPRESA, TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA) values (2, 2, 1, '2.1.01')");
    for (const char* classe : {"TVornDMCfgPlanoEspecPessoa", "TVornDCCfgPlanoEspecPessoa"}) {
        // Both modules are created by class name and used through their common base, so one loop
        // body serves the two.
        auto dm = Abrir<TnDMClientDataSet>(QString::fromLatin1(classe));
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), 1) << classe;
        EXPECT_EQ(dm->nClientDataSet->FieldByName("CODIGOEMPRESA")->AsInteger(), 1) << classe;
    }
    // the company register is a sibling module's: unregistered, its name is simply absent
    auto dc = Abrir<TnDMClientDataSet>(QStringLiteral("TVornDCCfgPlanoEspecPessoa"));
    // The company field is hidden but still carries the name of the register it looks up. That
    // name is compared as a plain string.
    TField* empresa = dc->nClientDataSet->FieldByName("CODIGOEMPRESA");
    EXPECT_FALSE(empresa->Visible);
    EXPECT_EQ(empresa->LookupCadastro.Cadastro, QString("zOviVUVezodur"));
    // This guards the premise of the next check. If some module had registered the class, an empty
    // lookup text would no longer show what happens without it, so the test stops here.
    ASSERT_FALSE(Nutilform::ClasseRegistrada("zOviVUVezodur"));
    EXPECT_EQ(Nutilform::TnLookup::Texto(dc.get(), empresa), QString());
}

// ---------------------------------------------------------------- maintenance

TEST_F(ContasPessoa, ContaErradaVaiParaAReserva)
{
    QString msgs;
    // Account 200050 sits under "2.1.01", the supplier classification, so person 2's supplier
    // reservation 200002 is the target and not the client one, 100002.
    EXPECT_EQ(Manter("200050", "2", "1", &msgs), QString());
    // The message pins the number of changes as well as the wording, so a statement added to the
    // move or taken from it can show up here even when the final rows are the same.
    EXPECT_EQ(msgs, QString("[OK] Foram realizadas 10 alterações com sucesso!\n"));
    // 200050 is gone from the plan and 200002 stands in its place, described by the person's name
    // in mixed case because the description option was "1". Entry 1 had the account as debit and
    // entry 2 as credit, so both columns are covered. The archive, the managerial row, the budget,
    // the cost-centre link and the balance follow.
    EXPECT_EQ(Estado(), QString("1,CONTA 1,1;2,CONTA 2,1;800,CONTA 800,1;900,CONTA 900,1;100001,CONTA 100001,1;"
                                "200002,Acme Comércio Ltda,1 | 1,200002,900;2,900,200002 | 200002 | 200002 | 200002 | 200002 | "
                                "LN,200002,1,100"));
    // the reservation itself changes nothing
    const QString antes = Estado();
    // Running the process on the account that already is the reservation ends without a refusal
    // and without a message, so a repeated run does no harm to the data.
    EXPECT_EQ(Manter("200002", "2", "1", &msgs), QString());
    EXPECT_EQ(msgs, QString());
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ContasPessoa, ClassificacaoPorTipoDePessoaEDescricaoMantida)
{
    // an account under a classification listed for suppliers is a supplier account
    Exec("insert into CFGPLANOESPECPESSOA (CODIGOEMPRESA, TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA) values (1, 2, 3, '2.9')");
    // Classification "2.9" is not the configured supplier one, so the row just added is what makes
    // 800 a supplier account. Person 1 therefore gives 200001, not 100001. With the description
    // option "0" the new account takes over "CONTA 800", and it keeps "2.9" too.
    EXPECT_EQ(Manter("800", "1", "0"), QString());
    EXPECT_EQ(Linhas("select CONTACTB, DESCRCONTA, CLASSIFCONTA from PLANOESPEC where CONTACTB in (800, 200001)"),
              QString("200001,CONTA 800,2.9"));
}

TEST_F(ContasPessoa, SaldosIniciaisSomadosPorTipo)
{
    // The reservation already exists here, so the move has to merge two sets of balances rather
    // than rename one.
    Conta(1, 200002, 2, "2.1.01");
    struct Caso { const char* nome; std::vector<std::tuple<qint64, const char*, int, int>> saldos; QString esperado; };
    // Account 200050 starts every case with 100 debit of type LN, and debits count as positive.
    // 100 - 30 leaves 70 debit, 100 - 100 leaves no row at all, and 100 - 130 gives -30, stored as
    // value 30 with nature -1.
    const Caso casos[] = {
        {"100 débito e 30 crédito", {{200002, "LN", -1, 30}}, "LN,200002,1,70"},
        {"zerados", {{200002, "LN", -1, 100}}, ""},
        {"crédito maior", {{200002, "LN", -1, 130}}, "LN,200002,-1,30"},
        // each entry type nets apart and keeps its type
        {"outro tipo", {{200002, "LS", -1, 40}, {200050, "LF", 1, 5}}, "LF,200002,1,5;LN,200002,1,100;LS,200002,-1,40"},
    };
    for (const Caso& c : casos) {
        // The previous case left its result on 200002, so the balances are rebuilt from nothing
        // before each run.
        Exec("delete from IMPLSALDOCTB");
        Saldo(200050, "LN", 1, 100);
        for (const auto& [conta, tipo, nat, valor] : c.saldos)
            Saldo(conta, tipo, nat, valor);
        // In the first case 200050 is still there from the fixture, in the later ones the move has
        // already deleted it. Deleting and inserting it again gives all cases the same start
        // without a duplicate account.
        Exec("delete from PLANOESPEC where CONTACTB = 200050");
        Conta(1, 200050, 2, "2.1.01");
        EXPECT_EQ(Manter("200050", "2"), QString()) << c.nome;
        EXPECT_EQ(Saldos(), c.esperado) << c.nome;
    }
}

TEST_F(ContasPessoa, DestinoExistentePerguntaSoComTela)
{
    Conta(1, 200002, 2, "2.1.01");
    // The question needs somebody to answer it, so the session is made interactive and the answer
    // "Não" is queued before the run.
    Nutilsessao::SetConexaoInterativa(true);
    m_dialogos->Responder(QStringLiteral("Não"));
    const QString antes = Estado();
    // Declining is not a refusal: the error text stays empty, and the snapshot below shows that
    // nothing was written.
    EXPECT_EQ(Manter("200050", "2", "1", nullptr, nullptr, true), QString());
    EXPECT_EQ(Estado(), antes);
    // headless no question is asked and the existing account keeps its description
    EXPECT_EQ(Manter("200050", "2"), QString());
    // The session is still interactive at this point, so it is the absent form that suppresses the
    // question. The description option was "1", yet the existing account keeps "CONTA 200002", and
    // 200050 is gone.
    EXPECT_EQ(Linhas("select CONTACTB, DESCRCONTA from PLANOESPEC where CONTACTB in (200002, 200050)"), QString("200002,CONTA 200002"));
    // One entry carries 200002 as debit and the other as credit, hence 2.
    EXPECT_EQ(Linhas("select count(*) from LCTOCTB where 200002 in (CONTACTBDEB, CONTACTBCRED)"), QString("2"));
}

TEST_F(ContasPessoa, RecusasDaManutencao)
{
    // Company 2 has both classifications but no person group, company 3 gets no configuration, and
    // person 3 exists without a reservation. Each of them stops the process at a different check.
    Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CLASSIFCLIENTE, CLASSIFFORNEC) values (2, '1.1.01', '2.1.01')");
    Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (2, 0)");
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (3, 'SEM RESERVA', '98765432100', 1)");
    struct Caso { const char* nome; int empresa; const char* conta; const char* pessoa; const char* parametro; QString msg; };
    // Each case keeps the other inputs usable and breaks one thing, so the message and the
    // parameter it is tied to can be told apart. Problems of company, configuration, group and
    // account point to pContaCtb, those of the person to pCodigoPessoa.
    const Caso casos[] = {
        {"sem empresa", 0, "200050", "2", "pContaCtb", "Nenhuma empresa/filial selecionada. Selecione a empresa antes de continuar."},
        {"sem configuração", 3, "200050", "2", "pContaCtb",
         "A classificação para clientes não está configurada para a empresa 3!\nVerifique a configuração do plano de contas."},
        {"sem grupo", 2, "200050", "2", "pContaCtb", "A empresa 2 não usa grupo de clientes/fornecedores!"},
        {"conta zero", 1, "0", "2", "pContaCtb", "Conta contábil incorreta!"},
        {"conta fora do plano", 1, "777", "2", "pContaCtb", "Conta contábil 777 não cadastrada para a empresa 1!"},
        {"outra classificação", 1, "900", "2", "pContaCtb",
         "Conta contábil (classificação) não pertence ao grupo de clientes ou fornecedores!\n"
         "Para maiores informações consulte a documentação do processo."},
        {"pessoa zero", 1, "200050", "0", "pCodigoPessoa", "Código de cliente/fornecedor incorreto!"},
        {"sem reserva", 1, "200050", "3", "pCodigoPessoa", "Não foi encontrada a reserva de código para o cliente/fornecedor 3!"},
    };
    const QString antes = Estado();
    for (const Caso& c : casos) {
        QString parametro;
        EXPECT_EQ(Manter(c.conta, c.pessoa, "1", nullptr, &parametro, false, c.empresa), c.msg) << c.nome;
        EXPECT_EQ(parametro, QString::fromLatin1(c.parametro)) << c.nome;
    }
    // Now the client classification is set and the supplier one is null. Company 2 still does not
    // use the group, yet the message is about the classification, so that check has to come before
    // the group check.
    Exec("update CFGPLANOESPEC set CLASSIFFORNEC = null where CODIGOEMPRESA = 2");
    EXPECT_EQ(Manter("200050", "2", "1", nullptr, nullptr, false, 2),
              QString("A classificação para fornecedores não está configurada para a empresa 2!\n"
                      "Verifique a configuração do plano de contas."));
    // One comparison after all the refusals is enough, as a write by any of them would still be
    // visible here.
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ContasPessoa, FalhaEmQualquerComandoDesfazTudo)
{
    const QString antes = Estado();
    struct Caso { const char* tabela; const char* evento; };
    // The cases hit the move at different points, from the plan update and the insert of the new
    // account to the deletion of the old one at the end of the list. The same table appears under
    // several events because the move updates, inserts and deletes in PLANOESPEC.
    const Caso casos[] = {{"PLANOESPEC", "UPDATE"}, {"PLANOESPEC", "INSERT"}, {"IMPLSALDOCTB", "UPDATE"}, {"LCTOCTB", "UPDATE"},
                          {"LCTOCTBEXCLUIDO", "UPDATE"}, {"PLESPECCENCUS", "UPDATE"}, {"PLANOESPEC", "DELETE"}};
    for (const Caso& c : casos) {
        // The failure is armed for one table and one event, so the run breaks at that kind of
        // statement and the others work as usual.
        Falhar(QString::fromLatin1(c.tabela), 1, QString::fromLatin1(c.evento));
        QString msgs;
        // The database error has to reach the caller, while the message list must also end with
        // the cancellation notice.
        EXPECT_TRUE(Manter("200050", "2", "1", &msgs).contains("falha de teste")) << c.tabela << " " << c.evento;
        EXPECT_TRUE(msgs.endsWith("[ERRO] Houve um erro na operação, atualização cancelada.\n")) << msgs.toStdString();
        // The failure is removed before the next case, otherwise that run could stop at this
        // statement and not at its own. The equal snapshot that follows also guarantees that the
        // next case starts from the same data.
        SemFalha(QString::fromLatin1(c.tabela));
        EXPECT_EQ(Estado(), antes) << c.tabela << " " << c.evento;
    }
}

// ---------------------------------------------------------------- descriptions from names

class DescricoesPessoa : public ContasPessoa
{
protected:
    // The process is created by its registered name and run without a form. The person list is
    // passed as text and may be a single code or a range such as "1..4"; the result is the whole
    // message tree as text.
    QString Ajustar(const QString& pessoas)
    {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>("TVornDPAjustarDescrPlanoEspec"));
        dp->ConfigurarSemTela();
        dp->npqPowerParam.Param("pPessoas").SetAsString(pessoas);
        dp->Executar();
        return dp->Tree().Texto();
    }
};

TEST_F(DescricoesPessoa, ContasDasPessoasNasEmpresasComOpcao)
{
    // company 2 keeps its own person accounts, company 3 has no person-group option at all
    VornTestKit::SemearEmpresa(Con(), 3);
    // The option decides where the person accounts come from: company 1 uses the group's
    // reservations, company 2 with 0 uses its own PESSOACONTACTB rows. Company 3 with null is left
    // out altogether, so its account 600 must keep its description although person 1 is linked to
    // it.
    Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (2, 0)");
    Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (3, null)");
    Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (2, 1, 500, 501)");
    Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI) values (3, 1, 600)");
    // The account already has the person's name as its description and is still reported as
    // changed, so the process does not compare before it writes.
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (2, 500, 2, '1.1.01', "
         "'JOÃO DA SILVA')");
    Conta(3, 600, 2, "1.1.01");
    // a name longer than the description column is reported and the others still run
    const QString longo = QString(51, QLatin1Char('N'));
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (4, ?, '52998224725', 1)", {longo});
    Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 4, 100004, 200004)");
    Conta(1, 100004, 2, "1.1.01");
    Conta(1, 200004, 2, "2.1.01");
    // Persons 1 to 4 are asked for. In company 1 person 1 gives 100001, while the reserved 200001
    // is not in the plan and produces no line; person 2 has neither account in the plan. Person
    // 4's name has 51 characters against a limit of 50, so both accounts fail. That marks company
    // 1 as an error, but the root stays OK and company 2 is still processed.
    EXPECT_EQ(Ajustar("1..4"), "[OK] Empresas\n"
                               "  [ERRO] 1 - EMPRESA TESTE 1\n"
                               "    [OK] Conta 100001: Descrisão alterada para 'JOÃO DA SILVA'\n"
                               "    [ERRO] Conta 100004: Descrição não alterada para '" + longo + "': o nome tem mais de 50 caracteres\n"
                               "    [ERRO] Conta 200004: Descrição não alterada para '" + longo + "': o nome tem mais de 50 caracteres\n"
                               "  [OK] 2 - EMPRESA TESTE 2\n"
                               "    [OK] Conta 500: Descrisão alterada para 'JOÃO DA SILVA'\n"
                               "[OK] Concluído\n");
    // The name is written as it is stored, in capitals, unlike the mixed case of the account
    // maintenance.
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, DESCRCONTA from PLANOESPEC where CONTACTB in (100001, 100004, 500, 600) "
                     "order by 1, 2"),
              QString("1,100001,JOÃO DA SILVA;1,100004,CONTA 100004;2,500,JOÃO DA SILVA;3,600,CONTA 600"));
    // a person reserved in the group whose accounts are not in the plan changes nothing
    EXPECT_EQ(Ajustar("2"), QString("[OBS] Nenhum Registro foi Alterado com as Pessoas Selecionadas\n"));
}

// ---------------------------------------------------------------- removal and unification

/* Besides the fixture: client accounts 100000 (the unification's target), 100003 (unused) and
   100004 (on an archived entry only); supplier accounts 200003 (unused) and 200004 (an opening
   balance only); company 2 configured for suppliers only, company 3 not configured. */
class LimparContasPessoa : public ContasPessoa
{
protected:
    void SetUp() override
    {
        // The parent fixture stays in force, so 200050 keeps its entries and 100001 starts with
        // none.
        ContasPessoa::SetUp();
        VornTestKit::SemearEmpresa(Con(), 3);
        for (auto [conta, classif] : {std::pair{100000, "1.1.01"}, {100003, "1.1.01"}, {100004, "1.1.01"}, {200003, "2.1.01"},
                                      {200004, "2.1.01"}})
            Conta(1, conta, 2, QString::fromLatin1(classif));
        // Id 2 is free because the parent fixture archived its row under id 1.
        Arquivado(2, 100004, 900, QDate(2026, 3, 1));
        Saldo(200004, "LN", 1, 10);
        Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, CLASSIFFORNEC) values (2, '2.1.01')");
        // The process looks for its control files in the program folder, so each test gets an
        // empty temporary one and cannot pick up files from another test.
        m_pasta = std::make_unique<QTemporaryDir>();
        Nutilarquivo::SetPastaPrograma(m_pasta->path());
    }
    void TearDown() override
    {
        // The program folder is a global setting, so it is reset here, before the temporary folder
        // is deleted together with the fixture object.
        Nutilarquivo::SetPastaPrograma(QString());
        ContasPessoa::TearDown();
    }
    // The entry key is derived from the id (id 2 gives key 102), which keeps it apart from key 9
    // of the parent fixture.
    void Arquivado(int id, QVariant deb, QVariant cred, const QDate& dia)
    {
        Exec("insert into LCTOCTBEXCLUIDO (IDLCTOCTBEXCL, CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, "
             "DATAHORALCTOCTB, ORIGEMDADO, CONTACTBDEB, CONTACTBCRED) values (?, 1, ?, 1, ?, 5, ?, 2, ?, ?)",
             {id, 100 + id, dia, QDateTime(dia, QTime(8, 0)), deb, cred});
    }
    // The counterpart of Lancamento with a free date, needed because the unification works on a
    // period.
    void EmData(int chave, QVariant deb, QVariant cred, const QDate& dia)
    {
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (1, ?, 1, ?, ?, ?, 100, ?, 2)",
             {chave, dia, deb, cred, QDateTime(dia, QTime(9, 0))});
    }
    void Arquivo(const char* nome, const QByteArray& conteudo)
    {
        // Opening for writing replaces earlier content, so a test can rewrite the same file. It is
        // closed when the function returns, before the process gets to read it.
        QFile f(QDir(m_pasta->path()).filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // The run with the answer "Sim"; its message tree without the elapsed time.
    QString Limpar(const QString& tipos, const QString& empresas, const QString& unificar = QStringLiteral("0"),
                   const QString& conta = QString())
    {
        std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>("TVornDPLimparContaCtbPessoa"));
        dp->ConfigurarSemTela();
        // The period is filled in for plain removals too, where unificar is "0".
        for (const auto& [alias, valor] : {std::pair{"pTipoPessoa", tipos}, {"pCodigoEmpresa", empresas},
                                           {"pUnificarContasPessoaFisica", unificar}, {"pPeriodoInicial", QString("01/2024")},
                                           {"pPeriodoFinal", QString("03/2024")}, {"pContaCtb", conta}})
            dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(valor);
        // The answer is queued before the validation and the run, so the confirmation finds it. An
        // exception from either call leaves this helper, which lets a test catch the refusal
        // around Limpar.
        m_dialogos->Responder(QStringLiteral("Sim"));
        dp->ValidarDado();
        dp->Executar();
        QStringList linhas = dp->Tree().Texto().split('\n', Qt::SkipEmptyParts);
        // The elapsed time differs from run to run and would make the exact comparison fail.
        linhas.removeIf([](const QString& l) { return l.startsWith("[INFO] Tempo decorrido: "); });
        return linhas.join('\n');
    }
    QString Plano(int empresa = 1)
    {
        return Linhas("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = ? and CLASSIFCONTA in ('1.1.01', '2.1.01') "
                      "order by CONTACTB", {empresa});
    }

    std::unique_ptr<QTemporaryDir> m_pasta;
};

TEST_F(LimparContasPessoa, ExclusaoDasContasSemUso)
{
    // Clients 100000, 100001 and 100003 have no use, which makes 3. Company 3 is refused in its
    // own branch of the tree and does not stop company 1.
    EXPECT_EQ(Limpar("1", "1;3"), QString("[OK] 1 - EMPRESA TESTE 1\n"
                                          "  [OK] Excluídas 3 contas\n"
                                          "[ERRO] 3 - EMPRESA TESTE 3\n"
                                          "  [ERRO] É necessário configurar a classificação para as contas de clientes e fornecedores\n"
                                          "[OBS] Operação concluída!"));
    // the account on an archived entry stays, suppliers are untouched
    EXPECT_EQ(Plano(), QString("100004;200003;200004;200050"));
    // suppliers only: a company without a client classification is not refused
    EXPECT_EQ(Limpar("2", "1..2"), QString("[OK] 1 - EMPRESA TESTE 1\n"
                                           "  [OBS] Conta 200004 mantida: usada em saldos iniciais\n"
                                           "  [OK] Excluídas 1 contas\n"
                                           "[AVISO] 2 - EMPRESA TESTE 2\n"
                                           "  [OBS] Nenhuma conta encontrada no plano da empresa\n"
                                           "[OBS] Operação concluída!"));
    EXPECT_EQ(Plano(), QString("100004;200004;200050"));
    // No company has code 7, so the selection is empty and the run ends with a note instead of an
    // error.
    EXPECT_EQ(Limpar("1;2", "7"), QString("[OBS] Nenhuma empresa selecionada para processamento"));
}

TEST_F(LimparContasPessoa, PeriodoEContaSoComUnificacao)
{
    std::unique_ptr<TnDMPowerParam> dp(Nutilform::CriarDMNovo<TnDMPowerParam>("TVornDPLimparContaCtbPessoa"));
    dp->ConfigurarSemTela();
    dp->npqPowerParam.Param("pTipoPessoa").SetAsString("1");
    QString parametro;
    // With the person type alone the validation passes: neither period nor target account is asked
    // for while unification is off.
    EXPECT_EQ(ErroParam([&] { dp->ValidarDado(); }, &parametro), QString());
    // Switching the unification on makes the period required, and the start is the first value
    // reported.
    dp->npqPowerParam.Param("pUnificarContasPessoaFisica").SetAsString("3");
    EXPECT_FALSE(ErroParam([&] { dp->ValidarDado(); }, &parametro).isEmpty());
    EXPECT_EQ(parametro, QString("pPeriodoInicial"));
}

TEST_F(LimparContasPessoa, PassoDaUnificacao)
{
    using L = TVornDPLimparContaCtbPessoa;
    const auto texto = [](const QDate& mes, int dias) {
        QStringList s;
        for (const auto& [ini, fim] : L::Intervalos(mes, dias))
            s << QString::number(ini.day()) + "-" + QString::number(fim.day());
        return s.join(' ');
    };
    // A range runs from its first day to that day plus the step, so a step of 10 covers 11 days: 1
    // to 11, 12 to 22, then 23 to 33 cut at the month's end. February 2024 ends on the 29th, and a
    // step of 31 gives the whole month at once.
    EXPECT_EQ(texto(QDate(2024, 1, 1), 10), QString("1-11 12-22 23-31"));
    EXPECT_EQ(texto(QDate(2024, 2, 1), 10), QString("1-11 12-22 23-29"));
    EXPECT_EQ(texto(QDate(2024, 3, 1), 31), QString("1-31"));
    // No file exists yet, so this is the default.
    EXPECT_EQ(L::DiasPorIntervalo(), 10);
    struct Caso { QByteArray conteudo; int dias; };
    // Surrounding blanks are accepted, text that is no number, empty content and negative numbers
    // fall back to 10, and 0 is taken as given.
    for (const Caso& c : {Caso{" 31\n", 31}, {"abc", 10}, {"", 10}, {"-5", 10}, {"0", 0}}) {
        Arquivo("limpeza_contas_intervalo.txt", c.conteudo);
        EXPECT_EQ(L::DiasPorIntervalo(), c.dias) << c.conteudo.constData();
    }
}

TEST_F(LimparContasPessoa, UnificacaoDasContasDePessoaFisica)
{
    // natural person 1 holds 100001, legal person 2 holds 100002 (a plan account here)
    Conta(1, 100002, 2, "1.1.01");
    // The test seeds three times, so rows from 10 upwards are deleted first. The fixture's own
    // entries and archive rows have lower numbers and stay.
    const auto semear = [&] {
        Exec("delete from LCTOCTB where CHAVELCTOCTB >= 10");
        Exec("delete from LCTOCTBEXCLUIDO where IDLCTOCTBEXCL >= 10");
        EmData(10, 100001, 900, QDate(2024, 1, 5));
        EmData(11, 900, 100001, QDate(2024, 2, 12));
        EmData(12, 100001, 100002, QDate(2024, 3, 31));
        EmData(13, 100001, 900, QDate(2024, 4, 1));     // after the period
        EmData(14, 100000, 100001, QDate(2023, 12, 31)); // before it
        EmData(15, 200001, 100002, QDate(2024, 1, 22));  // a supplier and a legal person
        // Keys 20 to 54 cover January once and its first four days again (k = 31 to 34), so the
        // ranges of that month all have entries to move.
        for (int k = 0; k < 35; ++k)
            EmData(20 + k, 100001, 900, QDate(2024, 1, 1 + k % 31));
        Arquivado(10, 900, 100001, QDate(2024, 2, 23));
        Arquivado(11, 100001, 900, QDate(2024, 5, 1));
    };
    const auto estado = [&] {
        return Linhas("select CHAVELCTOCTB, CONTACTBDEB, CONTACTBCRED from LCTOCTB where CHAVELCTOCTB between 10 and 15 order by 1")
            + " | " + Linhas("select count(*) from LCTOCTB where CHAVELCTOCTB >= 20 and CONTACTBDEB = 100000") + " | "
            + Linhas("select IDLCTOCTBEXCL, CONTACTBDEB, CONTACTBCRED from LCTOCTBEXCLUIDO where IDLCTOCTBEXCL >= 10 order by 1");
    };
    // Keys 10 to 12 are inside January to March and lose 100001, the last of them dated on the
    // final day of the period. In key 12 the legal person's 100002 stays. Keys 13 and 14 lie one
    // day outside on either side and are unchanged, as is key 15. Of the archived rows the one
    // from February moves and the one from May does not.
    const QString esperado = "10,100000,900;11,900,100000;12,100000,100002;13,100001,900;14,100000,100001;15,200001,100002 | 35 | "
                             "10,900,100000;11,100001,900";
    semear();
    Limpar("1", "1", "1", "100000");
    EXPECT_EQ(estado(), esperado);
    // the key-batch variant gives the same database
    semear();
    // The mere presence of this file selects the other variant, its content is empty. The folder
    // is new for each test, so the run above was made without it.
    Arquivo("limpar_com_cursor", "");
    Limpar("1", "1", "1", "100000");
    EXPECT_EQ(estado(), esperado);
    // a target outside the plan is refused before anything moves
    semear();
    QString campo;
    EXPECT_EQ(ErroParam([&] { Limpar("1", "1", "1", "123"); }, &campo), QString("Conta contábil 123 não cadastrada para a empresa 1!"));
    EXPECT_EQ(campo, QString("pContaCtb"));
    // The one match is key 14, seeded with 100000 as its debit. A higher count would mean that
    // entries had moved before the refusal.
    EXPECT_EQ(Linhas("select count(*) from LCTOCTB where CONTACTBDEB = 100000 or CONTACTBCRED = 100000"), QString("1"));
}

} // namespace
