// Company-plan utilities: the definition check (the refused roles, single-sided entries of an
// analytic account, of a standard plan's synthetic account in each company that follows it, none
// found), the copy of the closing configuration (origin refusals, the destinations' checks, a
// failed copy that keeps the destination's old row) and the accounts related to cost centres.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDMPlEspecCenCusRelac_U.h"
#include "core/plan/VornDPDefLctoUsu_U.h"
#include "core/plan/VornDPDefPlanoVerifica_U.h"
#include "core/plan/VornDPDuplicarCfgZeramentoCtb_U.h"
#include "core/plan/VornDPDuplicarConfContContab_U.h"
#include "core/plan/VornDPExcluirRatCentroCusto_U.h"
#include "core/plan/VornRegistroUtilitariosPlano_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <QDate>
#include <QDateTime>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

// Common ground of the fixtures below. It starts the library that knows the plan utilities, seeds
// the companies and offers helpers that write rows or build a process ready to run. A derived
// fixture calls this SetUp before inserting its own rows, because they refer to the companies
// seeded here.
class UtilitariosPlano : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        // The utilities are registered before the library starts, and Processo later asks for them
        // by class name. A process whose class is not registered here cannot be created by the
        // tests.
        RegistrarUtilitariosPlano(m_biblioteca);
        m_biblioteca.Iniciar();
        // Company 1 is not in this loop although the tests use it, so it has to come from the base
        // SetUp. Runs over all companies expect exactly 1 to 6, so seeding one more changes their
        // expected texts.
        for (int e = 2; e <= 6; ++e)
            VornTestKit::SemearEmpresa(Con(), e);
    }
    // Teardown runs in the reverse order of SetUp: the data modules go first, while library and
    // database still exist, then the library, and the base fixture last.
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        m_biblioteca.Finalizar();
        BancoPlanoPadrao::TearDown();
    }
    // Builds a process without a screen and fills its parameters from "name=value" pairs. The
    // caller owns the result and runs it, so it can still read the tree or the message list
    // afterwards.
    template<class T> std::unique_ptr<T> Processo(const QString& classe, const QStringList& pares)
    {
        std::unique_ptr<T> dp(Nutilform::CriarDMNovo<T>(classe));
        dp->ConfigurarSemTela();
        for (const QString& par : pares) {
            // The split is at the first '=', so a value may itself contain one, and
            // "pCodigoEmpresa=1..4" gives the value "1..4". Each pair needs an '='. Values go in
            // as text, which lets a test pass something invalid such as "x" for an account.
            const int i = par.indexOf(QLatin1Char('='));
            dp->npqPowerParam.Param(par.left(i)).SetValue(par.mid(i + 1));
        }
        return dp;
    }
    // CFGEMPRESACTB row, fiscal year 2026.
    void Configurar(int empresa, QVariant padrao = QVariant())
    {
        // Without the second argument CODIGOPADRAO is written as null and the company follows no
        // standard plan. The posting-window tests depend on these exact year limits.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?, ?)",
             {empresa, padrao, QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }
    // Writes an entry of 100 in establishment 1. A null QVariant for deb or cred leaves that side
    // empty, which is how the tests make a single-sided entry.
    void Lancamento(int empresa, int chave, QVariant deb, QVariant cred)
    {
        const QDate dia(2026, 3, 10);
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (?, ?, 1, ?, ?, ?, 100, ?, 2)",
             {empresa, chave, dia, deb, cred, QDateTime(dia, QTime(9, 0))});
    }

    // A member of the fixture, so each test gets its own library object, started in SetUp and
    // finished in TearDown.
    TnBiblioteca m_biblioteca{QStringLiteral("TesteUtilitariosPlano")};
};

// ---------------------------------------------------------------- definition check

