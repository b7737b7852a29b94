// Posting service for staged entries: transaction numbering, posting of entries and their
// managerial rows, keys taken meanwhile, refused rows and failed writes, on both engines.
#include "LctoCtbTeste.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/product/Nutilproduto_U.h"
#include "posting/NDMContabilizaContabil_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QDateTime>

using ProdutoTeste::Exec;

namespace LctoTeste {
namespace {

// One entry to be staged. The tests load such rows into the service's datasets, run the service
// inside a transaction that the fixture opens, and compare the tables and the message tree with
// what is expected. A zero in deb or cred leaves that side without an account, which makes the
// entry one-sided. The key is unique only within a company, and the default date lies inside the
// fiscal year that the service checks.
struct Staged
{
    int empresa;
    qint64 chave;
    qint64 deb;
    qint64 cred;
    const char* valor;
    QDate data = QDate(2026, 1, 15);
};

// One managerial row, tied to its staged entry by company and key. natureza is 1 for the debit
// side and -1 for the credit side, and conta repeats the entry's account on that side.
struct StagedGer
{
    int empresa;
    qint64 chave;
    qint64 centro;
    int natureza;
    qint64 conta;
    const char* valor;
};

QString Texto(const QVariant& v) { return v.toString(); }
// Goes through Decimal and a fixed format, so 100.5 and 100.50 both print as "100,50". The
// expected strings therefore use a decimal comma, although the staged values are written with a
// point.
QString Valor(const QVariant& v) { return FormatFloat(QStringLiteral("0.00"), Decimal::FromVariant(v)); }

// Holds one service and one message tree per test. The usual order is Encenar, Contabilizar, then
// the reading helpers; a test that runs the service twice calls LimparCDS in between, or the
// staged rows of the first run would still be there.
class ContabilizaContabilTest : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        // Registered only when absent, since the registry outlives a single test; TearDown takes
        // the class out again.
        if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDMLctoGer")))
            Nutilform::nRegisterClass(TVornDMLctoGer::InfoClasse());
        m_servico = std::make_unique<TnDMContabilizaContabil>();
        m_servico->SetMsgExibir(true);
        m_servico->SetMsgTreeLista(&m_arvore);
        m_servico->SetUtilizaAutoIncrementar(false);
        // The service hangs its messages under this node, and Mensagens looks only at the direct
        // children of it.
        m_no = m_arvore.MsgTree(ntmInformacao, QStringLiteral("arquivo.txt"));
        m_servico->SetMsgItem(m_no);
    }
    void TearDown() override
    {
        // The service goes first, while the registered class, the message tree and the base
        // fixture's set-up still exist.
        m_servico.reset();
        Nutilform::nUnRegisterClass(QStringLiteral("TVornDMLctoGer"));
        LctoCtbFixture::TearDown();
    }
    // Appends entries and managerial rows to the service's datasets without touching the database.
    // Rows already staged stay, so a second call adds to them.
    void Encenar(std::initializer_list<Staged> linhas, std::initializer_list<StagedGer> ger = {})
    {
        TnClientDataSet& ds = m_servico->cdsLctoCtb;
        for (const Staged& l : linhas) {
            ds.Append();
            ds.FieldByName("CodigoEmpresa")->SetAsInteger(l.empresa);
            ds.FieldByName("ChaveLctoCtb")->SetAsLargeInt(l.chave);
            ds.FieldByName("CodigoEstab")->SetAsInteger(1);
            ds.FieldByName("CodigoLoteCtb")->SetAsInteger(0);
            ds.FieldByName("DataLctoCtb")->SetValue(l.data);
            ds.FieldByName("ContaCtbDeb")->SetAsLargeInt(l.deb);
            ds.FieldByName("ContaCtbCred")->SetAsLargeInt(l.cred);
            ds.FieldByName("CodigoHistCtb")->SetAsInteger(1);
            // The complement carries the staged key into the table. Posting can give an entry
            // another key, so the tests recognise their rows by this text and not by CHAVELCTOCTB.
            ds.FieldByName("ComplHist")->SetAsString(QStringLiteral("STAGED %1").arg(l.chave));
            ds.FieldByName("ValorLctoCtb")->SetAsString(QString::fromLatin1(l.valor));
            ds.Post();
        }
        TnClientDataSet& g = m_servico->cdsLctoGer;
        for (const StagedGer& l : ger) {
            g.Append();
            g.FieldByName("CodigoEmpresa")->SetAsInteger(l.empresa);
            g.FieldByName("ChaveLctoCtb")->SetAsLargeInt(l.chave);
            g.FieldByName("CodigoCentroCusto")->SetAsLargeInt(l.centro);
            g.FieldByName("NaturLctoCtb")->SetAsInteger(l.natureza);
            g.FieldByName("ContaCtb")->SetAsLargeInt(l.conta);
            // Fixed to the default date of Staged. An entry staged with another date would need
            // its managerial rows dated alike.
            g.FieldByName("DataLctoCtb")->SetValue(QDate(2026, 1, 15));
            g.FieldByName("ValorLctoGer")->SetAsString(QString::fromLatin1(l.valor));
            g.Post();
        }
    }
    // As the integrations call it: the caller's transaction, committed unless the run raised.
    QString Contabilizar()
    {
        TnDMConexao& con = ConexaoHost();
        // The same number has to go to StartTransaction, Commit and RollBack, as all three act on
        // the one transaction around the run.
        con.StartTransaction(1);
        try {
            m_servico->Contabilizar();
            con.Commit(1);
        } catch (const Exception& e) {
            // Counted before the rollback, while the rows written by the failed run can still be
            // seen; afterwards the table no longer shows how far the run got.
            m_linhasAntesDoRollback = Contar("select count(*) from LCTOCTB");
            con.RollBack(1);
            return e.Message();
        }
        // An empty text means that the run raised nothing and was committed; otherwise the caller
        // gets the exception's message.
        return QString();
    }
    // A query without rows gives 0, because value() yields an empty variant for a missing row or
    // column.
    static int Contar(const char* sql) { return Nutilproduto::PegarLinhas(QString::fromLatin1(sql)).value(0).value(0).toInt(); }
    QStringList Mensagens(int tipo) const
    {
        QStringList r;
        for (const TnTreeMessager::No& n : m_arvore.Nos())
            if (n.pai == m_no && n.tipo == tipo)
                r << n.texto;
        return r;
    }
    // "key:debit:credit:value" of the rows in LCTOCTB written from the staged complements.
    QStringList Lancamentos()
    {
        // A row comes out as "1:STAGED 1:3:4:100,50", company first. The complement sorts as text,
        // so "STAGED 10" would come before "STAGED 2"; the tests stay with one-digit keys.
        QStringList r;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QStringLiteral(
                 "select CODIGOEMPRESA, COMPLHIST, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB from LCTOCTB "
                 "order by CODIGOEMPRESA, COMPLHIST")))
            r << QStringLiteral("%1:%2:%3:%4:%5").arg(Texto(l[0]), Texto(l[1]), Texto(l[2]), Texto(l[3]), Valor(l[4]));
        return r;
    }

    // "complement:nature:cost centre:value" of the rows in LCTOGER, by their entries' complements.
    static QStringList Gerenciais()
    {
        // The inner join leaves out a managerial row whose key has no entry, so a row left behind
        // by a re-keyed entry would be missing from the list. Nature -1 sorts before 1, which puts
        // credit rows ahead of debit rows.
        QStringList r;
        for (const QVariantList& l : Nutilproduto::PegarLinhas(QStringLiteral(
                 "select c.COMPLHIST, g.NATURLCTOCTB, g.CODIGOCENTROCUSTO, g.VALORLCTOGER from LCTOGER g join LCTOCTB c "
                 "on c.CODIGOEMPRESA = g.CODIGOEMPRESA and c.CHAVELCTOCTB = g.CHAVELCTOCTB "
                 "order by c.COMPLHIST, g.NATURLCTOCTB, g.CODIGOCENTROCUSTO")))
            r << QStringLiteral("%1:%2:%3:%4").arg(Texto(l[0]), Texto(l[1]), Texto(l[2]), Valor(l[3]));
        return r;
    }

    TnTreeMessager m_arvore;
    TnNoMensagem m_no = nmRaiz;
    std::unique_ptr<TnDMContabilizaContabil> m_servico;
    // Stays -1 until a run raises, so it cannot be mistaken for a run that wrote nothing.
    int m_linhasAntesDoRollback = -1;
};

