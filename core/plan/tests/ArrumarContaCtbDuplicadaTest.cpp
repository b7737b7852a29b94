// Merge of duplicated analytic accounts: the candidates and their origin (own reservations,
// group reservations), the choice as the dialog is asked for, opening balances netted per
// establishment, currency and entry type, entries and every bound record moved onto the kept
// account, "Não" and a failure or a use left behind changing nothing, other companies untouched.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPArrumarContaCtbDuplicada_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDate>
#include <QDateTime>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {

// Checks the merge of duplicated analytic accounts by running it on a small database and comparing
// the affected tables as text before and after. Arrumar creates the process by its registered
// name, passes company, classification pattern and description, and returns the error text. A run
// that finds candidates takes two scripted answers, in this order: the account to keep, then "Sim"
// or "Não". The fixture registers the class before any run and removes it at the end, and the
// dialog double keeps what the last choice displayed so that tests can inspect the offered rows.
const QString kClasse = QStringLiteral("TVornDPArrumarContaCtbDuplicada");
// Creation and destruction must both use this suffix together with the class name, since the pair
// identifies the instance.
const QString kSufixo = QStringLiteral("AuditoriaContabil");

// Scripted dialogs that also keep what each row choice showed.
class TnDialogosEscolha : public TnDialogosRoteirizados
{
public:
    using TnDialogosRoteirizados::TnDialogosRoteirizados;
    // Records the request and every row offered, then lets the scripted base class give the
    // answer. Each call overwrites the three texts, so after several runs they describe the last
    // choice only.
    int EscolherLinha(const TnEscolhaLinha& e) override
    {
        // Flattens the request into one line, for example "Escolha a conta contábil válida:
        // 790x400 Alterar sem outro botão".
        pedido = QStringLiteral("%1 %2x%3 %4 %5").arg(e.titulo).arg(e.largura).arg(e.altura).arg(e.captionConfirmar)
                     .arg(e.exibirCancelar ? QStringLiteral("com outro botão") : QStringLiteral("sem outro botão"));
        QStringList titulos, linhas;
        // Each column is kept as caption and display width, as in "Conta Ctb/10".
        for (int f = 0; f < e.dados->FieldCount(); ++f)
            titulos << e.dados->Fields(f)->Caption() + QLatin1Char('/') + QString::number(e.dados->Fields(f)->DisplayWidth);
        // Reads the rows in the order the dialog would receive them; the walk leaves the dataset
        // past its last row when the base class takes over.
        for (e.dados->First(); !e.dados->Eof(); e.dados->Next()) {
            QStringList l;
            for (int f = 0; f < e.dados->FieldCount(); ++f)
                l << e.dados->Fields(f)->AsString();
            linhas << l.join(QLatin1Char(','));
        }
        colunas = titulos.join(QLatin1Char(','));
        candidatas = linhas.join(QLatin1Char(';'));
        return TnDialogosRoteirizados::EscolherLinha(e);
    }
    QString pedido, colunas, candidatas;
};