/* Fixture
     standard plan 1: 100 synthetic "3", 101 analytic "3.1"
     companies 1, 2, 3 follow plan 1, each with 100 synthetic "3", 101 "3.1", 102 "3.2",
       103 "31" (not below 100) and 200 "4", analytic
     entries: company 1 key 1 debit 101 only, key 2 debit 101 credit 200;
              company 2 key 5 credit 102 only; company 3 key 7 debit 103 only, key 8 debit 200 only
*/
class DefPlanoVerifica : public UtilitariosPlano
{
protected:
    void SetUp() override
    {
        UtilitariosPlano::SetUp();
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'P', 1, 5000)");
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, 100, 1, '3', 'C')");
        Exec("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) values (1, 101, 2, '3.1', 'C')");
        for (int e : {1, 2, 3}) {
            Configurar(e, 1);
            // The first row spells out std::tuple and so fixes the element type. The other rows
            // are converted to it and must keep the same shape: number, type, classification.
            for (auto [conta, tipo, classif] : {std::tuple{100, 1, "3"}, {101, 2, "3.1"}, {102, 2, "3.2"}, {103, 2, "31"},
                                                {200, 2, "4"}})
                Conta(e, conta, tipo, QString::fromLatin1(classif));
        }
        Lancamento(1, 1, 101, QVariant());
        // Has both sides, so it must stay out of the report even though it debits the same account
        // 101 as key 1.
        Lancamento(1, 2, 101, 200);
        Lancamento(2, 5, QVariant(), 102);
        // Both single-sided entries of company 3 lie outside synthetic "3". Account 103 is
        // classified "31", which shares the first digit but not the level "3.", so a check by bare
        // text prefix would wrongly report key 7.
        Lancamento(3, 7, 103, QVariant());
        Lancamento(3, 8, 200, QVariant());
    }
    // Runs one check and returns the whole tree as text. The meaning of dono depends on processo:
    // with 1 it is the code of the standard plan, otherwise the code of the company.
    QString Verificar(int processo, int dono, int conta, int tipo)
    {
        auto dp = Processo<TVornDPDefPlanoVerifica>(
            QStringLiteral("TVornDPDefPlanoVerifica"),
            {QStringLiteral("pTipoProcesso=%1").arg(processo),
             (processo == 1 ? QStringLiteral("pCodigoPadrao=%1") : QStringLiteral("pCodigoEmpresa=%1")).arg(dono),
             QStringLiteral("pContaCtb=%1").arg(conta), QStringLiteral("pTipoConta=%1").arg(tipo)});
        dp->Executar();
        return dp->Tree().Texto();
    }
};

const char* const kPartidaSimples = "[AVISO] Procurando lançamentos de partida simples para ";
// The %1 takes the short name of the report, DLPA or DMPL in the cases, while the heading line
// built from kPartidaSimples may use a longer name for the same account type.
const char* const kExistem = "[INFO] Existem lançamentos de partida simples para este tipo especial de conta contábil.\n"
                             "[INFO] É necessário acertar estes lançamentos para impressão correta do %1.\n"
                             "[INFO] Para maiores informações consulte a documentação do módulo Contabilidade.\n";

TEST_F(DefPlanoVerifica, PartidasSimplesPorTipoDeDefinicao)
{
    const QString recusa = "[INFO] A verificação de problemas não deve ser utilizada para este tipo de conta.\n";
    struct Caso { const char* nome; int processo, dono, conta, tipo; QString esperado; };
    // Account 100 of plan 1 is followed into three companies: company 1 gives key 1 through 101,
    // company 2 gives key 5 through 102, and company 3 gives nothing. The refused types return
    // before the search heading is written. Account 999 is in no plan and ends as "no problem
    // found", not as an error.
    const Caso casos[] = {
        {"tipo 3 recusado", 1, 1, 100, 3, recusa},
        {"tipo 26 recusado", 2, 1, 101, 26, recusa},
        {"analítica da empresa: só a de um lado", 2, 1, 101, 4,
         QString(kPartidaSimples) + "Conta Lucro Acumulado...\n"
             + "[ERRO] Lançamento sem contra partida! Empresa: 0001  Conta Contábil: 101  Chave: 1\n" + QString(kExistem).arg("DLPA")},
        {"sintética do padrão em cada empresa que o segue", 1, 1, 100, 12,
         QString(kPartidaSimples) + "DMPL...\n"
             + "[ERRO] Lançamento sem contra partida! Empresa: 0001  Conta Contábil: 101  Chave: 1\n"
             + "[ERRO] Lançamento sem contra partida! Empresa: 0002  Conta Contábil: 102  Chave: 5\n" + QString(kExistem).arg("DMPL")},
        {"nenhum encontrado", 2, 3, 100, 5,
         QString(kPartidaSimples) + "Conta Prejuízo Acumulado...\n[OK] Nenhum problema encontrado...\n"},
        {"conta fora do plano", 2, 3, 999, 22, QString(kPartidaSimples) + "DMPL...\n[OK] Nenhum problema encontrado...\n"},
    };
    // The whole text is compared, so an extra line, a missing one or a different order of
    // companies fails the case.
    for (const Caso& c : casos)
        EXPECT_EQ(Verificar(c.processo, c.dono, c.conta, c.tipo), c.esperado) << c.nome;
}

// ---------------------------------------------------------------- closing configuration copy