// Calls ConfigurarTransacao alone, without posting. The expected numbers follow one pattern:
// one-sided entries share an open number until debits equal credits, and a two-sided entry takes a
// number of its own beyond the one held open. In the first case 100 - 60 - 40 closes number 1,
// number 2 is then held for the next one-sided group, and the two-sided entry gets 3.
TEST_F(ContabilizaContabilTest, NumeraTransacoes)
{
    struct Caso
    {
        const char* nome;
        std::vector<Staged> linhas;
        std::vector<qint64> transacoes;   // in staging order
    };
    const Caso casos[] = {
        {"simples fecham e a partida dobrada vem depois",
         {{1, 1, 3, 0, "100"}, {1, 2, 0, 4, "60"}, {1, 3, 0, 4, "40"}, {1, 4, 3, 4, "50"}},
         {1, 1, 1, 3}},
        {"partida dobrada antes das simples", {{1, 1, 3, 4, "50"}, {1, 2, 3, 0, "100"}, {1, 3, 0, 4, "100"}}, {2, 1, 1}},
        {"simples que nunca fecham", {{1, 1, 3, 0, "100"}, {1, 2, 0, 4, "90"}, {1, 3, 3, 4, "10"}}, {1, 1, 2}},
        {"só partidas dobradas", {{1, 1, 3, 4, "1"}, {1, 2, 3, 4, "2"}, {1, 3, 3, 4, "3"}}, {2, 3, 4}},
        {"a transação aberta de uma empresa não passa para a outra",
         {{1, 1, 3, 0, "100"}, {2, 1, 3, 0, "50"}, {2, 2, 0, 4, "50"}, {2, 3, 0, 4, "7"}},
         {1, 2, 2, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse the same keys on one service, so the rows of the previous case have to
        // go first.
        m_servico->LimparCDS();
        TnClientDataSet& ds = m_servico->cdsLctoCtb;
        for (const Staged& l : c.linhas) {
            ds.Append();
            ds.FieldByName("CodigoEmpresa")->SetAsInteger(l.empresa);
            ds.FieldByName("ChaveLctoCtb")->SetAsLargeInt(l.chave);
            ds.FieldByName("CodigoEstab")->SetAsInteger(1);
            ds.FieldByName("ContaCtbDeb")->SetAsLargeInt(l.deb);
            ds.FieldByName("ContaCtbCred")->SetAsLargeInt(l.cred);
            ds.FieldByName("ValorLctoCtb")->SetAsString(QString::fromLatin1(l.valor));
            ds.Post();
        }
        m_servico->ConfigurarTransacao();
        std::vector<qint64> obtidas;
        for (const Staged& l : c.linhas) {
            // Looks each row up by key, so the numbers are collected in staging order whatever
            // order or position the service leaves the dataset in.
            ASSERT_TRUE(ds.Locate("CodigoEmpresa;ChaveLctoCtb", QVariantList{l.empresa, l.chave}));
            obtidas.push_back(ds.FieldByName("TransCTB")->AsLargeInt());
        }
        EXPECT_EQ(obtidas, c.transacoes);
    }
}

TEST_F(ContabilizaContabilTest, PostaDuasEmpresasNumLote)
{
    // Company 2 reuses key 1 of company 1, so anything that matched rows by key alone would mix
    // the two.
    Encenar({{1, 1, 3, 4, "100.50"}, {1, 2, 4, 3, "20"}, {2, 1, 3, 4, "7.25"}});
    EXPECT_EQ(Contabilizar(), QString());
    EXPECT_EQ(Lancamentos(), QStringList({"1:STAGED 1:3:4:100,50", "1:STAGED 2:4:3:20,00", "2:STAGED 1:3:4:7,25"}));
    // One message for the run, not one for each of the three entries.
    EXPECT_EQ(Mensagens(ntmSucesso), QStringList{"Lançamentos contabilizados com sucesso!"});
    EXPECT_TRUE(Mensagens(ntmErro).isEmpty());
    // the entries left the register: a second file on the same service posts only its own
    m_servico->LimparCDS();
    // Three rows from the first run plus this one make the 4 counted below; posting the old rows
    // again would give more.
    Encenar({{1, 9, 3, 4, "1"}});
    EXPECT_EQ(Contabilizar(), QString());
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 4);
}

TEST_F(ContabilizaContabilTest, GerenciaisSemDistribuicaoOuRepetidosNaoEntram)
{
    RateioGerencial();
    // Cost centre 30 is not part of the 60/40 split of account 3. It serves the staged row of
    // entry 2, whose account 4 gets its managerial row from staging alone.
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, DESCRCENTROCUSTO) "
         "values (1, 30, 2, 'CC')");
    // entry 1: its debit (account 3) is apportioned 60/40 by the rules; the staged line for
    // cost centre 10 repeats one of them, the credit account 12 takes no split
    Encenar({{1, 1, 3, 12, "100"}, {1, 2, 4, 12, "50"}},
            {{1, 1, 10, 1, 3, "100"}, {1, 1, 10, -1, 12, "100"}, {1, 2, 30, 1, 4, "50"}});
    EXPECT_EQ(Contabilizar(), QString());
    // The rules split 100 into 60,00 for centre 10 and 40,00 for centre 20, and the staged 100 for
    // centre 10 is dropped as a repeat. Entry 2 keeps its staged 50,00 unchanged.
    EXPECT_EQ(Gerenciais(), QStringList({"STAGED 1:1:10:60,00", "STAGED 1:1:20:40,00", "STAGED 2:1:30:50,00"}));
    // Only the row of account 12 is reported. The repeated row of centre 10 is left out without a
    // message.
    EXPECT_EQ(Mensagens(ntmInformacao),
              QStringList{"Conta Contábil sem Distribuição Gerencial! Conta Contábil = 12. Lançamento ignorado..."});
}

