// Person accounts with opening balances: the list with existing balances; a typed balance
// replacing the stored one, dated the day before the fiscal year; new numbers from the group's
// range with their reservations and accounts; a person without a free number in the warning
// while the others are saved; a cleared value not saved; the cancel; the refusals; a failure
// anywhere in the save leaving nothing written; the open balance registers refreshed.
#include "BancoContasPessoa.h"

#include "core/plan/VornDPCriarContaPessoaSaldo_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDate>
#include <QDateTime>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

/* Fixture (company 1 uses person group 1: clients 100000-100002, suppliers 200000-200999;
   fiscal year from 01/01/2024)
     persons, reserved client / supplier numbers:
       1 "Alfa Comércio"  100001/200001   2 "Beta Serviços" 100002/-   3 "Gama Indústria" -/-
     plan: 100001 "1.1.01" with an opening balance of 150 debit (establishment 1, LN)
   The client range is used up: Gama gets no client number.
*/
class ContasPessoaSaldo : public BancoContasPessoa
{
protected:
    // The base fixture goes first, since the inserts and updates below work on tables and group
    // rows it has already set up. The data module is created last, over the finished data.
    void SetUp() override
    {
        BancoContasPessoa::SetUp();
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC) values (1, ?, ?)",
             {QDate(2024, 1, 1), QDate(2024, 12, 31)});
        // The end of the client range is lowered to Beta's reserved 100002, so a client without a
        // reservation finds no number above it. The supplier range is left with room.
        Exec("update GRUPESSOA set INTCONTACLIFIM = 100002 where CODIGOGRUPESSOA = 1");
        const char* nomes[] = {"Alfa Comércio", "Beta Serviços", "Gama Indústria"};
        for (int i = 1; i <= 3; ++i)
            Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (?, ?, ?, 2)",
                 {i, QString::fromUtf8(nomes[i - 1]), QStringLiteral("1122233300018%1").arg(i)});
        Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 1, 100001, 200001)");
        // CONTACTBFOR is left out and so stays null, which Estado shows as "-". Beta's client
        // number 100002 is reserved but has no account in the plan, so saving a client balance for
        // Beta has to create the account.
        Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI) values (1, 2, 100002)");
        Conta(1, 1, 1, "1");
        Conta(1, 2, 1, "2");
        Conta(1, 100001, 2, "1.1.01");
        // The stored date, 2025-12-31, differs on purpose from the day before the fiscal year,
        // 2023-12-31. The date in Saldos therefore tells a replaced balance from an untouched one.
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
             "VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, 'LN', 100001, ?, 1, 150, 2, ?)",
             {QDate(2025, 12, 31), QDateTime(QDate(2026, 1, 2), QTime(8, 0))});
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPCriarContaPessoaSaldo>("TVornDPCriarContaPessoaSaldo"));
        m_dp->ConfigurarSemTela();
    }
    void TearDown() override
    {
        // The module is released before the base fixture is taken down, the reverse of the order
        // in SetUp.
        m_dp.reset();
        BancoContasPessoa::TearDown();
    }
    // A search of clients (1) or suppliers (2); the refusal ("" when none) and its parameter.
    QString Pesquisar(int tipo, int empresa = 1, int estab = 1, QString* parametro = nullptr)
    {
        // All four parameters are set on each call, so nothing carries over from an earlier search
        // in the same test. They are passed as text, numbers included.
        for (const auto& [alias, valor] : {std::pair{"pCodigoEmpresa", QString::number(empresa)}, {"pCodigoEstab", QString::number(estab)},
                                           {"pTipoPessoa", QString::number(tipo)}, {"pTipoLancamento", QStringLiteral("LN")}})
            m_dp->npqPowerParam.Param(QString::fromLatin1(alias)).SetAsString(valor);
        return ErroParam([&] { m_dp->Executar(); }, parametro);
    }
    // "Gerar,account,name,nature,balance" of each row.
    QString Grade()
    {
        TnClientDataSet& ds = *m_dp->nClientDataSet;
        QStringList linhas;
        for (int i = 0; i < ds.RecordCount(); ++i)
            ds.NaLinha(i, [&] {
                QStringList c;
                // A person without a reserved number shows account 0, and a null balance shows as
                // empty text. Beta as a client before any typing gives "Não,100002,Beta
                // Serviços,1,".
                for (const char* campo : {"Gerar", "ContaCtb", "DescrConta", "NaturezaSaldo", "SaldoCtb"})
                    c << ds.FieldByName(QString::fromLatin1(campo))->AsString();
                linhas << c.join(QLatin1Char(','));
            });
        return linhas.join(QLatin1Char(';'));
    }
    // The balance typed on the person's row (null clears it).
    void Digitar(const QString& nome, const QVariant& valor)
    {
        TnClientDataSet& ds = *m_dp->nClientDataSet;
        // Rows are found by name because several persons share account 0 until the save. The names
        // in the fixture must therefore stay distinct. A failed assertion here leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(ds.Locate("DescrConta", nome));
        ds.Edit();
        ds.FieldByName("SaldoCtb")->SetValue(valor);
        ds.Post();
    }
    QString Saldos()
    {
        // There is no filter by company, establishment or date, so a leftover old balance beside
        // the new one would show up as an extra row.
        return Linhas("select CONTACTB, DATASALDO, NATUREZASALDO, VALORSALDO, ORIGEMDADO from IMPLSALDOCTB order by CONTACTB");
    }
    QString Estado()
    {
        // One text covers the three tables a save can write: accounts, reservations and balances.
        // Comparing it before and after shows whether anything was written. TIPOCONTA = 2 keeps
        // the two top accounts, 1 and 2, out of the text.
        return Linhas("select CONTACTB, CLASSIFCONTA, DESCRCONTA from PLANOESPEC where TIPOCONTA = 2 order by 1") + " | "
            + Linhas("select CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from GRUPESSOACONTACTB order by 1") + " | " + Saldos();
    }

    std::unique_ptr<TVornDPCriarContaPessoaSaldo> m_dp;
};