/* Fixture
     companies 1..5 configured (CFGEMPRESACTB), 6 not; counterpart account 16
     closing configuration: 1 (origin, histories 1/1, 'ORIGEM'), 2 ('DOIS'), 3 ('TRES')
     account 16 in the plans of 1, 2, 5 and 6; deactivated for 3; missing in 4
*/
class DuplicarCfgZeramento : public UtilitariosPlano
{
protected:
    void SetUp() override
    {
        UtilitariosPlano::SetUp();
        // Company 6 is left out on purpose. It does receive account 16 below, so when the copy
        // passes it over, the missing accounting configuration is the reason and not the account.
        for (int e = 1; e <= 5; ++e)
            Configurar(e);
        // Each company has its own history number and complement, and ZERAGRUPO3 is '1' for
        // company 1 alone. A copied row can therefore be told from an old one in each column that
        // Configuracoes reads.
        for (auto [e, hist, compl_] : {std::tuple{1, 1, "ORIGEM"}, {2, 2, "DOIS"}, {3, 3, "TRES"}})
            Exec("insert into CFGZERAMENTOCTB (CODIGOEMPRESA, TIPOLCTOCTB, CONTACTBCONPART, CODIGOHISTCTBCONPART, COMPLHISTCONPART, "
                 "CODIGOHISTCTBCONREST, ZERAGRUPO3) values (?, 1, 16, ?, ?, ?, ?)",
                 {e, hist, QString::fromLatin1(compl_), hist, e == 1 ? "1" : "0"});
        for (int e : {1, 2, 5, 6})
            Conta(e, 16, 2, QStringLiteral("2.1"));
        // Company 3 has account 16 in the excluded list and not in its plan, while company 4 has
        // it in neither. The two are refused with different messages.
        Exec("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values (3, 1, 16)");
    }
    // The run with its answers; the refusal when there is one.
    QString Duplicar(const QString& origem, const QString& destinos, std::initializer_list<int> respostas, QString* arvore = nullptr)
    {
        auto dp = Processo<TVornDPDuplicarCfgZeramentoCtb>(QStringLiteral("TVornDPDuplicarCfgZeramentoCtb"),
                                                           {"pCodigoEmpresa=" + origem, "pEmpresaDestino=" + destinos});
        // Answers are queued before the run and are used up in the order of the questions. In
        // these cases 0 goes on and 1 declines. An empty destination list brings a second question
        // about taking all companies.
        for (int r : respostas)
            m_dialogos->Responder(r);
        const QString erro = Erro([&] { dp->Executar(); });
        // The tree is read after Erro has caught a refusal, so the lines written up to that point
        // are still available to the test.
        if (arvore)
            *arvore = dp->Tree().Texto();
        return erro;
    }
    // Gives one text for the whole table, with commas between columns and semicolons between rows.
    // The order by keeps it comparable, and a company without a row simply does not appear.
    QString Configuracoes()
    {
        return Linhas("select CODIGOEMPRESA, CODIGOHISTCTBCONPART, CODIGOHISTCTBCONREST, COMPLHISTCONPART, ZERAGRUPO3 "
                      "from CFGZERAMENTOCTB order by CODIGOEMPRESA");
    }
    // What SetUp leaves behind, in the column order of Configuracoes: "2,2,2,DOIS,0" is company 2,
    // both histories 2, complement DOIS, group flag 0.
    const QString kInicial = "1,1,1,ORIGEM,1;2,2,2,DOIS,0;3,3,3,TRES,0";
};

TEST_F(DuplicarCfgZeramento, RecusasAntesDeTocarOsDestinos)
{
    struct Caso { const char* nome; QString origem; QString destinos; std::initializer_list<int> respostas; QString erro; };
    // Company 5 has accounting configuration but no closing one, so it serves as the origin with
    // nothing to copy. The two declined runs expect an empty error text: saying no ends the run
    // quietly.
    const Caso casos[] = {
        {"origem sem configuração", "5", "2", {0}, "Não existe configuração (origem) à ser duplicada!"},
        {"origem zero", "0", "2", {0}, "Código da empresa (origem) inválido!"},
        {"não confirmou", "1", "2", {1}, ""},
        {"não quis todas as empresas", "1", "", {0, 1}, ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Duplicar(c.origem, c.destinos, c.respostas), c.erro) << c.nome;
        // Checked after each case, which also ensures that the next one starts from the same rows.
        EXPECT_EQ(Configuracoes(), kInicial) << c.nome;
    }
}

