// Cancellation of the year-end closing and the closing query: the lines per company and balance
// type, the branch filter, the IFRS period, the posting window, a database error that undoes
// the run, the balances restored to the cent after closing and cancelling, the functional
// currency rows, and the lines of the query by base date, branch, user and day.
#include "ZeramentoCtbTeste.h"

#include "core/processing/VornDPCancelaZeramentoCtb_U.h"
#include "core/processing/VornDPConsultaZeramentosContabeis_U.h"
#include "SaldosArmazenadosRecalculo.h"

#include "host/data/Field_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"

namespace {

using namespace ZeramentoCtbTeste;

const QString kCancela = QStringLiteral("TVornDPCancelaZeramentoCtb");
// The name of the balance type follows this prefix in the message, for example "Societário".
const QString kSemZeramento = QStringLiteral("Não foram encontrados lançamentos de zeramento nesta data. Tipo Saldo: ");

int Contar(const QString& texto, const QString& parte)
{
    return int(texto.count(parte));
}

// Fixture for the closing and cancelling cycle. Fechar() posts and closes, Cancelar() undoes
// through the registered process, and ZZ() counts what is left by the origin code 'ZZ'. Periodo()
// and Situacao() write and read the period status directly in the table.
class CancelaZeramento : public Zeramento
{
protected:
    void SetUp() override
    {
        Zeramento::SetUp();
        // A name that is already registered is dropped first, so that the registrations below
        // always start from a free name.
        for (const QString& c : {kCancela, QStringLiteral("TVornDPConsultaZeramentosContabeis")})
            if (Nutilform::ClasseRegistrada(c))
                Nutilform::nUnRegisterClass(c);
        Nutilform::nRegisterClass<TVornDPCancelaZeramentoCtb>(kCancela, Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TVornDPConsultaZeramentosContabeis>(QStringLiteral("TVornDPConsultaZeramentosContabeis"),
                                                                      Nutilform::TnTipoClasse::Processo);
    }
    // The cancellation confirmed, as the host runs it: its tree.
    QString Cancelar(const std::vector<std::pair<const char*, QString>>& params)
    {
        // The answer must be queued before the run, which asks for confirmation while it executes.
        // The check for zero pending answers below then proves that the question was really asked.
        m_dialogos->Responder(QStringLiteral("Sim"));
        QString arvore;
        const QString erro = Processo(kCancela, params, &arvore);
        // Empty here means only that the run itself was not refused. A company turned down during
        // the run shows up in the tree and in m_teveErro, so tests of that case can still use this
        // helper.
        EXPECT_EQ(erro, QString()) << arvore;
        EXPECT_EQ(m_dialogos->RespostasPendentes(), 0);
        EXPECT_FALSE(Con().InTransaction(1));
        return arvore;
    }
    // Counts per branch, so a test can show that one branch was cancelled while the other stayed
    // closed.
    int ZZ(int e, int estab)
    {
        return Valor("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ' and CODIGOEMPRESA = ? and CODIGOESTAB = ?",
                     {e, estab})
            .toInt();
    }
    // Result entries in both branches of a company, closed on the base date.
    void Fechar(int e, int tipoSaldo = 0, const char* tipoLcto = "LN")
    {
        Configurar(e, {2});
        // Each branch gets one result account to close: 3101 credited with 100.00 in branch 1,
        // 4101 debited with 30.00 in branch 2. The closing therefore writes one 'ZZ' entry per
        // branch, two per company, and the counts in the tests rely on that.
        Lancar(e, 1, kJun, 101, 3101, "100.00", tipoLcto);
        Lancar(e, 2, kJun, 4101, 101, "30.00", tipoLcto);
        m_arvore.Limpar();
        ZeramentoTeste z;
        const QString arvore = Rodar(z, QString::number(e), tipoSaldo);
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_GT(z.PassesConcluidos(), 0) << arvore;
    }
    // Replaces the company's status with a single row covering 2026. In these tests 1 is the
    // status before closing, 2 the one a closing sets, and 3 and 4 make the cancellation refuse.
    void Periodo(int e, int situacao)
    {
        Exec("delete from STATUSEXERCSOCIALCTB where CODIGOEMPRESA = ?", {e});
        Exec("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, CODIGOUSUARIO, DATAHORALCTO) "
             "values (?, ?, ?, ?, 1, ?)",
             {e, QDate(2026, 1, 1), QDate(2026, 12, 31), situacao, QDateTime::currentDateTime()});
        // The rows were changed by plain SQL, so the control object is cleared to keep it from
        // answering with an earlier status.
        ControleExercicioSocialCtb().Clear();
    }
    int Situacao(int e)
    {
        return Valor("select SITUACAO from STATUSEXERCSOCIALCTB where CODIGOEMPRESA = ?", {e}).toInt();
    }
};

TEST_F(CancelaZeramento, SemZeramentoNaDataUmAvisoPorEmpresa)
{
    Empresa(2);
    const QString arvore = Cancelar({{"pCodigoEmpresa", QStringLiteral("1;2")}});
    // Both companies are valid but neither was closed, so the notice must appear once for each,
    // and it does not count as an error.
    EXPECT_EQ(Contar(arvore, kSemZeramento + QStringLiteral("Societário")), 2) << arvore;
    EXPECT_TRUE(arvore.contains(QStringLiteral("Empresa: 0001 - EMPRESA TESTE 1"))) << arvore;
    EXPECT_TRUE(arvore.contains(QStringLiteral("Empresa: 0002 - EMPRESA TESTE 2"))) << arvore;
    EXPECT_FALSE(m_teveErro);
    // "Não": nothing asked further, nothing opened
    m_dialogos->Responder(QStringLiteral("Não"));
    QString outra;
    // Declining is not a failure: the error text stays empty, and so does the tree.
    EXPECT_EQ(Processo(kCancela, {}, &outra), QString());
    EXPECT_EQ(outra, QString());
    // no base date
    EXPECT_FALSE(Processo(kCancela, {{"pDataBase", QString()}}).isEmpty());
}

TEST_F(CancelaZeramento, FiliaisInformadasCancelamSoOsSeusLancamentos)
{
    Fechar(1);
    ASSERT_EQ(ZZ(1, 1), 1);
    ASSERT_EQ(ZZ(1, 2), 1);
    // a typed entry of another origin on the base date stays
    Lancar(1, 2, kBase, 101, 3101, "5.00");
    const QString arvore = Cancelar({{"pCodigoEstab", QStringLiteral("2")}});
    EXPECT_TRUE(arvore.contains(QStringLiteral("Foram cancelados 1 lançamentos de zeramento."))) << arvore;
    EXPECT_EQ(ZZ(1, 1), 1);
    EXPECT_EQ(ZZ(1, 2), 0);
    // The typed entry shares date and branch with the cancelled one, so only its origin code sets
    // it apart. The entries posted by Fechar() are dated kJun and stay out of this count.
    EXPECT_EQ(Valor("select count(*) from LCTOCTB where DATALCTOCTB = ? and CODIGOORIGLCTOCTB = 'AA'", {kBase}).toInt(), 1);
    // Deleting entries must also correct the stored balance tables. Zero differences means that
    // they still agree with the entries.
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

TEST_F(CancelaZeramento, PeriodoFechadoRecusaAEmpresaEAProximaSegue)
{
    Empresa(2);
    IFRS(1);
    // The closing has to come before Periodo() sets status 3 or 4, so that there are entries for
    // the cancellation to refuse.
    Fechar(1, 0, "LS");
    Fechar(2);
    // Company 2 is cancelled in the first round and has nothing left in the second, which only
    // repeats the refusal for company 1 with the other status.
    for (int situacao : {3, 4}) {
        SCOPED_TRACE(situacao);
        Periodo(1, situacao);
        const QString arvore = Cancelar({{"pCodigoEmpresa", QStringLiteral("1..2")}});
        EXPECT_TRUE(arvore.contains(QStringLiteral("O período informado já foi fechado, não é possível cancelar o zeramento.")))
            << arvore;
        EXPECT_TRUE(m_teveErro);
        // Two entries, one per branch, are still there: the refusal deleted nothing and, as the
        // next check shows, left the status alone.
        EXPECT_EQ(ZZ(1, 1) + ZZ(1, 2), 2);
        EXPECT_EQ(Situacao(1), situacao);
    }
    // Company 1 comes first in the range, so this shows that its refusal does not stop the run.
    EXPECT_EQ(ZZ(2, 1) + ZZ(2, 2), 0);
}

TEST_F(CancelaZeramento, IFRSFiscalESocietarioCadaPasseComSuaContagem)
{
    IFRS(1);
    Periodo(1, 1);
    Configurar(1, {2});
    // One fiscal entry and two of type LS, on three different result accounts, give the three
    // closing entries expected below.
    Lancar(1, 1, kJun, 101, 3101, "100.00", "LF");
    Lancar(1, 1, kJun, 101, 3102, "70.00", "LS");
    Lancar(1, 2, kJun, 4101, 101, "20.00", "LS");
    Rodar(QStringLiteral("1"), 2);
    ASSERT_EQ(LinhasZZ(1).size(), 3) << m_arvore.Texto();
    ASSERT_EQ(Situacao(1), 2);
    // a closing entry of normal type on the same date goes with the fiscal pass
    Exec("update LCTOCTB set TIPOLANCAMENTO = 'LN' where CODIGOORIGLCTOCTB = 'ZZ' and CONTACTBCRED = 4101");
    // Balance type 2 runs two passes, fiscal and then societário, each with its own heading and
    // count in the tree.
    const QString arvore = Cancelar({{"pTipoSaldoCtb", QStringLiteral("2")}});
    const QString fiscal = QStringLiteral("Cancelado Zeramento do Período IFRS. Tipo Saldo: Fiscal.");
    const QString societario = QStringLiteral("Cancelado Zeramento do Período IFRS. Tipo Saldo: Societário.");
    // Fatal, because the positions taken below would be -1 if a heading were missing.
    ASSERT_TRUE(arvore.contains(fiscal)) << arvore;
    ASSERT_TRUE(arvore.contains(societario)) << arvore;
    const qsizetype f = arvore.indexOf(fiscal), s = arvore.indexOf(societario);
    EXPECT_LT(f, s);
    // Each count is looked for only in its own stretch of the tree. The fiscal pass removes the
    // entry for 3101 and the one for 4101 that was turned into LN, which makes 2. The societário
    // pass is left with the one for 3102, which makes 1.
    EXPECT_TRUE(arvore.mid(f, s - f).contains(QStringLiteral("Foram cancelados 2 lançamentos de zeramento."))) << arvore;
    EXPECT_TRUE(arvore.mid(s).contains(QStringLiteral("Foram cancelados 1 lançamentos de zeramento."))) << arvore;
    EXPECT_EQ(ContarZZ(1), 0);
    // the period is out of closing
    EXPECT_EQ(Situacao(1), 1);
}

TEST_F(CancelaZeramento, UsuarioForaDaJanelaSoNaquelaEmpresa)
{
    Empresa(2);
    Fechar(1);
    Fechar(2);
    // Both companies first get a window that contains the base date, then company 1 alone is moved
    // to 2027. The closings ran earlier, so the windows bear only on the cancellation.
    Exec("update CFGEMPRESACTB set DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ?", {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    Exec("update CFGEMPRESACTB set DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? where CODIGOEMPRESA = 1",
         {QDate(2027, 1, 1), QDate(2027, 12, 31)});
    // The user is changed after the closings, so only the cancellation runs as user 2.
    Usuario(2);
    const QString arvore = Cancelar({{"pCodigoEmpresa", QStringLiteral("1;2")}});
    EXPECT_TRUE(arvore.contains(QStringLiteral("01/01/2027"))) << arvore;
    EXPECT_EQ(ContarZZ(1), 2);
    EXPECT_EQ(ContarZZ(2), 0);
    // The count belongs to company 2 alone, one entry per branch.
    EXPECT_TRUE(arvore.contains(QStringLiteral("Foram cancelados 2 lançamentos de zeramento."))) << arvore;
}

TEST_F(CancelaZeramento, ErroDoBancoDesfazTodasAsEmpresasEFalhaAExecucao)
{
    Empresa(2);
    Fechar(1);
    Fechar(2);
    // The trigger fails only on company 2, after company 1 has been processed. Finding company 1's
    // entries again at the end therefore proves that the whole run was undone, not just the
    // company that failed.
    if (Con().EhSQLite()) {
        Exec("create trigger LCTOCTB_FALHA before delete on LCTOCTB when old.CODIGOEMPRESA = 2 "
             "begin select raise(abort, 'falha injetada'); end");
    } else {
        // PostgreSQL needs a separate trigger function. It must return old, because a null from a
        // row-level before trigger would silently skip the delete for the other companies.
        Exec("create function LCTOCTB_FALHA() returns trigger language plpgsql as $f$ begin if old.CODIGOEMPRESA = 2 "
             "then raise exception 'falha injetada'; end if; return old; end $f$");
        Exec("create trigger LCTOCTB_FALHA before delete on LCTOCTB for each row execute function LCTOCTB_FALHA()");
    }
    m_dialogos->Responder(QStringLiteral("Sim"));
    // Run directly instead of through Cancelar(), because the test reads Desfeito() and TeveErro()
    // from the object afterwards.
    auto* dp = Nutilform::CriarDMNovo<TVornDPCancelaZeramentoCtb>(kCancela);
    std::unique_ptr<TnDM> dono(dp);
    dp->npqPowerParam.Param(QStringLiteral("pDataBase")).SetValue(QStringLiteral("31/12/2026"));
    ExecutarProcesso(*dp, false);
    const QString arvore = dp->Tree().Texto();
    EXPECT_TRUE(arvore.contains(QStringLiteral("Erro ao efetuar o Zeramento Contábil."))) << arvore;
    // The database's own message must reach the tree next to the general one.
    EXPECT_TRUE(arvore.contains(QStringLiteral("falha injetada"))) << arvore;
    EXPECT_TRUE(dp->Desfeito());
    EXPECT_TRUE(dp->TeveErro());
    EXPECT_EQ(ContarZZ(1), 2);
    EXPECT_EQ(ContarZZ(2), 2);
    EXPECT_FALSE(Con().InTransaction(1));
}

TEST_F(CancelaZeramento, BotaoCancelarDeixaAsEmpresasSeguintes)
{
    for (int e : {2, 3})
        Empresa(e);
    // Three closed companies are the least that can show one finished, one in progress and one not
    // started when the button is pressed.
    for (int e : {1, 2, 3})
        Fechar(e);
    auto* dp = Nutilform::CriarDMNovo<TVornDPCancelaZeramentoCtb>(kCancela);
    std::unique_ptr<TnDM> dono(dp);
    dp->npqPowerParam.Param(QStringLiteral("pDataBase")).SetValue(QStringLiteral("31/12/2026"));
    TnFraProgresso* progresso = dp->CriarProgresso();
    // the user presses cancel as the second company starts, and confirms
    progresso->Observar([progresso](const TnFraProgresso& p) {
        // Testing Cancelado() keeps later notifications for the same company from pressing the
        // button again, which would ask for an answer that was not queued.
        if (p.Total().texto == QLatin1String("EMPRESA TESTE 2") && !p.Cancelado())
            progresso->btnCancelarClick();
    });
    // Two answers are queued: one confirms the run, the other confirms the cancel button. None may
    // be left over at the end.
    m_dialogos->Responder(QStringLiteral("Sim"));
    m_dialogos->Responder(QStringLiteral("Sim"));
    ExecutarProcesso(*dp, false);
    const QString arvore = dp->Tree().Texto();
    EXPECT_EQ(m_dialogos->RespostasPendentes(), 0);
    EXPECT_EQ(ContarZZ(1), 0) << arvore;
    // The company in progress is still completed, and the work already done is kept. Only company
    // 3 retains its two entries, although the tree names it.
    EXPECT_EQ(ContarZZ(2), 0) << arvore;
    EXPECT_EQ(ContarZZ(3), 2) << arvore;
    EXPECT_TRUE(arvore.contains(QStringLiteral("Empresa: 0003 - EMPRESA TESTE 3"))) << arvore;
    EXPECT_FALSE(Con().InTransaction(1));
}

// Balances of the engine per account, branch and type on the base date and the day after,
// with the stored tables: what the closing changes and its cancellation must give back.
class CancelaRestaura : public CancelaZeramento
{
protected:
    using Foto = QMap<QString, QString>;
    // Takes a comparable picture from two sources: the stored balance tables, and the balances the
    // engine calculates for company e. Values become text with two decimals, so comparing two
    // pictures is a comparison to the cent.
    Foto Fotografar(int e)
    {
        Foto f;
        for (const auto& t : ProdutoTeste::kTabelasSaldoArmazenado) {
            // There is no company filter here: the stored tables are read whole, so a change to
            // another company's rows would also show.
            const auto linhas = ProdutoTeste::Ler(
                Con(), QStringLiteral("select %1, VALORDEB, VALORCRED from %2").arg(QLatin1String(t.colunas), QLatin1String(t.nome)));
            for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
                f.insert(QString::fromLatin1(t.nome) + '|' + it.key(),
                         it.value().first.ToString(2) + ' ' + it.value().second.ToString(2));
        }
        auto dp = std::unique_ptr<TnDMPowerParam>(
            Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
        // Four runs, two dates by two balance types. Date and type are part of the key because
        // QMap::insert replaces the value of an equal key, and the runs would otherwise overwrite
        // each other.
        for (const QDate& d : {kBase, kBase.addDays(1)})
            for (const char* tipo : {"0", "1"}) {
                // The same object serves all four runs, so its parameters are cleared before each
                // one is set up.
                dp->LimparParamsINI();
                for (const auto& [a, v] : std::vector<std::pair<const char*, QString>>{
                         {"pCodigoEmpresa", QString::number(e)}, {"pDataInicial", d.toString("dd/MM/yyyy")},
                         {"pDataFinal", d.toString("dd/MM/yyyy")}, {"pRelacionarEstab", "1"}, {"pTotalizarSintetica", "0"},
                         {"pTipoSaldoCtb", tipo}})
                    dp->npqPowerParam.Param(QLatin1String(a)).SetValue(v);
                dp->Executar();
                TnClientDataSet& ds = *dp->nClientDataSet;
                for (ds.First(); !ds.Eof(); ds.Next())
                    f.insert(QStringLiteral("motor|%1|%2|%3|%4")
                                 .arg(d.toString(Qt::ISODate), QLatin1String(tipo), ds.FieldByName("CONTACTB")->AsString(),
                                      ds.FieldByName("CODIGOESTAB")->AsString()),
                             ds.FieldByName("SALDOATUAL")->AsDecimal().ToString(2));
            }
        return f;
    }
    // Rows of one branch of the engine's balances.
    static Foto DaFilial(const Foto& f, int estab)
    {
        Foto r;
        // The prefix leaves out the stored table rows. The bar in the suffix makes the branch
        // match whole: "|1" does not match a key ending in "|11".
        for (auto it = f.cbegin(); it != f.cend(); ++it)
            if (it.key().startsWith(QLatin1String("motor|")) && it.key().endsWith(QStringLiteral("|%1").arg(estab)))
                r.insert(it.key(), it.value());
        return r;
    }
};

TEST_F(CancelaRestaura, FecharECancelarDevolveOsSaldosAoCentavo)
{
    ContasConciliacao();
    DadosConciliacao();
    Lancar(1, 1, kBase, 101, 3101, "55.55");   // typed on the base date, not a closing entry
    Configurar(1, {2});
    // Taken once all entries and settings are in place, so that only the closing and its
    // cancellation lie between the pictures.
    const Foto antes = Fotografar(1);
    // Without rows for branch 2, the branch comparison further down would hold for two empty maps
    // and prove nothing.
    ASSERT_FALSE(DaFilial(antes, 2).isEmpty());
    Rodar(QStringLiteral("1"));
    ASSERT_GT(ContarZZ(1), 0) << m_arvore.Texto();
    // The closing must visibly change the balances, otherwise finding them equal after the
    // cancellation would say nothing.
    ASSERT_NE(Fotografar(1), antes);
    Cancelar({});
    EXPECT_EQ(Fotografar(1), antes);
    EXPECT_EQ(Valor("select count(*) from LCTOCTB where DATALCTOCTB = ? and CODIGOORIGLCTOCTB = 'AA'", {kBase}).toInt(), 1);
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);

    // branch 2 only: its balances come back, branch 1 stays closed
    m_arvore.Limpar();
    Rodar(QStringLiteral("1"));
    // A second reference, taken while closed: branch 2 must go back to antes, while branch 1 must
    // stay as in this one.
    const Foto fechado = Fotografar(1);
    Cancelar({{"pCodigoEstab", QStringLiteral("2")}});
    const Foto depois = Fotografar(1);
    EXPECT_EQ(DaFilial(depois, 2), DaFilial(antes, 2));
    EXPECT_EQ(DaFilial(depois, 1), DaFilial(fechado, 1));
    EXPECT_GT(ZZ(1, 1), 0);
    EXPECT_EQ(ZZ(1, 2), 0);
    // DaFilial() drops the stored tables, so this check covers them after the partial
    // cancellation.
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

TEST_F(CancelaRestaura, EmpresaIFRSVoltaAoPeriodoAberto)
{
    Empresa(3);
    IFRS(3);
    Periodo(3, 1);
    Configurar(3, {2});
    // The three entries use the types LF, LS and LN, so both passes of balance type 2 have
    // something to close and to give back.
    Lancar(3, 1, kJun, 101, 3101, "100.00", "LF");
    Lancar(3, 1, kJun, 101, 3101, "80.00", "LS");
    Lancar(3, 2, kJun, 4101, 101, "12.34", "LN");
    const Foto antes = Fotografar(3);
    Rodar(QStringLiteral("3"), 2);
    ASSERT_EQ(Situacao(3), 2) << m_arvore.Texto();
    Cancelar({{"pCodigoEmpresa", QStringLiteral("3")}, {"pTipoSaldoCtb", QStringLiteral("2")}});
    EXPECT_EQ(Fotografar(3), antes);
    EXPECT_EQ(ContarZZ(3), 0);
    // The picture holds balances only, so the return of the period from 2 to 1 has to be checked
    // separately.
    EXPECT_EQ(Situacao(3), 1);
}

TEST_F(CancelaRestaura, MoedaFuncionalSoAsLinhasDaDataDasFiliais)
{
    Fechar(1);
    // Inserts a functional currency row for company 1 directly; the tests vary only key, branch
    // and date.
    const auto linha = [](int chave, int estab, const QDate& d) {
        Exec("insert into ZERAMENTOCTBMOEDA (CODIGOEMPRESA, CHAVEZERAMENTO, CODIGOESTAB, DATAZERAMENTO, TIPOLANCAMENTO, "
             "CONTACTBDEB, CONTACTBCRED, VALORZERAMENTO) values (1, ?, ?, ?, 'LN', 3101, 239, 10)",
             {chave, estab, d});
    };
    // Only the first of these rows has both the requested branch and the base date. The second
    // differs in branch and the third in date, so 1 is cancelled and 2 of the 3 remain.
    linha(1, 1, kBase);
    linha(2, 2, kBase);
    linha(3, 1, QDate(2026, 11, 30));
    const Foto antes = Fotografar(1);
    const QString arvore = Cancelar({{"pMoedaFuncional", QStringLiteral("1")}, {"pCodigoEstab", QStringLiteral("1")}});
    EXPECT_TRUE(arvore.contains(QStringLiteral("Foram cancelados 1 lançamentos de zeramento."))) << arvore;
    EXPECT_EQ(Valor("select count(*) from ZERAMENTOCTBMOEDA where CODIGOESTAB = 1 and DATAZERAMENTO = ?", {kBase}).toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from ZERAMENTOCTBMOEDA").toInt(), 2);
    // The ordinary closing entries from Fechar() must survive a functional currency cancellation,
    // and the balances must not move either.
    EXPECT_EQ(ContarZZ(1), 2);
    EXPECT_EQ(Fotografar(1), antes);
    EXPECT_EQ(ProdutoTeste::DiferencasSaldosArmazenados(Con()), 0);
}

// ---------------------------------------------------------------- the closing query

class ConsultaZeramentos : public CancelaZeramento
{
protected:
    void SetUp() override
    {
        CancelaZeramento::SetUp();
        // The expected lines show user names, so users 1 and 2 are added where the base set-up has
        // not already created them.
        for (int u : {1, 2})
            if (Valor("select count(*) from USUARIO where CODIGOUSUARIO = ?", {u}).toInt() == 0)
                Exec("insert into USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO) values (?, ?, ?)",
                     {u, QStringLiteral("u%1").arg(u), QStringLiteral("USUARIO %1").arg(u)});
    }
    // A closing entry written by a user at a moment.
    void ZZ(int estab, const QDate& base, int usuario, const QDateTime& quando)
    {
        // The key comes from the sequence, so entries alike in every other column can be inserted
        // repeatedly, which the grouping test needs. In this class the method hides the inherited
        // counting ZZ(int, int).
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB, CODIGOUSUARIO) "
             "values (1, ?, ?, ?, 'LN', 3101, 239, 1, ?, 1, 'ZZ', ?)",
             {Nutilsequence::ProximaChaveLctoCtb(Con(), 1), estab, base, quando, usuario});
    }
    // The lines "date|branch|user|day" and the message list.
    QStringList Consultar(const QDate& ini, const QDate& fim, QString* lista = nullptr, const QString& estab = QString())
    {
        auto* dp = Nutilform::CriarDMNovo<TVornDPConsultaZeramentosContabeis>(QStringLiteral("TVornDPConsultaZeramentosContabeis"));
        std::unique_ptr<TnDM> dono(dp);
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEstab")).SetValue(estab);
        dp->npqPowerParam.Param(QStringLiteral("pDataInicial")).SetAsDate(ini);
        dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(fim);
        ExecutarProcesso(*dp, false);
        // The "dataset" parameter must hand out the same object as the accessor, not a copy.
        EXPECT_EQ(dp->npqPowerParam.Objeto<TnClientDataSet>(QStringLiteral("dataset")), dp->cdsLctoZeramento());
        if (lista)
            *lista = dp->ListaMensagem().Texto();
        QStringList r;
        // The dataset is read through dp, which is destroyed on return, so the lines are copied
        // out as text first.
        TnClientDataSet& ds = *dp->cdsLctoZeramento();
        // The time is included in each line on purpose: it shows whether entries were grouped by
        // day or by moment.
        for (ds.First(); !ds.Eof(); ds.Next())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(ds.FieldByName("DATALCTOCTB")->AsDate().toString("dd/MM/yyyy"), ds.FieldByName("NOMEESTAB")->AsString(),
                          ds.FieldByName("NOMEUSUARIO")->AsString(),
                          ds.FieldByName("DATAHORALCTOCTB")->AsDateTime().toString("dd/MM/yyyy HH:mm"));
        return r;
    }
};

TEST_F(ConsultaZeramentos, UmaLinhaPorDataFilialUsuarioEDia)
{
    // Two moments on one day, the second with seconds, so grouping by the exact time would split
    // them.
    const QDateTime manha(QDate(2027, 1, 5), QTime(9, 15)), tarde(QDate(2027, 1, 5), QTime(17, 40, 12));
    // user 1 closed both branches twice on the same day (two entries each time), user 2 once
    for (const QDateTime& q : {manha, tarde})
        for (int estab : {1, 2})
            for (int i = 0; i < 2; ++i)
                ZZ(estab, kBase, 1, q);
    ZZ(1, kBase, 2, QDateTime(QDate(2027, 1, 6), QTime(8, 0)));
    ZZ(1, QDate(2025, 12, 31), 1, manha);   // outside the range
    QString lista;
    // Nine entries fall in the range: 2 moments x 2 branches x 2 entries for user 1, plus one for
    // user 2. They collapse into three lines, and the time reads 00:00 because only the day is
    // kept. The 2025 entry must not appear.
    const QStringList linhas = Consultar(QDate(2026, 1, 1), kBase, &lista);
    EXPECT_EQ(linhas, (QStringList{"31/12/2026|1 - FILIAL 1|1 - USUARIO 1|05/01/2027 00:00",
                                   "31/12/2026|1 - FILIAL 1|2 - USUARIO 2|06/01/2027 00:00",
                                   "31/12/2026|2 - FILIAL 2|1 - USUARIO 1|05/01/2027 00:00"}))
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("Lançamentos carregados com sucesso!"))) << lista;
    // Branch 2 holds only user 1's four entries of the same day, hence a single line.
    EXPECT_EQ(Consultar(QDate(2026, 1, 1), kBase, nullptr, QStringLiteral("2")).size(), 1);
    // an empty range
    lista.clear();
    // Finding nothing is not an error: the list is empty and the success message still appears.
    EXPECT_TRUE(Consultar(QDate(2024, 1, 1), QDate(2024, 12, 31), &lista).isEmpty());
    EXPECT_TRUE(lista.contains(QStringLiteral("Lançamentos carregados com sucesso!"))) << lista;
}

} // namespace