TEST_F(ContasPessoaSaldo, SaldoExistenteSubstituidoNaVesperaDoExercicio)
{
    ASSERT_EQ(Pesquisar(1), QString());
    // Gerar stays "Não" even for Alfa, which already has 150 stored: it marks a value typed since
    // the search, not an existing balance.
    EXPECT_EQ(Grade(), QString("Não,100001,Alfa Comércio,1,150;Não,100002,Beta Serviços,1,;Não,0,Gama Indústria,1,"));
    EXPECT_FALSE(m_dp->TeveAlteracao());
    Digitar("Alfa Comércio", 200);
    EXPECT_TRUE(m_dp->TeveAlteracao());
    m_dp->actGravarExecute();
    // The year starts on 2024-01-01, so the new balance is dated 2023-12-31. A single row is
    // expected: the one of 150 dated 2025-12-31 must be gone although its date is different.
    EXPECT_EQ(Saldos(), QString("100001,2023-12-31,1,200,2"));
    // value(0) gives empty text when no message was shown, so the test fails on the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(m_dialogos->Mensagens().value(0), QString("Operação concluída com sucesso!"));
    EXPECT_FALSE(m_dp->TeveAlteracao());
}

TEST_F(ContasPessoaSaldo, SemNumeroLivreVaiParaOAvisoEOsOutrosSaoGravados)
{
    ASSERT_EQ(Pesquisar(1), QString());
    // Gama, the person who cannot be saved, is typed first. Beta must still be saved, so one
    // person without a number does not stop the rest.
    Digitar("Gama Indústria", 50);
    Digitar("Beta Serviços", 70);
    Digitar("Alfa Comércio", 10);
    Digitar("Alfa Comércio", QVariant());   // cleared: not saved
    // Clearing Alfa's value turns Gerar back to "Não". The empty balance means "leave alone", not
    // "delete": the stored 150 is still there after the save.
    EXPECT_EQ(Grade(), QString("Não,100001,Alfa Comércio,1,;Sim,100002,Beta Serviços,1,70;Sim,0,Gama Indústria,1,50"));
    // The answer is queued before the save because the warning is asked for while actGravarExecute
    // is running.
    m_dialogos->Responder(QStringLiteral("Ok"));
    m_dp->actGravarExecute();
    // This is an assertion, not an expectation, because the next check reads element 0.
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto,
              QString("Não foi possível gravar os saldos para os clientes abaixo. Pois não foi encontrada uma reserva de conta cliente, "
                      "para maiores informações verifique a ajuda (F1).\nGama Indústria"));
    // Beta's reserved account is made with its balance; Alfa keeps its 150
    EXPECT_EQ(Estado(), QString("100001,1.1.01,CONTA 100001;100002,1.1.01,Beta Serviços | 1,100001,200001;2,100002,- | "
                                "100001,2025-12-31,1,150,2;100002,2023-12-31,1,70,2"));
}