TEST_F(DuplicarCfgZeramento, TodasAsEmpresasConfiguradas)
{
    QString arvore;
    // An empty destination list means all companies. The origin shows up with its heading but
    // without a result line beneath it, and company 6 is not listed.
    ASSERT_EQ(Duplicar("1", "", {0, 0}, &arvore), "");
    const QString nao = "Não foi possível duplicar a configuração para esta empresa. A conta 16 ";
    EXPECT_EQ(arvore, "[OK] Empresa: 0001 - EMPRESA TESTE 1\n"
                      "[OK] Empresa: 0002 - EMPRESA TESTE 2\n"
                      "  [OK] Duplicação da configuração do zeramento com sucesso!\n"
                      "[OK] Empresa: 0003 - EMPRESA TESTE 3\n"
                      "  [ERRO] " + nao + "está desativada para a empresa de destino. \n"
                      "[OK] Empresa: 0004 - EMPRESA TESTE 4\n"
                      "  [ERRO] " + nao + "não está cadastrada no Plano Específico para a empresa de destino. \n"
                      "[OK] Empresa: 0005 - EMPRESA TESTE 5\n"
                      "  [OK] Duplicação da configuração do zeramento com sucesso!\n");
    // Company 2 has its row replaced, going from "2,2,2,DOIS,0" to "2,1,1,ORIGEM,1". Company 5 had
    // none and gains one. Companies 3 and 4 were refused, yet the run went on to 5, so a refusal
    // stops one destination and not the others.
    EXPECT_EQ(Configuracoes(), "1,1,1,ORIGEM,1;2,1,1,ORIGEM,1;3,3,3,TRES,0;5,1,1,ORIGEM,1");
}

TEST_F(DuplicarCfgZeramento, CopiaQueFalhaMantemAConfiguracaoAntiga)
{
    // Makes the write for company 2 fail. Replacing its configuration must then be undone as a
    // whole, otherwise the company would be left with no row.
    Falhar(QStringLiteral("CFGZERAMENTOCTB"), 2);
    QString arvore;
    // a company without accounting configuration gets nothing
    ASSERT_EQ(Duplicar("1", "2;5;6", {0}, &arvore), "");
    EXPECT_TRUE(arvore.contains("[ERRO] Empresa: 0002 - EMPRESA TESTE 2\n  [ERRO] Não foi possível duplicar a configuração para "
                                "esta empresa. "))
        << arvore.toStdString();
    EXPECT_TRUE(arvore.contains("falha de teste")) << arvore.toStdString();
    // DOIS is still there for company 2, and company 5 received its copy after the failure, so
    // each destination succeeds or fails on its own.
    EXPECT_EQ(Configuracoes(), "1,1,1,ORIGEM,1;2,2,2,DOIS,0;3,3,3,TRES,0;5,1,1,ORIGEM,1");
}

// ---------------------------------------------------------------- accounts and cost centres

TEST_F(UtilitariosPlano, RelacaoContaCentroCustoRecusadaAoGravar)
{
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, DESCRCENTROCUSTO) values (1, 10, 'ADM')");
    // Centre 20 exists, but in company 2. It shows that a centre is looked up within the company
    // of the relation and not by its number alone.
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, DESCRCENTROCUSTO) values (2, 20, 'OUTRA')");
    auto dm = Abrir<TVornDMPlEspecCenCusRelac>(QStringLiteral("TVornDMPlEspecCenCusRelac"));
    // A plain pointer into the data module, valid while dm lives.
    TnClientDataSet* ds = dm->nClientDataSet.get();
    // Appends a relation for company 1 and saves it, returning the refusal text or an empty one,
    // with the refused field in campo. The ASSERT inside leaves just the inner lambda, so the loop
    // over the cases continues after it fails.
    const auto relacionar = [&](qint64 conta, qint64 centro, QString* campo) {
        return Erro([&] {
            ds->Append();
            ds->FieldByName("CODIGOEMPRESA")->SetValue(1);
            ds->FieldByName("CONTACTB")->SetValue(conta);
            ds->FieldByName("CODIGOCENTROCUSTO")->SetValue(centro);
            ds->Post();
            ASSERT_EQ(dm->ApplyUpdates(0), 0);
        }, campo);
    };
    struct Caso { const char* nome; qint64 conta, centro; QString erro; };
    // The order matters: the fourth case is a duplicate because the first one was saved. The last
    // shows that a centre may serve several accounts, since 17 with 10 passes after 16 with 10.
    const Caso casos[] = {
        {"relação nova", 16, 10, ""},
        {"centro de outra empresa", 16, 20, "Centro de custo 20 não cadastrado!"},
        {"centro inexistente", 17, 99, "Centro de custo 99 não cadastrado!"},
        {"mesma relação de novo", 16, 10, "Conta Contábil 16 já relacionada ao Centro de custo 10!"},
        {"outra conta, mesmo centro", 17, 10, ""},
    };
    for (const Caso& c : casos) {
        QString campo;
        EXPECT_EQ(relacionar(c.conta, c.centro, &campo), c.erro) << c.nome;
        if (!c.erro.isEmpty()) {
            EXPECT_EQ(campo, "CODIGOCENTROCUSTO") << c.nome;
            // Drops the refused record before the next case appends its own.
            ds->Cancel();
        }
    }
    EXPECT_EQ(Linhas("select CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO from PLESPECCENCUSRELAC order by CONTACTB"), "1,16,10;1,17,10");
}