// Uses one service for three runs and changes the chart, the shares and the company's setting
// between them, so anything the service kept from an earlier run would show up as old shares.
TEST_F(ContabilizaContabilTest, MudancasDoPlanoEntreDuasExecucoesValem)
{
    RateioGerencial();
    Encenar({{1, 1, 3, 12, "100"}, {1, 2, 3, 12, "10"}});
    EXPECT_EQ(Contabilizar(), QString());
    // Both entries follow the 60/40 split of account 3: 100 gives 60 and 40, 10 gives 6 and 4.
    // Account 12 does not apportion yet, so there are no rows of nature -1.
    EXPECT_EQ(Gerenciais(), QStringList({"STAGED 1:1:10:60,00", "STAGED 1:1:20:40,00", "STAGED 2:1:10:6,00",
                                         "STAGED 2:1:20:4,00"}));
    // between the runs: account 12 moves under the apportioned group, account 3's shares change
    Exec("update PLANOESPEC set CLASSIFCONTA = '1.1.05' where CODIGOEMPRESA = 1 and CONTACTB = 12");
    // A single share of 100 percent, so the whole credit value of account 12 goes to centre 10.
    Exec("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) values (1, 12, 10, 100)");
    Exec("update RATCENTROCUSTO set PERCRATEIO = 50 where CODIGOEMPRESA = 1 and CONTACTB = 3");
    m_servico->LimparCDS();
    Encenar({{1, 3, 3, 12, "30"}});
    EXPECT_EQ(Contabilizar(), QString());
    // mid(4) skips the four rows of the first run. The entry of 30 now gives 30,00 on the credit
    // side and 15,00 twice on the debit side.
    EXPECT_EQ(Gerenciais().mid(4), QStringList({"STAGED 3:-1:10:30,00", "STAGED 3:1:10:15,00", "STAGED 3:1:20:15,00"}));
    // and the company stops apportioning
    Exec("update CFGEMPRESACTB set UTILCENTROCUSTO = '0' where CODIGOEMPRESA = 1");
    m_servico->LimparCDS();
    Encenar({{1, 4, 3, 12, "30"}});
    EXPECT_EQ(Contabilizar(), QString());
    // Four rows from the first run and three from the second. The last entry is posted but adds no
    // managerial row.
    EXPECT_EQ(Gerenciais().size(), 7);
}