/* Fixture (company 1; company 2 holds an account 102 "CAIXA" with an entry and a balance)
     plan: 1 "1" synthetic; 106 "1.1" synthetic "CAIXA"; analytic 101 "1.1.01", 102 "1.1.01",
       103 "1.1.02", 105 "2.1" all "CAIXA"; 104 "1.1.01" "BANCO"
     entries: 1 debit 102 credit 104; 2 debit 104 credit 103; 3 debit 101 credit 104
     on 102: a managerial row and a budget; on 103: an archived entry and a cost-centre link
     opening balances (branch, entry type, account, nature, value):
       1 LN 101 D 100, 1 LN 102 C 40, 1 LN 103 C 60, 1 LS 102 D 10, 2 LN 103 D 5
*/
class ArrumarContaCtbDuplicada : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        // The same object is held three ways: m_escolhas gives access to the recorded texts,
        // m_dialogos replaces the base fixture's dialogs, and SetDialogos hands it to the code
        // under test.
        m_escolhas = std::make_shared<TnDialogosEscolha>(TnDialogosRoteirizados::Politica::Falhar);
        m_dialogos = m_escolhas;
        SetDialogos(m_escolhas);
        // Arrumar creates the process by name, which works only after this registration.
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDPArrumarContaCtbDuplicada>(kClasse, Nutilform::TnTipoClasse::Processo));
        VornTestKit::SemearEmpresa(Con(), 2);
        Conta(1, 1, 1, "1");
        // Shares description and classification prefix with the duplicates but is synthetic, so it
        // must never be offered or deleted.
        Conta(1, 106, 1, "1.1", "CAIXA");
        Conta(1, 101, 2, "1.1.01", "CAIXA");
        Conta(1, 102, 2, "1.1.01", "CAIXA");
        Conta(1, 103, 2, "1.1.02", "CAIXA");
        // Account 104 has the classification of 101 and 102 with another description, and 105 has
        // the description outside "1.1%". Both must be left out, which leaves 101, 102 and 103 as
        // candidates.
        Conta(1, 104, 2, "1.1.01", "BANCO");
        Conta(1, 105, 2, "2.1", "CAIXA");
        // Repeats the number, description and classification of a candidate in another company, to
        // reveal an update that lacks the company filter.
        Conta(2, 102, 2, "1.1.01", "CAIXA");
        Lancamento(1, 1, 102, 104);
        Lancamento(1, 2, 104, 103);
        Lancamento(1, 3, 101, 104);
        Lancamento(2, 1, 102, 102);
        Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
             "VALORLCTOGER, ORIGEMDADO) values (1, 1, 1, 7, 102, ?, 100, 2)",
             {QDate(2026, 3, 10)});
        Exec("insert into ORCAMENTOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, DATAORCAM, VALORORCAM) "
             "values (1, 1, 1, 0, 102, ?, 50)",
             {QDate(2026, 1, 1)});
        // The archived entry keeps its account in a table of its own, so it has to be moved
        // separately from the live entries.
        Exec("insert into LCTOCTBEXCLUIDO (IDLCTOCTBEXCL, CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, "
             "DATAHORALCTOCTB, ORIGEMDADO, CONTACTBDEB, CONTACTBCRED) values (1, 1, 9, 1, ?, 5, ?, 2, 103, 104)",
             {QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
        Exec("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 103)");
        // Nature 1 is debit and -1 credit, with the value itself positive. For branch 1 and type
        // LN the three rows add up to 100 - 40 - 60 = 0.
        Saldo(1, 1, "LN", 101, 1, 100);
        Saldo(1, 1, "LN", 102, -1, 40);
        Saldo(1, 1, "LN", 103, -1, 60);
        Saldo(1, 1, "LS", 102, 1, 10);
        Saldo(1, 2, "LN", 103, 1, 5);
        Saldo(2, 1, "LN", 102, 1, 7);
    }
    void TearDown() override
    {
        // Undoes the registration of SetUp, so that the next test can register the same name
        // again.
        Nutilform::nUnRegisterClass(kClasse);
        BancoPlanoPadrao::TearDown();
    }
    // Hides the base helper of the same name in order to add a description; without one, the
    // description written by the base stays.
    void Conta(int empresa, qint64 conta, int tipo, const QString& classif, const QString& descr = QString())
    {
        // The base name has to be spelled out: an unqualified call with these four arguments would
        // pick this method again and recurse without end.
        BancoPlanoPadrao::Conta(empresa, conta, tipo, classif);
        if (!descr.isEmpty())
            Exec("update PLANOESPEC set DESCRCONTA = ? where CODIGOEMPRESA = ? and CONTACTB = ?", {descr, empresa, conta});
    }
    // Every entry is on establishment 1 with value 100, so tests tell entries apart only by key
    // and accounts.
    void Lancamento(int empresa, int chave, qint64 deb, qint64 cred)
    {
        const QDate dia(2026, 3, 10);
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) values (?, ?, 1, ?, ?, ?, 100, ?, 2)",
             {empresa, chave, dia, deb, cred, QDateTime(dia, QTime(9, 0))});
    }
    // Seeds ORIGEMDADO as 2, while balances written by the merge carry 1. The column thus shows
    // which rows were rewritten and which were left alone.
    void Saldo(int empresa, int estab, const char* tipo, qint64 conta, int natureza, int valor)
    {
        Exec("insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, NATUREZASALDO, "
             "VALORSALDO, ORIGEMDADO, DATAHORAIMPLSALDOCTB) values (?, ?, 0, ?, ?, ?, ?, ?, 2, ?)",
             {empresa, estab, QString::fromLatin1(tipo), conta, QDate(2025, 12, 31), natureza, valor,
              QDateTime(QDate(2026, 1, 2), QTime(8, 0))});
    }
    // The run as the audit makes it: created by name with its suffix; the error raised ("" none).
    QString Arrumar(const QString& descr = QStringLiteral("CAIXA"), const QString& classif = QStringLiteral("1.1%"),
                    QString* mensagens = nullptr)
    {
        auto* dp = Nutilform::CriarDM<TnDMPowerParam>(kClasse, nullptr, kSufixo);
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(QStringLiteral("1"));
        dp->npqPowerParam.Param(QStringLiteral("pClassifConta")).SetAsString(classif);
        dp->npqPowerParam.Param(QStringLiteral("pDescrConta")).SetAsString(descr);
        // The error is caught as text, so the lines below still run and the instance is destroyed
        // after a refusal as well.
        const QString erro = ErroParam([&] { dp->Executar(); });
        // The messages belong to the process and must be copied before it is destroyed.
        if (mensagens)
            *mensagens = dp->ListaMensagem().Texto();
        Nutilform::DestruirDM(kClasse, kSufixo);
        return erro;
    }
    // Reads both companies, so a change to the balance of company 2 shows up as well.
    QString Saldos()
    {
        return Linhas("select CODIGOEMPRESA, CODIGOESTAB, TIPOLANCAMENTO, CONTACTB, NATUREZASALDO, VALORSALDO, ORIGEMDADO "
                      "from IMPLSALDOCTB order by CODIGOEMPRESA, CODIGOESTAB, TIPOLANCAMENTO, CONTACTB");
    }
    // Everything the merge may touch, as text.
    QString Estado()
    {
        // One text for all the tables makes "nothing changed" a single comparison. The parts are
        // separated by " | " and appear in the order plan, entries, managerial rows, budget,
        // archived entries, cost-centre links, personal reservations and balances.
        return Linhas("select CODIGOEMPRESA, CONTACTB from PLANOESPEC order by CODIGOEMPRESA, CONTACTB") + " | "
            + Linhas("select CODIGOEMPRESA, CHAVELCTOCTB, CONTACTBDEB, CONTACTBCRED from LCTOCTB order by CODIGOEMPRESA, CHAVELCTOCTB")
            + " | " + Linhas("select CONTACTB from LCTOGER") + " | " + Linhas("select CONTACTB from ORCAMENTOCTB") + " | "
            + Linhas("select CONTACTBDEB from LCTOCTBEXCLUIDO") + " | " + Linhas("select CONTACTB from PLESPECCENCUS") + " | "
            + Linhas("select CONTACTBCLI from PESSOACONTACTB") + " | " + Saldos();
    }

    // The object behind m_dialogos under its own type, needed to read the recorded request,
    // columns and rows.
    std::shared_ptr<TnDialogosEscolha> m_escolhas;
};

} // namespace