/* Fixture: apportionment lines, companies 1 and 3 two each, company 2 one, companies 4..6 none;
   the cases run one after the other on what the previous ones left */
class ExcluirRatCentroCusto : public UtilitariosPlano
{
protected:
    void SetUp() override
    {
        UtilitariosPlano::SetUp();
        // The centre and the percentage are the same in all rows, since the deletion is judged by
        // company and account alone.
        for (auto [e, conta] : {std::pair{1, 16}, {1, 17}, {2, 16}, {3, 16}, {3, 18}})
            Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (?, ?, 10, 100)",
                 {e, conta});
    }
    // The message list of a run with these answers.
    QString Excluir(const QString& empresas, std::initializer_list<int> respostas)
    {
        auto dp = Processo<TVornDPExcluirRatCentroCusto>(QStringLiteral("TVornDPExcluirRatCentroCusto"),
                                                         {"pCodigoEmpresa=" + empresas});
        for (int r : respostas)
            m_dialogos->Responder(r);
        dp->Executar();
        QStringList linhas;
        // Each message becomes "type:text", cut where the elapsed time begins because that part
        // changes from run to run. A message without that marker is kept whole.
        for (const auto& item : dp->ListaMensagem().Itens())
            linhas << QString::number(item.tipo) + ":" + item.mensagem.section(" Tempo decorrido", 0, 0);
        return linhas.join('\n');
    }
    QString Restantes() { return Linhas("select CODIGOEMPRESA, CONTACTB from RATCENTROCUSTO order by CODIGOEMPRESA, CONTACTB"); }
};

TEST_F(ExcluirRatCentroCusto, EmpresasEscolhidasUmaTransacaoCada)
{
    const QString todas = "1,16;1,17;2,16;3,16;3,18";
    const QString cancelada = "1:Operação cancelada pelo Usuário.";
    const QString fim = "\n1:Operação concluída!";
    struct Caso { const char* nome; const char* empresas; std::initializer_list<int> respostas; bool falha; QString msgs, restam; };
    // The two questions are accepted with different answers: 0 for the first and 1 for the second,
    // so {0, 0} cancels. Rows left shrink from case to case: five, then three after company 3,
    // then one after company 1, then none. Hence the last run reports 1 deleted record for company
    // 2 and 0 for the others.
    const Caso casos[] = {
        {"não excluir", "", {1}, false, cancelada, todas},
        {"cancelar na segunda pergunta", "", {0, 0}, false, cancelada, todas},
        {"só a empresa 3", "3", {0, 1}, false, "77:00003 EMPRESA TESTE 3  -  Foram excluídos 2 registros." + fim,
         "1,16;1,17;2,16"},
        {"falha na empresa 2", "1..2", {0, 1}, true,
         "77:00001 EMPRESA TESTE 1  -  Foram excluídos 2 registros.\n77:00002 EMPRESA TESTE 2  -  Erro durante a limpeza! "
         "Processo cancelado para esta empresa. Menssagem original: ",
         "2,16"},
        {"todas as empresas", "", {0, 1}, false,
         "77:00001 EMPRESA TESTE 1  -  Foram excluídos 0 registros.\n77:00002 EMPRESA TESTE 2  -  Foram excluídos 1 registros.\n"
         "77:00003 EMPRESA TESTE 3  -  Foram excluídos 0 registros.\n77:00004 EMPRESA TESTE 4  -  Foram excluídos 0 registros.\n"
         "77:00005 EMPRESA TESTE 5  -  Foram excluídos 0 registros.\n77:00006 EMPRESA TESTE 6  -  Foram excluídos 0 registros."
             + fim,
         ""},
    };
    for (const Caso& c : casos) {
        // The trigger is set just before the run that needs it and acts on deletions of company 2.
        // Company 1 is cleared before it and stays cleared, which shows the separate transactions.
        if (c.falha)
            Falhar(QStringLiteral("RATCENTROCUSTO"), 2, QStringLiteral("DELETE"));
        const QString msgs = Excluir(QString::fromLatin1(c.empresas), c.respostas);
        if (c.falha) {
            // The original message comes from the database, so the test compares the start, the
            // trigger's own text and the closing line, which is expected even when a company
            // failed.
            EXPECT_TRUE(msgs.startsWith(c.msgs) && msgs.contains("falha de teste") && msgs.endsWith(fim)) << c.nome << msgs.toStdString();
            // Without this drop the last case could not delete the row of company 2. SQLite drops
            // a trigger by name alone, while the other database also needs its table.
            Con().ExecuteDirect(QStringLiteral("DROP TRIGGER TESTE_FALHA") + (Con().EhSQLite() ? "" : " ON RATCENTROCUSTO"));
        } else {
            EXPECT_EQ(msgs, c.msgs) << c.nome;
        }
        EXPECT_EQ(Restantes(), c.restam) << c.nome;
    }
}