TEST_F(ContasPessoaSaldo, CancelarDescartaOsValores)
{
    ASSERT_EQ(Pesquisar(2), QString());
    Digitar("Beta Serviços", 20);
    TnClientDataSet& ds = *m_dp->nClientDataSet;
    ASSERT_TRUE(ds.Locate("DescrConta", QString("Gama Indústria")));
    // Gama's row is left in edit, without Post, while Beta's was posted. The cancel has to drop
    // both kinds of change, and to bring the nature back from 1 to -1.
    ds.Edit();
    ds.FieldByName("NaturezaSaldo")->SetAsInteger(1);
    ds.FieldByName("SaldoCtb")->SetValue(30);
    m_dp->actCancelarExecute();
    EXPECT_EQ(Grade(), QString("Não,200001,Alfa Comércio,-1,;Não,0,Beta Serviços,-1,;Não,0,Gama Indústria,-1,"));
    EXPECT_FALSE(m_dp->TeveAlteracao());
    const QString antes = Estado();
    // A save after the cancel must write nothing. It is called without Erro, so an exception here
    // would also fail the test.
    m_dp->actGravarExecute();
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ContasPessoaSaldo, NumerosNovosDoGrupoComReservaEConta)
{
    ASSERT_EQ(Pesquisar(2), QString());
    EXPECT_EQ(Grade(), QString("Não,200001,Alfa Comércio,-1,;Não,0,Beta Serviços,-1,;Não,0,Gama Indústria,-1,"));
    // Gama is typed before Beta, so the numbers expected below prove that they follow the order of
    // the rows and not the order of typing.
    Digitar("Gama Indústria", 30);
    Digitar("Beta Serviços", 20);
    m_dp->actGravarExecute();
    // rows in name order: Beta takes the next free number, then Gama
    EXPECT_EQ(Estado(), QString("100001,1.1.01,CONTA 100001;200002,2.1.01,Beta Serviços;200003,2.1.01,Gama Indústria | "
                                "1,100001,200001;2,100002,200002;3,-,200003 | "
                                "100001,2025-12-31,1,150,2;200002,2023-12-31,-1,20,2;200003,2023-12-31,-1,30,2"));
    // After the save the rows stay in the list with their values and "Sim", and the 0 in the
    // account column has given way to the new number. Numbering goes on from the reserved 200001:
    // Beta gets 200002 and Gama 200003, while 200000, though inside the range, is not given out.
    EXPECT_EQ(Grade(), QString("Não,200001,Alfa Comércio,-1,;Sim,200002,Beta Serviços,-1,20;Sim,200003,Gama Indústria,-1,30"));
}

TEST_F(ContasPessoaSaldo, Recusas)
{
    EXPECT_EQ(Erro([&] { m_dp->actGravarExecute(); }), QString("Execute o processo antes de gravar os dados!"));
    struct Caso { const char* nome; const char* sql; int empresa, estab; const char* parametro; QString msg; };
    // The order of the cases matters, because their updates add up. In the last one both
    // classifications are null and the message is about clients, so that check comes first. The
    // third case searches clients and is still refused for the supplier classification: both are
    // required whatever the person type.
    const Caso casos[] = {
        {"empresa zero", "", 0, 1, "pCodigoEmpresa", "Código da empresa inválido!"},
        {"filial zero", "", 1, 0, "pCodigoEstab", "Código da filial inválido!"},
        {"sem fornecedores", "update CFGPLANOESPEC set CLASSIFFORNEC = null", 1, 1, "",
         "Não foi encontrada a classificação para contas fornecedores na configuração do plano de contas da empresa!"},
        {"sem clientes", "update CFGPLANOESPEC set CLASSIFCLIENTE = null", 1, 1, "",
         "Não foi encontrada a classificação para contas clientes na configuração do plano de contas da empresa!"},
    };
    for (const Caso& c : casos) {
        if (*c.sql)
            Exec(c.sql);
        QString parametro;
        EXPECT_EQ(Pesquisar(1, c.empresa, c.estab, &parametro), c.msg) << c.nome;
        EXPECT_EQ(parametro, QString::fromLatin1(c.parametro)) << c.nome;
    }
    // Both classifications have to be put back, or the next search would be refused as well.
    Exec("update CFGPLANOESPEC set CLASSIFCLIENTE = '1.1.01', CLASSIFFORNEC = '2.1.01'");
    ASSERT_EQ(Pesquisar(1), QString());
    EXPECT_EQ(Erro([&] { m_dp->nClientDataSet->Append(); }), QString("Não é permitido incluir registro nesta tabela!"));
    Digitar("Beta Serviços", 70);
    // The fiscal year row is removed between the search and the save. The search has already
    // succeeded, so the refusal comes from the save itself, which needs the start of the year to
    // date the balances.
    Exec("delete from CFGEMPRESACTB");
    const QString antes = Estado();
    EXPECT_EQ(Erro([&] { m_dp->actGravarExecute(); }),
              QString("Não foi possível encontrar a configuração da empresa na contabilidade!"));
    EXPECT_EQ(Estado(), antes);
}