TEST_F(ContabilizaContabilTest, ChaveTomadaGanhaOutraEOsGerenciaisAcompanham)
{
    RateioGerencial();
    Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, DESCRCENTROCUSTO) "
         "values (1, 30, 2, 'CC')");
    // another user takes the key the service will draw next, without the sequence knowing
    const qint64 proxima = Nutilsequence::ProximaChaveLctoCtb(1) + 1;
    // Drawing a key consumes it, so the service's next draw is one higher, and that is the key
    // this row occupies. Its value of 1 differs from the staged 50 and 30, so the checks by value
    // below do not pick it up.
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO, TIPOLANCAMENTO, COMPLHIST) values (1, ?, 1, ?, 1, ?, 2, 'LN', 'OUTRO')",
         {proxima, D(2026, 1, 15), QDateTime::currentDateTime()});
    // one entry per write: the second entry's rows are written after the first's re-keying
    m_servico->SetTamanhoLote(1);
    // The two entries have different values, and each managerial row repeats the value of its own
    // entry. A managerial row can then be traced to its entry by value even after the keys have
    // changed.
    Encenar({{1, 1, 4, 12, "50"}, {1, 2, 4, 12, "30"}}, {{1, 1, 30, 1, 4, "50"}, {1, 2, 30, 1, 4, "30"}});
    EXPECT_EQ(Contabilizar(), QString());
    TnClientDataSet& pk = m_servico->cdsLctoCtbErroPK;
    // Holds the refused key next to the one that replaced it. Only the first entry meets the taken
    // key; the second draws a free one.
    ASSERT_EQ(pk.RecordCount(), 1);
    pk.First();
    EXPECT_EQ(pk.FieldByName("ChaveLctoCtb")->AsLargeInt(), proxima);
    const qint64 nova = pk.FieldByName("ChaveLctoCtbNovo")->AsLargeInt();
    EXPECT_NE(nova, proxima);
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select COMPLHIST from LCTOCTB where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?"),
                                       {nova}).toString(),
              QStringLiteral("STAGED 1"));
    // The managerial row was tied to the entry through the staged key, so it has to follow the
    // entry to the replacement and not stay on the key of the other user's row.
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select CHAVELCTOCTB from LCTOGER where VALORLCTOGER = 50"), {})
                  .toLongLong(),
              nova);
    // every managerial row belongs to its own entry
    EXPECT_EQ(Contar("select count(*) from LCTOGER g join LCTOCTB c on c.CODIGOEMPRESA = g.CODIGOEMPRESA and "
                     "c.CHAVELCTOCTB = g.CHAVELCTOCTB and c.VALORLCTOCTB = g.VALORLCTOGER"),
              2);
    // A key that was replaced counts as solved: it is recorded in cdsLctoCtbErroPK, not reported
    // as an error.
    EXPECT_TRUE(Mensagens(ntmErro).isEmpty());
}