/* Fixture, company 1: 50 synthetic "1" (distribution account), 51 "1.1" origin (cost centres
   10 at 60 and 20 at 40), 52 "1.2" (30 at 100), 53 "1.3" without lines, 54 synthetic "1.4",
   55 "1.5" without lines, 60 "2.1" outside the distribution account */
class DuplicarConfContContab : public UtilitariosPlano
{
protected:
    void SetUp() override
    {
        UtilitariosPlano::SetUp();
        for (auto [conta, tipo, classif] : {std::tuple{50, 1, "1"}, {51, 2, "1.1"}, {52, 2, "1.2"}, {53, 2, "1.3"},
                                            {54, 1, "1.4"}, {55, 2, "1.5"}, {60, 2, "2.1"}})
            Conta(1, conta, tipo, QString::fromLatin1(classif));
        // This row makes synthetic 50 the distribution account. Accounts classified under "1" are
        // then accepted as destinations, while 60, classified "2.1", is refused.
        Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 50)");
        // The lines of an account add up to 100: 60 and 40 for the origin, 100 for account 52.
        for (auto [conta, centro, perc] : {std::tuple{51, 10, 60}, {51, 20, 40}, {52, 30, 100}})
            Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, ?, ?, ?)",
                 {conta, centro, perc});
    }
    // The tree of a run, or its refusal.
    QString Duplicar(const QString& origem, const QString& destinos, const QString& alterar)
    {
        auto dp = Processo<TVornDPDuplicarConfContContab>(
            QStringLiteral("TVornDPDuplicarConfContContab"),
            {"pCodigoEmpresa=1", "pContaCtbOrig=" + origem, "pContaCtbDest=" + destinos, "pAlterarPercentuais=" + alterar});
        const QString erro = Erro([&] { ExecutarProcesso(*dp, false); });
        // A refusal takes the place of the tree, so a test compares one text in either case.
        return erro.isEmpty() ? dp->Tree().Texto() : erro;
    }
    QString Linhas1() { return Linhas("select CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO from RATCENTROCUSTO order by CONTACTB, CODIGOCENTROCUSTO"); }
};

TEST_F(DuplicarConfContContab, DestinosRecusadosExistentesESobrepostos)
{
    const QString sintetica = "[OBS] Conta (54) CONTA 54, Inválida. A Conta deve ser do tipo Análitica!\n";
    const QString fora = "[OBS] Conta (60) CONTA 60, Inválida. A conta selecionada pertence a um grupo contábil que não faz parte do "
                         "relacionamento. Verifique a opção no menu Movimentos/Centro de Custos/Relacionamento de Contas "
                         "Contábeis X Centro de Custos!\n";
    // With alterar at 0, account 52 keeps its line and 53 receives both lines of 51. The final 2
    // counts lines written, not accounts. The refusals of 54 and 60 come in two rounds, whereas
    // the notice for 52 appears once and names its own centre 30.
    EXPECT_EQ(Duplicar("51", "52..54;60", "0"),
              sintetica + fora + sintetica + fora
                  + "[OBS] Conta (52), Centro de Custo (30), CONTA 52 não foi Alterada. Já existe Configuração para esta Conta. \n"
                    "[OK] Foram Duplicatados 2 Configurações!\n");
    const QString original = "51,10,60;51,20,40;52,30,100";
    EXPECT_EQ(Linhas1(), original + ";53,10,60;53,20,40");
    // With alterar at 1 the old line of 52 is replaced and not merged: centre 30 at 100 goes, and
    // 10 at 60 and 20 at 40 come in. Account 53 keeps what the previous run gave it.
    EXPECT_EQ(Duplicar("51", "52", "1"), "[OK] Foram Duplicatados 2 Configurações!\n");
    EXPECT_EQ(Linhas1(), "51,10,60;51,20,40;52,10,60;52,20,40;53,10,60;53,20,40");
}

TEST_F(DuplicarConfContContab, CopiaQueFalhaOuNadaCopiaMantemAsLinhasAntigas)
{
    const QString original = "51,10,60;51,20,40;52,30,100";
    // Origin 55 has no lines. Replacement is allowed here, yet the line of 52 must survive,
    // because there is nothing to put in its place.
    EXPECT_EQ(Duplicar("55", "52", "1"), "[INFO] Não foi Duplicado Nenhuma Conta!\n");
    EXPECT_EQ(Linhas1(), original);
    EXPECT_EQ(Duplicar("x", "52", "1"), "Valor inválido para Conta Contábil Origem");
    // Failing writes for company 1 make the copy break while it replaces the line of 52. The
    // comparison after it requires that line to be back and the origin to be unchanged.
    Falhar(QStringLiteral("RATCENTROCUSTO"), 1);
    EXPECT_TRUE(Duplicar("51", "52", "1").contains("falha de teste"));
    EXPECT_EQ(Linhas1(), original);
}

} // namespace