TEST_F(ArrumarContaCtbDuplicada, CandidatasComAOrigemDaReserva)
{
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (1, 'JOÃO DA SILVA', '12345678909', 1)");
    // Reserves 102 for a person in the company itself; the group row below reserves 103 instead,
    // so the origin shown reveals which of the two sources was read.
    Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 1, 102, 900)");
    Grupo(1, 100, 199, 200, 299);
    Exec("insert into GRUPESSOACONTACTB (CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 1, 150, 103)");
    // The statement in each case is executed on top of the previous ones, so the cases build on
    // each other and cannot be reordered.
    struct Caso { const char* nome; const char* cfg; QString origens; };
    const QString manual = "Conta Cadastrada Manualmente";
    // Origins are listed for 101, 102 and 103 in that order. With the group option on, the
    // company's reservation of 102 no longer counts; 103 shows as reserved only once CFGPLANOESPEC
    // names group 1.
    const Caso casos[] = {
        // no general configuration: the company's own reservations
        {"sem configuração", nullptr, manual + ";Conta Reservada na Empresa;" + manual},
        {"reservas da empresa", "insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (1, 0)",
         manual + ";Conta Reservada na Empresa;" + manual},
        {"grupo sem código", "update CFGEMPRESAGEM set USAGRUPESSOAPADRAO = 1", manual + ";" + manual + ";" + manual},
        {"reservas do grupo", "insert into CFGPLANOESPEC (CODIGOEMPRESA, CODIGOGRUPESSOA) values (1, 1)",
         manual + ";" + manual + ";Conta Reservada no Grupo"},
    };
    // Taken once for all cases, which works because their statements touch only configuration
    // tables that Estado does not read.
    const QString antes = Estado();
    for (const Caso& c : casos) {
        if (c.cfg)
            Exec(c.cfg);
        // Picks the first row, account 101, and then declines the confirmation.
        m_escolhas->Responder(0);
        m_escolhas->Responder(QStringLiteral("Não"));
        EXPECT_EQ(Arrumar(), QString()) << c.nome;
        const QStringList linhas = m_escolhas->candidatas.split(';');
        QStringList origens;
        // Takes everything from the fourth column on, which is the origin; the first three are
        // account, description and classification.
        for (const QString& l : linhas)
            origens << l.section(',', 3);
        EXPECT_EQ(origens.join(';'), c.origens) << c.nome;
    }
    EXPECT_EQ(m_escolhas->pedido, QString("Escolha a conta contábil válida: 790x400 Alterar sem outro botão"));
    EXPECT_EQ(m_escolhas->colunas, QString("Conta Ctb/10,Descrição/50,Classificação/30,Origem da Conta/30"));
    EXPECT_EQ(m_escolhas->candidatas.section(';', 0, 0), QString("101,CAIXA,1.1.01,") + manual);
    // "Não" leaves everything as it was
    EXPECT_EQ(Estado(), antes);
    // The question names account 101, the row picked by index 0, which shows that the choice
    // reaches the confirmation.
    EXPECT_EQ(m_escolhas->Transcricao().back().texto,
              QString("Deseja realmente centralizar o movimento na conta contábil 101? As demais contas contábeis duplicadas "
                      "serão apagadas."));
}