TEST_F(ContabilizaContabilTest, LinhaRecusadaContaEOChamadorDesfaz)
{
    // the second row lies outside the fiscal year: it is reported, the others are posted, and
    // the run fails so that the caller rolls the file back
    Encenar({{1, 1, 3, 4, "10"}, {1, 2, 3, 4, "20", D(2025, 6, 1)}, {1, 3, 3, 4, "30"}});
    // The number is the count of refused rows: one of the three entries.
    EXPECT_EQ(Contabilizar(), QStringLiteral("Problemas encontrados: 1"));
    // The entries of 10 and 30 were already in the table when the run failed, so one bad row does
    // not stop the rows after it.
    EXPECT_EQ(m_linhasAntesDoRollback, 2);
    EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 0);
    EXPECT_EQ(Mensagens(ntmErro), QStringList{"Data do lançamento fora do exercício social: 01/01/2026 a 31/12/2026."});
    EXPECT_TRUE(Mensagens(ntmSucesso).isEmpty());
}

TEST_F(ContabilizaContabilTest, GravacaoRecusadaFalhaORun)
{
    // Account 3 apportions, so the single entry staged below leads to two managerial inserts, and
    // both meet the trigger.
    RateioGerencial();
    // the database refuses every managerial row
    if (EhPG()) {
        // PostgreSQL triggers call a function, so the refusal needs one; SQLite carries it in the
        // trigger's own body.
        Exec("create function vorn_recusa_lctoger() returns trigger language plpgsql as "
             "$$ begin raise exception 'recusado pelo banco'; end $$");
        Exec("create trigger TRG_RECUSA_LCTOGER before insert on LCTOGER for each row execute function vorn_recusa_lctoger()");
    } else {
        Exec("create trigger TRG_RECUSA_LCTOGER before insert on LCTOGER begin select raise(abort, 'recusado pelo banco'); end");
    }
    // Comes after the trigger is created, so that commands prepared before it are not used again.
    ConexaoHost().LimparCacheComandos();
    // SQLite refuses each row; on PostgreSQL the first refusal ends the server's transaction
    // and with it the write
    const int recusas = EhPG() ? 1 : 2;
    // erros is the number of error messages in the tree, which falls to 0 when messages are
    // switched off. The number of problems in the exception stays the same in both cases.
    struct Caso
    {
        bool exibir;
        int erros;
    };
    for (const Caso c : {Caso{true, recusas}, Caso{false, 0}}) {
        SCOPED_TRACE(c.exibir);
        // Clearing the tree removes the old node as well, so a new one is created and handed to
        // the service; Mensagens would otherwise go on looking under a node that is gone.
        m_arvore.Limpar();
        m_no = m_arvore.MsgTree(ntmInformacao, QStringLiteral("arquivo.txt"));
        m_servico->SetMsgItem(m_no);
        m_servico->SetMsgExibir(c.exibir);
        m_servico->LimparCDS();
        Encenar({{1, 1, 3, 4, "100"}});
        // Checked with messages on and off: hiding the messages must not turn a failed write into
        // a successful run.
        EXPECT_EQ(Contabilizar(), QStringLiteral("Problemas encontrados: %1").arg(recusas));
        EXPECT_EQ(Contar("select count(*) from LCTOCTB"), 0);
        const QStringList erros = Mensagens(ntmErro);
        ASSERT_EQ(erros.size(), c.erros);
        for (const QString& e : erros)
            EXPECT_TRUE(e.contains(QLatin1String("recusado pelo banco"))) << e.toStdString();
        EXPECT_TRUE(Mensagens(ntmSucesso).isEmpty());
    }
}

} // namespace
} // namespace LctoTeste