// ---------------------------------------------------------------- users' posting windows

/* Fixture
     companies 1, 2, 3 with fiscal year 2026, company 4 without accounting configuration
     establishments 1 and 2 of each company; 1.1 and 2.1 configured in the fiscal and tax-control
       modules, 2.1's fiscal movement window already 01/01/2025 .. 31/12/2025
*/
class DefLctoUsu : public UtilitariosPlano
{
protected:
    void SetUp() override
    {
        UtilitariosPlano::SetUp();
        for (int e = 1; e <= 3; ++e)
            Configurar(e);
        // Company 3 gets neither row, so its establishments produce the "without configuration"
        // notices, and the fiscal and tax queries return two rows while the accounting one returns
        // three.
        for (int e = 1; e <= 2; ++e) {
            Exec("insert into CFGESTABFIS (CODIGOEMPRESA, CODIGOESTAB) values (?, 1)", {e});
            Exec("insert into CFGESTABCTR (CODIGOEMPRESA, CODIGOESTAB) values (?, 1)", {e});
        }
        // An existing window for company 2 lets the tests tell a window that was kept from one
        // that was overwritten.
        Exec("update CFGESTABFIS set DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? where CODIGOEMPRESA = 2",
             {QDate(2025, 1, 1), QDate(2025, 12, 31)});
    }
    QString Executar(const QString& inicio, const QString& fim, const QString& modulos = QString(),
                     const QString& zeramento = QStringLiteral("0"), QString* arvore = nullptr)
    {
        // Companies and establishments are fixed wide ranges, so which ones get a window depends
        // on the configuration rows and on the modules passed. Dates are given as typed text, day
        // first, so an impossible one reaches the process.
        auto dp = Processo<TVornDPDefLctoUsu>(QStringLiteral("TVornDPDefLctoUsu"),
                                              {"pCodigoEmpresa=1..4", "pDataInicial=" + inicio, "pDataFinal=" + fim,
                                               "pModulosExtras=" + modulos, "pCodigoEstab=1..999", "pZeramento=" + zeramento});
        const QString erro = Erro([&] { dp->Executar(); });
        if (arvore)
            *arvore = dp->Tree().Texto();
        return erro;
    }
    // "inicio..fim" per row, "-" for an empty window.
    QString Janelas(const QString& sql)
    {
        auto c = Con().ExecuteQuery(sql);
        QStringList linhas;
        while (c->Next()) {
            const QDate i = Nutilproduto::ParaData(c->Value(0));
            const QDate f = Nutilproduto::ParaData(c->Value(1));
            // The start decides: a row with no valid start is shown as "-" whatever its end holds.
            linhas << (i.isValid() ? i.toString(Qt::ISODate) + ".." + f.toString(Qt::ISODate) : QStringLiteral("-"));
        }
        return linhas.join(QLatin1Char(';'));
    }
    QString Contabil()
    {
        // Company 4 has no row in this table, so three empty windows read "-;-;-".
        return Janelas("select DATAINICIALLCTOUSU, DATAFINALLCTOUSU from CFGEMPRESACTB order by CODIGOEMPRESA");
    }
    QString Fiscal()
    {
        return Janelas("select DATAINICIALLCTOUSU, DATAFINALLCTOUSU from CFGESTABFIS order by CODIGOEMPRESA");
    }
    QString Duplicatas()
    {
        // Same table and rows as Fiscal but another pair of columns, so the two windows of an
        // establishment can be checked apart.
        return Janelas("select DATAINICIALDUPUSU, DATAFINALDUPUSU from CFGESTABFIS order by CODIGOEMPRESA");
    }
    QString Tributos() { return Janelas("select DATAINICIALUSU, DATAFINALUSU from CFGESTABCTR order by CODIGOEMPRESA"); }
};