TEST_F(ArrumarContaCtbDuplicada, JuntaNaContaEscolhida)
{
    Exec("insert into PESSOA (CODIGOPESSOA, NOMEPESSOA, INSCRFEDERAL, TIPOINSCR) values (1, 'JOÃO DA SILVA', '12345678909', 1)");
    // Gives 103 a personal reservation, so that this table too has a row to move to the kept
    // account.
    Exec("insert into PESSOACONTACTB (CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR) values (1, 1, 103, 900)");
    // the kept account chosen by its code: the second row
    m_escolhas->Responder(QStringLiteral("102"));
    m_escolhas->Responder(QStringLiteral("Sim"));
    // Accounts 101 and 103 disappear from company 1 while 102 stays. Entry 2 has its credit moved
    // from 103 to 102 and entry 3 its debit from 101 to 102; the bound records on 103 follow, and
    // company 2 keeps its rows.
    EXPECT_EQ(Arrumar(), QString());
    // branch 1 LN nets to zero (-40 + 100 - 60): no row; LS and branch 2 keep apart
    EXPECT_EQ(Estado(), QString("1,1;1,102;1,104;1,105;1,106;2,102 | 1,1,102,104;1,2,104,102;1,3,102,104;2,1,102,102 | 102 | 102 | "
                                "102 | 102 | 102 | 1,1,LS,102,1,10,1;1,2,LN,102,1,5,1;2,1,LN,102,1,7,2"));
    // The netted balance keeps the date of the balances it came from; it does not take the day of
    // the merge.
    EXPECT_EQ(Valor("select DATASALDO from IMPLSALDOCTB where CODIGOEMPRESA = 1 and CODIGOESTAB = 2").toDate(), QDate(2025, 12, 31));
}