TEST_F(ContasPessoaSaldo, FalhaNaGravacaoNaoDeixaNadaEscrito)
{
    struct Caso { const char* tabela; const char* evento; };
    // Each case makes a different write of the save fail. Together the two typed rows reach all
    // four: Alfa's 200001 needs its account inserted and its stored 80 deleted, Gama has no
    // reservation row and needs one inserted, and both insert a balance.
    const Caso casos[] = {{"IMPLSALDOCTB", "INSERT"}, {"IMPLSALDOCTB", "DELETE"}, {"PLANOESPEC", "INSERT"},
                          {"GRUPESSOACONTACTB", "INSERT"}};
    // Alfa's supplier account is not in the plan yet, but has a balance to replace
    Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
         "VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (1, 1, 0, 'LN', 200001, ?, -1, 80, 2, ?)",
         {QDate(2025, 12, 31), QDateTime(QDate(2026, 1, 2), QTime(8, 0))});
    // The snapshot is taken once, after the extra balance is inserted. Each round is compared with
    // it, so a write left behind by one round would also show in the later ones.
    const QString antes = Estado();
    for (const Caso& c : casos) {
        // Each round searches again, since the failed save before it leaves no pending changes to
        // save.
        ASSERT_EQ(Pesquisar(2), QString());
        Digitar("Alfa Comércio", 5);    // an account to make, a balance to replace
        Digitar("Gama Indústria", 30);  // a new number and reservation
        if (QLatin1String(c.tabela) == QLatin1String("GRUPESSOACONTACTB")) {
            // that table has no company: every insert fails
            Exec(Con().EhSQLite() ? "CREATE TRIGGER TESTE_FALHA BEFORE INSERT ON GRUPESSOACONTACTB BEGIN "
                                    "SELECT RAISE(ABORT, 'falha de teste'); END"
                                  : "CREATE OR REPLACE FUNCTION TESTE_FALHA() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                    "'falha de teste'; END $$ LANGUAGE plpgsql");
            // Outside SQLite the trigger body is a separate function, which must exist before the
            // trigger that calls it. In SQLite the first statement already created the whole
            // trigger.
            if (!Con().EhSQLite())
                Exec("CREATE TRIGGER TESTE_FALHA BEFORE INSERT ON GRUPESSOACONTACTB FOR EACH ROW EXECUTE FUNCTION TESTE_FALHA()");
        } else {
            Falhar(QString::fromLatin1(c.tabela), 1, QString::fromLatin1(c.evento));
        }
        // Only part of the text is compared, so whatever the database puts around the trigger's
        // message does not matter.
        EXPECT_TRUE(Erro([&] { m_dp->actGravarExecute(); }).contains("falha de teste")) << c.tabela << " " << c.evento;
        SemFalha(QString::fromLatin1(c.tabela));
        EXPECT_EQ(Estado(), antes) << c.tabela << " " << c.evento;
        // A failed save also ends with nothing pending, although the typed values were not
        // written. They have to be typed again after a new search.
        EXPECT_FALSE(m_dp->TeveAlteracao());
    }
}

// The open balance registers of the company are reloaded after a save.
class RegistroAberto : public TnDM
{
public:
    // Counts the calls instead of reloading anything, so the test can tell one refresh from none
    // or several.
    void Refresh() override { ++recargas; }
    int recargas = 0;
};

TEST_F(ContasPessoaSaldo, RegistrosDeSaldosAbertosRecarregados)
{
    Nutilform::nRegisterClass<RegistroAberto>(QStringLiteral("TVornDCImplSaldoCtb"), Nutilform::TnTipoClasse::Consulta);
    auto* aberto = dynamic_cast<RegistroAberto*>(Nutilform::CriarDM(QStringLiteral("TVornDCImplSaldoCtb"), nullptr, QString()));
    ASSERT_TRUE(aberto);
    // The register is opened for company 1, the same one Pesquisar uses by default, because the
    // reload concerns the registers of the saved company.
    aberto->SetEmpresaAberta(1);
    ASSERT_EQ(Pesquisar(1), QString());
    Digitar("Alfa Comércio", 200);
    m_dp->actGravarExecute();
    EXPECT_EQ(aberto->recargas, 1);
    // The count is read before this point, since the pointer must not be used once the modules are
    // destroyed. The class is unregistered last, after its instance is gone, so later tests do not
    // find it.
    Nutilform::DestruirTodosDM();
    Nutilform::nUnRegisterClass(QStringLiteral("TVornDCImplSaldoCtb"));
}

} // namespace
