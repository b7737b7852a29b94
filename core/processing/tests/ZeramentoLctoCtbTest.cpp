// Year-end closing of result accounts: the entries of single and double entry, the groups of
// rows, the checks of a pass, the per-company balance types, a pass that fails or a run the
// user cancels, the transfer to profit or loss, the users' next window and the IFRS period,
// and a reconciliation of the closed balances with sums computed from the tables.
#include "ZeramentoCtbTeste.h"

#include "core/plan/VornDPDefLctoUsu_U.h"
#include "host/core/Formatacao_U.h"
#include "host/product/Woconsts_U.h"

namespace {

using namespace ZeramentoCtbTeste;

// The users' posting-window process, as the closing finds it by name.
void RegistrarDefLctoUsu()
{
    // ClasseRegistrada keeps a second caller from registering the class again. Nothing here takes
    // the registration back, so NovoPeriodoDosUsuariosEPeriodoIFRS, which first closes with the
    // class absent, must not run in a process where this was already called.
    if (!Nutilform::ClasseRegistrada(QStringLiteral("TVornDPDefLctoUsu")))
        Nutilform::nRegisterClass<TVornDPDefLctoUsu>(QStringLiteral("TVornDPDefLctoUsu"), Nutilform::TnTipoClasse::Processo);
}

// Every update on `tabela` refused by the database.
void FalharAtualizacao(const QString& tabela)
{
    // SQLite takes the failing statement inside the trigger itself, so one create is enough and
    // the function ends here.
    if (ConexaoHost().EhSQLite()) {
        Exec(QStringLiteral("create trigger FALHA_TESTE before update on %1 begin select raise(abort, 'falha injetada'); end")
                 .arg(tabela));
        return;
    }
    // In PostgreSQL a trigger can only call a function that already exists, hence this order. The
    // function needs no return, since it raises on each call.
    Exec("create function FALHA_TESTE() returns trigger language plpgsql as $f$ begin raise exception 'falha injetada'; "
         "end $f$");
    Exec(QStringLiteral("create trigger FALHA_TESTE before update on %1 for each row execute function FALHA_TESTE()").arg(tabela));
}

// Company 1's users' window ("inicio..fim", "-" when empty): the accounting one (branch 0) or a
// branch's fiscal one.
QString Janela(const QString& tabela, int estab)
{
    // The company is fixed at 1. Branch 0 adds no CODIGOESTAB condition, as CFGEMPRESACTB is read
    // by company alone.
    const QVariantList l = Nutilproduto::PegarLinha(
        QStringLiteral("select DATAINICIALLCTOUSU, DATAFINALLCTOUSU from %1 where CODIGOEMPRESA = 1%2")
            .arg(tabela, estab ? QStringLiteral(" and CODIGOESTAB = %1").arg(estab) : QString()));
    // A missing row and a null start date both give an invalid date and so "-". Only the start
    // decides; the end is formatted as it comes.
    const QDate i = l.isEmpty() ? QDate() : Nutilproduto::ParaData(l.at(0));
    return i.isValid() ? i.toString(Qt::ISODate) + ".." + Nutilproduto::ParaData(l.at(1)).toString(Qt::ISODate)
                       : QStringLiteral("-");
}

TEST_F(Zeramento, PartidaDobradaESimplesPorNaturezaESinal)
{
    // revenue 3101 credit 1000; revenue 3102 debit 200 (reversed); expense 4101 debit 300
    Lancar(1, 1, kJun, 101, 3101, "1000.00");
    Lancar(1, 1, kJun, 3102, 101, "200.00");
    Lancar(1, 2, kJun, 4101, 101, "300.00");
    // Expected rows read "debit>credit value branch type". Type 2 writes one row with both
    // accounts; type 1 writes two rows with one side each, the other left blank. The same three
    // balances therefore give one group of 3 rows or one of 6.
    const struct { int tipo; QStringList linhas; std::vector<int> grupos; } casos[] = {
        {2, {"3101>239 1000.00 1 LN", "239>3102 200.00 1 LN", "239>4101 300.00 2 LN"}, {3}},
        {1, {"3101> 1000.00 1 LN", ">239 1000.00 1 LN", "239> 200.00 1 LN", ">3102 200.00 1 LN", "239> 300.00 2 LN",
             ">4101 300.00 2 LN"}, {6}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Only the closing's own rows go. The entries posted above stay, so the second case closes
        // the same balances as the first.
        Exec("delete from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ'");
        m_arvore.Limpar();
        Configurar(1, {c.tipo});
        // The object is declared here rather than inside Rodar because its `grupos` is read after
        // the run.
        ZeramentoTeste z;
        const QString arvore = Rodar(z, QStringLiteral("1"));
        // Both lists are sorted, so the test fixes which rows are written but not their order.
        QStringList linhas = LinhasZZ(1), esperadas = c.linhas;
        linhas.sort();
        esperadas.sort();
        EXPECT_EQ(linhas, esperadas) << arvore;
        EXPECT_EQ(z.grupos, c.grupos);
        EXPECT_TRUE(arvore.contains(QStringLiteral("Empresa: 0001 - EMPRESA TESTE 1"))) << arvore;
        EXPECT_TRUE(arvore.contains(QStringLiteral("Zeramento realizado com sucesso! Foram criados %1 lançamentos contábeis.")
                                        .arg(c.linhas.size())))
            << arvore;
        // history and the complement template of the counterpart side
        EXPECT_EQ(Valor("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ' and CODIGOHISTCTB = 1 "
                        "and COMPLHIST like 'ZERA%2026'").toInt(),
                  c.linhas.size());
        for (qint64 conta : {3101, 3102, 4101})
            EXPECT_EQ(SaldoDevedor(1, conta), Decimal()) << conta;
        // Balances are debit minus credit, so a profit is negative on the counterpart: 1000
        // credited, 200 and 300 debited, -1000 + 200 + 300 = -500.
        EXPECT_EQ(SaldoDevedor(1, kConPart), Dec("-500.00"));
        // a second run finds nothing to close
        m_arvore.Limpar();
        // The result accounts are already at zero after the first run, so no balance row is left
        // and the closing says so instead of reporting zero entries as a success.
        EXPECT_TRUE(Rodar(QStringLiteral("1")).contains(QStringLiteral(
            "Não houve lançamentos contábeis para o zeramento. Verifique se o zeramento já foi realizado.")));
    }
}

TEST_F(Zeramento, GruposDeCemLinhasDeSaldo)
{
    // The standard 3.1 accounts make way for 150 new ones, 3101 to 3250, whose numbers the loops
    // below can compute. The classification is padded to three digits, so account 3107 is 3.1.007.
    Exec("delete from PLANOESPEC where CODIGOEMPRESA = 1 and CLASSIFCONTA like '3.1.%'");
    for (int i = 1; i <= 150; ++i)
        Conta(1, 3100 + i, 2, QStringLiteral("3.1.%1").arg(i, 3, 10, QLatin1Char('0')));
    // A group is counted in balance rows, not in the entries they produce. With 150 accounts in
    // single entry the groups hold 100 and 50 balances, thus 200 and 100 entries. Exactly 100
    // accounts must leave no empty second group, and 101 must open one for the last account.
    const struct { int contas; int tipo; std::vector<int> grupos; } casos[] = {
        {150, 1, {200, 100}}, {100, 2, {100}}, {101, 2, {100, 1}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contas);
        // All entries are removed here, not just the closing's, because each case posts to a
        // different number of accounts.
        Exec("delete from LCTOCTB");
        for (int i = 1; i <= c.contas; ++i)
            Lancar(1, 1, kJun, 101, 3100 + i, "10.00");
        Configurar(1, {c.tipo});
        ZeramentoTeste z;
        Rodar(z, QStringLiteral("1"));
        EXPECT_EQ(z.grupos, c.grupos);
        EXPECT_EQ(ContarZZ(), c.contas * (c.tipo == 1 ? 2 : 1));
    }
}

TEST_F(Zeramento, RecusasDoPasse)
{
    // There is a balance to close, so a count of zero rows below comes from the refusal and not
    // from an empty period.
    Lancar(1, 1, kJun, 101, 3101, "1000.00");
    // The counterpart is refused when it falls in what is being closed, whether through the groups
    // (391 in group 3) or through the extra classification (kConPart under 2.3 while group 4 is
    // closed). The third case asks for the transfer while no profit account has been defined.
    const struct { const char* nome; Cfg cfg; bool definicoes; const char* msg; } casos[] = {
        {"contrapartida no grupo zerado", {2, 391, "3"}, false, "não pode pertencer a um grupo"},
        {"sem grupos", {2, kConPart, ""}, false, "Não houve grupos configurados para o zeramento."},
        {"transferência sem lucro", {2, kConPart, "34", "", true}, false,
         "Não foi encontrada na definição das contas o tipo de conta: Balancete Simulado e Zeramento - Lucro"},
        {"contrapartida fora do plano", {2, 999, "34"}, false, "não existe no plano de contas"},
        {"contrapartida em outra classificação zerada", {2, kConPart, "4", "2.3"}, false, "não pode pertencer a um grupo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_arvore.Limpar();
        Configurar(1, c.cfg);
        const QString arvore = Rodar(QStringLiteral("1"));
        // The messages are plain char literals with accents, so they are decoded as UTF-8 before
        // the comparison.
        EXPECT_TRUE(arvore.contains(QString::fromUtf8(c.msg))) << arvore;
        EXPECT_TRUE(arvore.contains(QStringLiteral("Não foi possivel concluir o processo do zeramento!"))) << arvore;
        EXPECT_EQ(ContarZZ(), 0);
    }
    // the counterpart 3.9.01 is accepted when only group 4 is closed
    m_arvore.Limpar();
    // Account 3101 still holds its 1000.00, yet a single row is expected: group 3 is not
    // configured, so only the 40.00 of 4101 is closed, against 391.
    Lancar(1, 1, kJun, 4101, 101, "40.00");
    Configurar(1, {2, 391, "4"});
    EXPECT_TRUE(Rodar(QStringLiteral("1")).contains(QStringLiteral("Zeramento realizado com sucesso! Foram criados 1 ")));
    EXPECT_EQ(LinhasZZ(1), QStringList{QStringLiteral("391>4101 40.00 1 LN")});
    // a base date outside the fiscal year
    m_arvore.Limpar();
    // The fiscal year now ends a month before the December base date of the run.
    Exec("update CFGEMPRESACTB set DATAFINALEXERC = ? where CODIGOEMPRESA = 1", {QDate(2026, 11, 30)});
    EXPECT_TRUE(Rodar(QStringLiteral("1")).contains(QStringLiteral("posterior ao fim do exercício social")));
}

TEST_F(Zeramento, EmpresaSemFilial1EListasDeTipoPorEmpresa)
{
    // company 2 has only branch 2 (closed all the same); company 1 opts for IFRS
    Empresa(2, 2, 2);
    IFRS(1);
    // One balance of each type. Normal entries (LN) count in both IFRS passes: the fiscal one
    // closes 100 + 5 = 105 and the corporate one 70 + 5 = 75.
    Lancar(1, 1, kJun, 101, 3101, "100.00", "LF");
    Lancar(1, 1, kJun, 101, 3101, "70.00", "LS");
    Lancar(1, 1, kJun, 101, 3101, "5.00", "LN");
    Lancar(2, 2, kJun, 101, 3101, "30.00");
    Configurar(1, {2});
    Configurar(2, {2});
    // Both passes are asked for in the whole run, but only company 1 opted for IFRS; company 2
    // must still get a single pass with LN rows.
    const QString arvore = Rodar(QStringLiteral("1;2"), 2);
    // IFRS: fiscal then corporate pass, each with its type and its own line
    EXPECT_EQ(LinhasZZ(1), (QStringList{QStringLiteral("3101>239 105.00 1 LF"), QStringLiteral("3101>239 75.00 1 LS")}))
        << arvore;
    EXPECT_TRUE(arvore.contains(QStringLiteral(" Tipo Saldo: Fiscal. "))) << arvore;
    EXPECT_TRUE(arvore.contains(QStringLiteral(" Tipo Saldo: Societário. "))) << arvore;
    // not IFRS: one pass, normal entries
    EXPECT_EQ(LinhasZZ(2), QStringList{QStringLiteral("3101>239 30.00 2 LN")}) << arvore;
    EXPECT_TRUE(arvore.contains(QStringLiteral("Empresa: 0002 - EMPRESA TESTE 2"))) << arvore;
    // The LN balance has to be added, because neither type reaches zero alone. LN stays at -5; LF
    // is -100 + 105 = 5 and LS is -70 + 75 = 5, so each sum is zero.
    for (const char* tipo : {"LF", "LS"})
        EXPECT_EQ(SaldoDevedor(1, 3101, 0, "LN") + SaldoDevedor(1, 3101, 0, tipo), Decimal()) << tipo;
}

TEST_F(Zeramento, PasseQueFalhaNaoDeixaLinhasEAsOutrasEmpresasFicam)
{
    // Companies 2 and 3 get 150 result accounts, enough for two groups of balances each.
    for (int e : {2, 3})
        Empresa(e, 150);
    // Company 1 closes before the failing one and company 3 after it, so the counts at the end
    // show that neither neighbour is affected.
    for (int e : {1, 2, 3}) {
        Configurar(e, {2});
        for (int i = 1; i <= (e == 1 ? 2 : 150); ++i)
            Lancar(e, 1, kJun, 101, 3100 + i, "1.00");
    }
    // the database refuses a row of company 2's second group of 100 (3240 is debited)
    if (Con().EhSQLite()) {
        // Account 3240 is the 140th, so the first group of company 2 has already been written when
        // the insert is refused. Only taking back the whole pass can bring its count to zero.
        Exec("create trigger LCTOCTB_FALHA before insert on LCTOCTB when new.CODIGOEMPRESA = 2 and new.CONTACTBDEB = 3240 "
             "begin select raise(abort, 'falha injetada'); end");
    } else {
        // The function must return `new` for the rows it lets through: a PostgreSQL "before" row
        // trigger that returns null silently skips the insert.
        Exec("create function LCTOCTB_FALHA() returns trigger language plpgsql as $f$ begin if new.CODIGOEMPRESA = 2 "
             "and new.CONTACTBDEB = 3240 then raise exception 'falha injetada'; end if; return new; end $f$");
        Exec("create trigger LCTOCTB_FALHA before insert on LCTOCTB for each row execute function LCTOCTB_FALHA()");
    }
    QString arvore;
    m_dialogos->Responder(0);
    // A company that fails does not make the process itself return an error text. The failure
    // shows in m_teveErro and in the message tree, which is why the three are checked separately.
    const QString erro = Processo({{"pCodigoEmpresa", QStringLiteral("1..3")}}, &arvore);
    EXPECT_EQ(erro, QString()) << arvore;
    EXPECT_TRUE(m_teveErro);
    EXPECT_TRUE(arvore.contains(QStringLiteral("Não foi possível gravar todos os lançamentos contábeis"))) << arvore;
    EXPECT_EQ(ContarZZ(1), 2);
    EXPECT_EQ(ContarZZ(2), 0);
    EXPECT_EQ(ContarZZ(3), 150);
}

TEST_F(Zeramento, CancelarDeixaCadaEmpresaInteiraOuIntocada)
{
    for (int e : {2, 3})
        Empresa(e);
    for (int e : {1, 2, 3}) {
        Configurar(e, {2});
        IFRS(e);
        // One balance for each IFRS type, on different accounts. A company closed with two passes
        // gets two rows, and with a single pass one row.
        Lancar(e, 1, kJun, 101, 3101, "10.00", "LS");
        Lancar(e, 1, kJun, 101, 3102, "20.00", "LF");
    }
    // the user cancels as the second company starts: with one pass per company it runs to its
    // end; with two its first pass is taken back
    const struct { int tipoSaldo; int segunda; } casos[] = {{0, 1}, {2, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoSaldo);
        Exec("delete from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ'");
        m_arvore.Limpar();
        // This answers the confirmation that the cancel button asks for. The check on pending
        // answers at the end of the case proves that the question was really put.
        m_dialogos->Responder(QStringLiteral("Sim"));
        // The text of the total is cleared before the observer is attached, so a company name left
        // by the preceding case cannot set off the cancel too early.
        m_progresso.SetProgressoTotal(0, QStringLiteral(""));
        // The observer acts on the company name shown in the total progress. Later notices may
        // carry the same name, so it also tests Cancelado() and does not press the button twice.
        const int id = m_progresso.Observar([this](const TnFraProgresso& p) {
            if (p.Total().texto == QLatin1String("EMPRESA TESTE 2") && !p.Cancelado())
                m_progresso.btnCancelarClick();
        });
        // The preceding case ended cancelled; without this reset the next run would start in that
        // state.
        m_progresso.SetCancelado(false);
        const QString arvore = Rodar(QStringLiteral("1..3"), c.tipoSaldo);
        // The observer is detached before the next case attaches its own, otherwise two of them
        // would press the button.
        m_progresso.DeixarDeObservar(id);
        // Company 1 had finished before the cancel and keeps all its rows: one per pass.
        EXPECT_EQ(ContarZZ(1), c.tipoSaldo == 2 ? 2 : 1) << arvore;
        EXPECT_EQ(ContarZZ(2), c.segunda) << arvore;
        EXPECT_EQ(ContarZZ(3), 0) << arvore;
        // The third company still gets its heading in the tree although nothing is written for it.
        EXPECT_TRUE(arvore.contains(QStringLiteral("Empresa: 0003 - EMPRESA TESTE 3"))) << arvore;
        EXPECT_EQ(m_dialogos->RespostasPendentes(), 0);
    }
}

TEST_F(Zeramento, TransferenciaParaLucroOuPrejuizo)
{
    Definicoes(1);
    // accumulated profit 500 (credit), adjustments 50 with the opposite sign (debit)
    Implantar(1, 1, 231, -1, "500.00");
    Implantar(1, 1, 233, 1, "50.00");
    // Traced as debit minus credit: a profit of 1000 - 300 = 700 takes 231 from -500 to -1200; a
    // loss of 400 - 100 = 300 joins the 50 of adjustments on 232, giving 350.
    const struct { const char* nome; const char* receita; const char* despesa; qint64 destino; Decimal saldoDestino; } casos[] = {
        {"lucro", "1000.00", "300.00", 231, Dec("-1200.00")},   // 500 and the profit 700
        {"prejuízo", "100.00", "400.00", 232, Dec("350.00")},   // the loss 300 and the adjustments 50
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from LCTOCTB");
        m_arvore.Limpar();
        Lancar(1, 1, kJun, 101, 3101, c.receita);
        Lancar(1, 1, kJun, 4101, 101, c.despesa);
        Configurar(1, {2, kConPart, "34", "", true});
        const QString arvore = Rodar(QStringLiteral("1"));
        EXPECT_TRUE(arvore.contains(QStringLiteral("Transferência realizada com sucesso!"))) << arvore;
        // Besides the result accounts, the counterpart and the adjustments account must end empty,
        // since the transfer moves their balances on to 231 or 232.
        for (qint64 conta : {qint64(3101), qint64(4101), kConPart, qint64(233)})
            EXPECT_EQ(SaldoDevedor(1, conta), Decimal()) << conta << arvore;
        // The sum that follows fixes the account that is not the destination. In the profit case
        // 232 must hold just the 50 of adjustments; in the loss case 231 must keep its opening
        // -500.
        EXPECT_EQ(SaldoDevedor(1, c.destino), c.saldoDestino) << arvore;
        // the adjustments go to loss whatever the year; the profit account's own row writes nothing
        EXPECT_EQ(SaldoDevedor(1, 231) + SaldoDevedor(1, 232), c.saldoDestino + (c.destino == 231 ? Dec("50.00") : Dec("-500.00")));
        // No row may debit and credit the same account, which is what transferring the profit
        // account to itself would produce. The next query also rules out rows that pair 231 with
        // 232 directly.
        EXPECT_EQ(Valor("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ' and CONTACTBDEB = CONTACTBCRED").toInt(), 0);
        EXPECT_EQ(Valor("select count(*) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ' and (CONTACTBDEB = 231 or "
                        "CONTACTBCRED = 231) and (CONTACTBDEB = 232 or CONTACTBCRED = 232)").toInt(), 0);
    }
}

TEST_F(Zeramento, NovoPeriodoDosUsuariosEPeriodoIFRS)
{
    Lancar(1, 1, kJun, 101, 3101, "10.00");
    Configurar(1, {2});
    // The window runs past the base date, so there is a remainder to open as the next one: it will
    // start on 01/01/2027 and keep the end of 30/06/2027.
    Exec("update CFGEMPRESACTB set DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? where CODIGOEMPRESA = 1",
         {QDate(2026, 1, 1), QDate(2027, 6, 30)});
    IFRS(1);
    Exec("insert into STATUSEXERCSOCIALCTB (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, SITUACAO, CODIGOUSUARIO, DATAHORALCTO) "
         "values (1, ?, ?, 1, 1, ?)",
         {QDate(2026, 1, 1), QDate(2026, 12, 31), QDateTime::currentDateTime()});
    // a user without the window process's right, who may generate the new window
    Usuario(2, {QStringLiteral("DireitoGerarNovoPeriodoPeloZeramento"), QStringLiteral("DireitoLctoCtb")});
    // not registered: reported, the closing goes on
    {
        // This run must come before RegistrarDefLctoUsu. The missing class costs only the new
        // window: the closing row is written and the IFRS period still moves from status 1 to 2.
        const QString arvore = Rodar(QStringLiteral("1"));
        EXPECT_TRUE(arvore.contains(QStringLiteral("Erro ao gerar novo período de lançamentos para usuário. Classe "
                                                   "\"TVornDPDefLctoUsu\" não registrada")))
            << arvore;
        EXPECT_EQ(ContarZZ(), 1);
        EXPECT_EQ(Valor("select SITUACAO from STATUSEXERCSOCIALCTB where CODIGOEMPRESA = 1").toInt(), 2);
        EXPECT_TRUE(arvore.contains(QStringLiteral("Período IFRS alterado para Zeramento."))) << arvore;
    }
    // the real window process: branch 1's fiscal window is already set, branch 2's is empty
    RegistrarDefLctoUsu();
    for (int b : {1, 2})
        Exec("insert into CFGESTABFIS (CODIGOEMPRESA, CODIGOESTAB) values (1, ?)", {b});
    // The fiscal window of branch 1 is expected unchanged in all the cases below, since only an
    // empty one is filled.
    Exec("update CFGESTABFIS set DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? where CODIGOESTAB = 1",
         {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    const QString erro = QStringLiteral("Erro ao gerar novo período de lançamentos para usuário. ");
    const QString sucesso = QStringLiteral("Novo período de lançamentos para usuários gerado com sucesso (01/01/2027 a 30/06/2027)");
    // `janelas` lists three windows after the run: the company's, then those of branches 1 and 2.
    // The company's starts in 2026 when the generation fails and in 2027 when it succeeds.
    const struct { const char* nome; QDate fimExerc; bool falhar; QString linha; QString janelas; } casos[] = {
        // the next window lies outside the fiscal year still open: refused, not reported as done
        {"exercício de 2026", QDate(2026, 12, 31), false,
         erro + "Empresa 1 - EMPRESA TESTE 1: o período informado está fora do exercício social",
         "2026-01-01..2027-06-30 2026-01-01..2026-12-31 -"},
        {"exercício estendido", QDate(2027, 12, 31), false, sucesso,
         "2027-01-01..2027-06-30 2026-01-01..2026-12-31 2027-01-01..2027-06-30"},
        // what the window process wrote before failing goes with it; the closing stays
        {"falha ao gravar", QDate(2027, 12, 31), true, erro, "2026-01-01..2027-06-30 2026-01-01..2026-12-31 -"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without removing the earlier closing rows there would be nothing left to close, and
        // ContarZZ() could not show that this run wrote its own.
        Exec("delete from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ'");
        // A case that succeeds moves the company's window and fills branch 2's, so both are put
        // back before each run.
        Exec("update CFGEMPRESACTB set DATAFINALEXERC = ?, DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? "
             "where CODIGOEMPRESA = 1",
             {c.fimExerc, QDate(2026, 1, 1), QDate(2027, 6, 30)});
        Exec("update CFGESTABFIS set DATAINICIALLCTOUSU = null, DATAFINALLCTOUSU = null where CODIGOESTAB = 2");
        // The trigger comes after the resets, because it would refuse the update on CFGESTABFIS
        // just above. It is not dropped inside the loop, so the failing case has to stay last.
        if (c.falhar)
            FalharAtualizacao(QStringLiteral("CFGESTABFIS"));
        m_arvore.Limpar();
        const QString arvore = Rodar(QStringLiteral("1"));
        EXPECT_TRUE(arvore.contains(c.linha)) << arvore;
        // The success line must appear in the successful case and be absent from the others, so a
        // refusal is never also announced as done.
        EXPECT_EQ(arvore.contains(sucesso), c.linha == sucesso) << arvore;
        EXPECT_EQ(Janela("CFGEMPRESACTB", 0) + " " + Janela("CFGESTABFIS", 1) + " " + Janela("CFGESTABFIS", 2), c.janelas);
        // The window is generated for a user who lacks this right, and the run must not leave the
        // right granted behind it.
        EXPECT_FALSE(nDMDireitoUsuario()->TemDireito(QStringLiteral("actTVornDPDefLctoUsu")));
        EXPECT_EQ(ContarZZ(), 1);
    }
}

// An entry register opened before the closing opens the next window refuses, afterwards, a date
// of the old window that the new one leaves out.
TEST_F(Zeramento, RegistroAbertoAntesSegueANovaJanela)
{
    Lancar(1, 1, kJun, 101, 3101, "10.00");
    Configurar(1, {2});
    Exec("update CFGEMPRESACTB set DATAFINALEXERC = ?, DATAINICIALLCTOUSU = ?, DATAFINALLCTOUSU = ? where CODIGOEMPRESA = 1",
         {QDate(2027, 12, 31), QDate(2026, 1, 1), QDate(2027, 6, 30)});
    RegistrarDefLctoUsu();
    // held to the window: no right to post outside it
    Usuario(2, {QStringLiteral("DireitoGerarNovoPeriodoPeloZeramento")});
    // The register is created and opened before the closing and kept through it. One opened
    // afterwards would not show whether a changed window reaches an object already in use.
    std::unique_ptr<TVornDMLctoCtb> dm(Nutilform::CriarDMNovo<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb")));
    dm->ConfigurarSemTela();
    dm->SetImportacao(true);
    dm->Abrir();
    // Posts one entry dated `data` and returns the refusal message, or an empty string when it was
    // accepted and applied to the database.
    const auto lancar = [&](const char* data) {
        TnClientDataSet& ds = *dm->nClientDataSet;
        try {
            ds.Append();
            const std::pair<const char*, const char*> campos[] = {
                {"CODIGOEMPRESA", "1"}, {"CODIGOESTAB", "1"},   {"DATALCTOCTB", data},  {"CONTACTBDEB", "101"},
                {"CONTACTBCRED", "201"}, {"CODIGOHISTCTB", "1"}, {"COMPLHIST", "TESTE"}, {"VALORLCTOCTB", "5,00"}};
            // Values go in through SetText, as a user would type them: day first in the dates and
            // a decimal comma in "5,00".
            for (const auto& [campo, valor] : campos)
                dm->Campo(QString::fromLatin1(campo))->SetText(QString::fromLatin1(valor));
            ds.Post();
        } catch (const Exception& e) {
            // The refused row is still being inserted; cancelling it lets the next call append on
            // a clean dataset.
            ds.Cancel();
            return e.Message();
        }
        EXPECT_EQ(dm->ApplyUpdates(0), 0);
        return QString();
    };
    // December 2026 is inside the old window, 01/01/2026 to 30/06/2027, so the same register
    // accepts it now and must refuse it after the run.
    EXPECT_EQ(lancar("16/12/2026"), QString());
    EXPECT_TRUE(Rodar(QStringLiteral("1")).contains(QStringLiteral("gerado com sucesso (01/01/2027 a 30/06/2027)")));
    EXPECT_EQ(lancar("17/12/2026"), Format(Woconsts::VornSDataLctoForaDoLimiteUsu(), {"01/01/2027", "30/06/2027"}));
    // A date in both windows is still accepted, so the refusal above concerns the date and has not
    // left the register unusable.
    EXPECT_EQ(lancar("10/01/2027"), QString());
}

TEST_F(Zeramento, ProcessoRecusaAntesDaPerguntaENaoAbreTransacao)
{
    Lancar(1, 1, kJun, 101, 3101, "10.00");
    Configurar(1, {2});
    // the entry filter active on the base date
    SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("01/12/2026"));
    SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("31/12/2026"));
    SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("AA"));
    EXPECT_TRUE(Processo({}).contains(QStringLiteral("filtro de lançamentos contábeis está ativo")));
    // The filter is removed, otherwise it would refuse the next cases before their own parameters
    // were looked at.
    nDMGlobal().Limpar();
    // 31/02/2026 is well formed but does not exist, so the check has to go beyond the pattern of
    // the text.
    const struct { const char* nome; std::vector<std::pair<const char*, QString>> params; const char* msg; } recusas[] = {
        {"data inválida", {{"pDataBase", QStringLiteral("31/02/2026")}}, "inválido para o campo \"Data base\""},
        {"moeda funcional", {{"pMoedaFuncional", QStringLiteral("1")}}, "moeda funcional não está disponível"},
    };
    for (const auto& r : recusas)
        EXPECT_TRUE(Processo(r.params).contains(QString::fromUtf8(r.msg))) << r.nome;
    // An empty transcript after the three refusals proves that each one came before the
    // confirmation question.
    EXPECT_EQ(m_dialogos->Transcricao().size(), 0u);
    // "Não": nothing written, no transaction left open
    m_dialogos->Responder(QStringLiteral("Não"));
    // Declining is not an error: the text comes back empty, and only the transaction state and the
    // row count show that nothing was done.
    EXPECT_EQ(Processo({}), QString());
    EXPECT_FALSE(Con().InTransaction(1));
    EXPECT_EQ(ContarZZ(), 0);
    m_dialogos->Responder(QStringLiteral("Sim"));
    QString arvore;
    EXPECT_EQ(Processo({}, &arvore), QString());
    EXPECT_EQ(ContarZZ(), 1) << arvore;
    EXPECT_FALSE(Con().InTransaction(1));
}

// Reconciliation: two branches, groups 1 to 4, opening balances, entries changed and deleted
// after posting; after each kind of closing every result account is at zero in each branch,
// the counterpart holds the result of its branch, and assets equal liabilities plus equity.
TEST_F(Zeramento, ConciliacaoDosSaldosAposOZeramento)
{
    // The accounts are created once, while the entries and balances are rebuilt for each kind of
    // closing, so the second starts from unclosed accounts.
    ContasConciliacao();
    for (int tipo : {2, 1}) {
        SCOPED_TRACE(tipo);
        DadosConciliacao();
        // Result of each branch before closing, debit minus credit: a profit is negative. It is
        // taken now because these balances are zero afterwards.
        std::map<int, Decimal> resultado;
        for (int b : {1, 2})
            for (qint64 conta : {3101, 3102, 4101, 4102, 4103, 4104})
                resultado[b] += SaldoDevedor(1, conta, b);
        // Sums the balances of the accounts with TIPOCONTA 2 under a classification prefix.
        // Leaving out the other types avoids counting an amount again in a totalling account.
        const auto grupo = [&](const char* prefixo, int b) {
            std::vector<qint64> contas;
            {
                // The account numbers are collected first and the cursor is released with this
                // block, so it is not open while SaldoDevedor does its own reading.
                const auto c = Con().ExecuteQuery(QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = 1 "
                                                                 "and TIPOCONTA = 2 and CLASSIFCONTA like :p"),
                                                  {{QStringLiteral("p"), QString::fromLatin1(prefixo) + QStringLiteral("%")}});
                while (c->Next())
                    contas.push_back(c->Value(0).toLongLong());
            }
            Decimal s;
            for (qint64 conta : contas)
                s += SaldoDevedor(1, conta, b);
            return s;
        };
        std::map<int, Decimal> conPartAntes;
        for (int b : {1, 2}) {
            // The counterpart may already hold a balance, so its value is kept and only the
            // movement is compared later. The next check makes sure the data balances: with a
            // profit of 700, groups 1 and 2 must add up to 700 before the closing.
            conPartAntes[b] = SaldoDevedor(1, kConPart, b);
            EXPECT_EQ(grupo("1", b) + grupo("2", b), -resultado[b]) << b;
        }
        m_arvore.Limpar();
        Configurar(1, {tipo});
        const QString arvore = Rodar(QStringLiteral("1"));
        // the balance engine says zero for every account of groups 3 and 4 in each branch
        auto dp = std::unique_ptr<TnDMPowerParam>(
            Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TVornDPGerarSaldoCtbIndividual")));
        // Stored parameters are cleared so that the query depends only on those set below.
        dp->LimparParamsINI();
        for (const auto& [a, v] : std::vector<std::pair<const char*, const char*>>{
                 {"pCodigoEmpresa", "1"}, {"pDataInicial", "31/12/2026"}, {"pDataFinal", "31/12/2026"},
                 {"pClassifConta", "3;4"}, {"pRelacionarEstab", "1"}, {"pTotalizarSintetica", "0"}})
            dp->npqPowerParam.Param(QLatin1String(a)).SetValue(QString::fromLatin1(v));
        dp->Executar();
        int linhas = 0;
        for (dp->nClientDataSet->First(); !dp->nClientDataSet->Eof(); dp->nClientDataSet->Next(), ++linhas)
            EXPECT_EQ(dp->nClientDataSet->FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal(), Decimal())
                << dp->nClientDataSet->FieldByName(QStringLiteral("CONTACTB"))->AsString() << arvore;
        // With no rows the loop above would check nothing and pass, so at least one account must
        // have come back.
        EXPECT_GT(linhas, 0);
        // Once the counterpart has received the result, groups 1 and 2 must cancel out within each
        // branch; a result posted to the wrong branch would fail here even if the company's total
        // were right.
        for (int b : {1, 2}) {
            EXPECT_EQ(SaldoDevedor(1, kConPart, b) - conPartAntes[b], resultado[b]) << b;
            EXPECT_EQ(grupo("1", b) + grupo("2", b), Decimal()) << b;
        }
        // This matters for single entry, where each row has one side and a lost row would
        // unbalance the totals. In double entry each row counts in both sums.
        EXPECT_EQ(Soma("select sum(VALORLCTOCTB) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ' and CONTACTBDEB is not null"),
                  Soma("select sum(VALORLCTOCTB) from LCTOCTB where CODIGOORIGLCTOCTB = 'ZZ' and CONTACTBCRED is not null"));
    }
}

} // namespace