TEST_F(ArrumarContaCtbDuplicada, UmaCandidataSoReescreveSeusSaldos)
{
    // Three entry types on one account give one group each: debit 30, credit 20 and zero.
    Saldo(1, 1, "LN", 104, 1, 30);
    Saldo(1, 1, "LS", 104, -1, 20);
    Saldo(1, 1, "LF", 104, 1, 0);
    m_escolhas->Responder(0);
    m_escolhas->Responder(QStringLiteral("Sim"));
    // With a single candidate there is nothing to delete, so the plan must read the same
    // afterwards.
    const QString plano = Linhas("select CONTACTB from PLANOESPEC order by CONTACTB");
    EXPECT_EQ(Arrumar(QStringLiteral("BANCO")), QString());
    EXPECT_EQ(m_escolhas->candidatas, QString("104,BANCO,1.1.01,Conta Cadastrada Manualmente"));
    // LN and LS come back with the same nature and value but ORIGEMDADO 1, which proves they were
    // written anew. The LF row is gone, because a group that nets to zero gets no row.
    EXPECT_EQ(Linhas("select CODIGOESTAB, TIPOLANCAMENTO, NATUREZASALDO, VALORSALDO, ORIGEMDADO from IMPLSALDOCTB "
                     "where CONTACTB = 104 order by TIPOLANCAMENTO"),
              QString("1,LN,1,30,1;1,LS,-1,20,1"));
    EXPECT_EQ(Linhas("select CONTACTB from PLANOESPEC order by CONTACTB"), plano);
}

TEST_F(ArrumarContaCtbDuplicada, SemCandidatasNadaPergunta)
{
    // No account is classified under 3, so no answer is queued: the run must end before the
    // choice, with a note and without an error.
    QString msgs;
    EXPECT_EQ(Arrumar(QStringLiteral("CAIXA"), QStringLiteral("3%"), &msgs), QString());
    EXPECT_EQ(msgs, QString("[OBS] Nenhuma conta contábil analítica com a descrição e a classificação informadas.\n"));
}

TEST_F(ArrumarContaCtbDuplicada, FalhaOuUsoRestanteDesfazTudo)
{
    // Nothing in the loop may change this state, so one copy serves every case.
    const QString antes = Estado();
    struct Caso { const char* tabela; const char* evento; };
    // Each pair makes one kind of write fail in turn. IMPLSALDOCTB appears twice because balances
    // are deleted and then inserted again, and a failure at either point must bring the old rows
    // back.
    const Caso casos[] = {{"IMPLSALDOCTB", "DELETE"}, {"IMPLSALDOCTB", "INSERT"}, {"LCTOCTB", "UPDATE"}, {"LCTOGER", "UPDATE"},
                          {"ORCAMENTOCTB", "UPDATE"}, {"PLESPECCENCUS", "UPDATE"}, {"PLANOESPEC", "DELETE"}};
    // Compared literally, including the "!." and the line break at its end; the cause follows on
    // the next line.
    const QString prefixo = QStringLiteral("Não foi possível arrumar as contas contábeis duplicadas!.\r\n");
    for (const Caso& c : casos) {
        Falhar(QString::fromLatin1(c.tabela), 1, QString::fromLatin1(c.evento));
        m_escolhas->Responder(0);
        m_escolhas->Responder(QStringLiteral("Sim"));
        const QString erro = Arrumar();
        EXPECT_TRUE(erro.startsWith(prefixo) && erro.contains("falha de teste")) << c.tabela << " " << c.evento << ": "
                                                                                  << erro.toStdString();
        // The failure has to be lifted before the next case, or that case would stop at this table
        // instead of its own.
        SemFalha(QString::fromLatin1(c.tabela));
        // Whichever write failed, the ones done before it must have been rolled back as well.
        EXPECT_EQ(Estado(), antes) << c.tabela << " " << c.evento;
    }
    // a managerial opening balance is no record the merge moves: the account stays in use
    Exec("insert into IMPLSALDOGER (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, CODIGOCENTROCUSTO, "
         "VALORSALDOGER, ORIGEMDADO) values (1, 1, 0, 'LN', 103, 7, 60, 2)");
    // A new copy is taken after the insert, and the refused run is compared against it.
    const QString comGerencial = Estado();
    m_escolhas->Responder(0);
    m_escolhas->Responder(QStringLiteral("Sim"));
    // Row 0 keeps account 101, so 103 is due for deletion; its managerial balance blocks that and
    // the whole merge is undone.
    EXPECT_EQ(Arrumar(), prefixo + "A conta contábil 103 ainda é usada em saldos iniciais gerenciais e não pode ser apagada.");
    EXPECT_EQ(Estado(), comGerencial);
}