TEST_F(DefLctoUsu, JanelaContabilDentroDoExercicio)
{
    const QString ano = "2026-01-01..2026-12-31";
    struct Caso { const char* nome; QString inicio, fim, erro, contabil; bool foraDoExercicio; };
    // The start must come strictly before the end, so equal dates are refused. Fiscal-year limits
    // are inclusive: 01/01 to 31/12/2026 is accepted, while one day more on either side writes no
    // window and raises no error. The accepted case has to stay last, as the earlier ones expect
    // empty windows.
    const Caso casos[] = {
        {"datas iguais", "10/03/2026", "10/03/2026", "Datas inválidas", "-;-;-", false},
        {"final antes da inicial", "10/03/2026", "09/03/2026", "Datas inválidas", "-;-;-", false},
        {"data que não existe", "31/02/2026", "10/03/2026", "Valor \"31/02/2026\" inválido para o campo \"Data Inicial\"!", "-;-;-", false},
        {"um dia antes do exercício", "31/12/2025", "31/12/2026", "", "-;-;-", true},
        {"um dia depois do exercício", "01/01/2026", "01/01/2027", "", "-;-;-", true},
        {"o exercício inteiro", "01/01/2026", "31/12/2026", "", ano + ";" + ano + ";" + ano, false},
    };
    for (const Caso& c : casos) {
        QString arvore;
        EXPECT_EQ(Executar(c.inicio, c.fim, QString(), "0", &arvore), c.erro) << c.nome;
        EXPECT_EQ(Contabil(), c.contabil) << c.nome;
        // A refused run is checked for its message and the untouched windows. The tree checks
        // below concern runs that reached the end.
        if (!c.erro.isEmpty())
            continue;
        EXPECT_TRUE(arvore.contains("Empresa 4 - EMPRESA TESTE 4 sem configuração contábil")) << arvore.toStdString();
        // One notice per company with accounting configuration, hence 3. Company 4 gets its own
        // message instead.
        EXPECT_EQ(arvore.count("está fora do exercício social; limites de lançamentos não definidos - Contabilidade"),
                  c.foraDoExercicio ? 3 : 0) << c.nome;
        EXPECT_TRUE(arvore.endsWith("Operação concluída!\n")) << arvore.toStdString();
        // only the accounting windows change with no module ticked
        EXPECT_EQ(Fiscal() + "|" + Duplicatas() + "|" + Tributos(), "-;2025-01-01..2025-12-31|-;-|-;-") << c.nome;
    }
}

TEST_F(DefLctoUsu, JanelasDosEstabelecimentosPorModulo)
{
    const QString mar = "2026-03-01..2026-03-31";
    struct Caso { const char* nome; QString modulos, zeramento, fiscal, duplicatas, tributos; };
    // With zeramento at 1 an empty fiscal window is filled but an existing one is kept: company 1
    // goes to March and company 2 stays in 2025. With 0, company 2 is overwritten as well. The
    // order matters, because the fiscal windows carry over from one case to the next.
    const Caso casos[] = {
        {"só duplicatas", "2", "0", "-;2025-01-01..2025-12-31", mar + ";" + mar, "-;-"},
        {"todos, pelo zeramento", "1;2;3", "1", mar + ";2025-01-01..2025-12-31", mar + ";" + mar, mar + ";" + mar},
        {"todos, à mão", "1;2;3", "0", mar + ";" + mar, mar + ";" + mar, mar + ";" + mar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Duplicate and tax windows are emptied before each case, so a March found afterwards was
        // written by that run. The fiscal movement window is left alone, as the cases build on it.
        Exec("update CFGESTABFIS set DATAINICIALDUPUSU = null, DATAFINALDUPUSU = null");
        Exec("update CFGESTABCTR set DATAINICIALUSU = null, DATAFINALUSU = null");
        QString arvore;
        ASSERT_EQ(Executar("01/03/2026", "31/03/2026", c.modulos, c.zeramento, &arvore), "");
        EXPECT_EQ(Fiscal(), c.fiscal);
        EXPECT_EQ(Duplicatas(), c.duplicatas);
        EXPECT_EQ(Tributos(), c.tributos);
        // the accounting window is always overwritten
        EXPECT_EQ(Contabil(), mar + ";" + mar + ";" + mar);
        if (c.modulos.contains("3"))
            EXPECT_TRUE(arvore.contains("Estabelecimento 0003   EMPRESA TESTE 3 - F2 sem configuração no Controle de Tributos: "
                                        "limites de lançamentos não definidos - Controle de Tributos"))
                << arvore.toStdString();
    }
}

TEST_F(DefLctoUsu, FalhaDesfazTudoOuFicaParaQuemAbriuATransacao)
{
    // Company 1 is updated before company 2 fails, so an empty window for company 1 afterwards
    // proves a rollback and not merely an early stop. The trigger stays in place for the second
    // run too.
    Falhar(QStringLiteral("CFGEMPRESACTB"), 2, QStringLiteral("UPDATE"));
    // by itself: one transaction, nothing stays
    EXPECT_NE(Executar("01/03/2026", "31/03/2026"), "");
    EXPECT_EQ(Contabil(), "-;-;-");
    // inside a caller's transaction: the caller decides
    {
        GuardaTransacao tr(Con());
        EXPECT_NE(Executar("01/03/2026", "31/03/2026"), "");
        // The failed run must leave the caller's transaction open, neither committing nor rolling
        // it back. The rollback on the next line is then the caller's own, and it clears the
        // window already written for company 1.
        EXPECT_TRUE(Con().EmTransacao());
        tr.RollBack();
    }
    EXPECT_EQ(Contabil(), "-;-;-");
}
