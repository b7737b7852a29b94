// Account balance tree on both engines: the lookup filter by balance type, the rows of each
// grouping and how they unfold and fold, the running balance of the day's entries (a credit
// nature, entry types and another currency), the branch-0 row, double clicks, the printed rows.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaSaldoCtb_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

using Consulta = std::unique_ptr<TVornDPConsultaSaldoCtb>;

// The tree as "sign account dd/MM branch | previous debit credit movement current".
QStringList Arvore(TnClientDataSet& ds)
{
    // Walks from First to Eof, so the caller's current row is lost; tests call Ir again before
    // acting on a row.
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto t = [&ds](const char* c) { return ds.FieldByName(QLatin1String(c))->AsString(); };
        // An empty CONTROLE prints as a dot, which keeps the sign one character wide. An entry row
        // leaves the side it does not use blank, and the replace closes that gap: a credit of 50
        // after 100,00C reads "100,00C 50,00 50,00C 150,00C", four values instead of five.
        r << QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 %8 %9")
                 .arg(t("CONTROLE").isEmpty() ? QStringLiteral(".") : t("CONTROLE"), t("CONTACTB"),
                      ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate().toString(QStringLiteral("dd/MM")), t("CODIGOESTAB"),
                      t("SALDOANTERIOR"), t("DEBITO"), t("CREDITO"), t("MOVIMENTO"), t("SALDOATUAL"))
                 .replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    return r;
}

//   accounts of the test chart; March 2026, branch 1 unless said:
//   opening 01/01  31 Receitas 100 C
//   10/03  111 D / 31 C  50      10/03  31 D / 112 C  200
//   12/03  112 D / 22 C  40      10/03  111 D / 22 C  70 (branch 2)
class ConsultaSaldoCtb : public BancoBalancete
{
protected:
    // The base goes first, since Abertura and Lancar write to the database it prepares. Lancar
    // takes the debit account before the credit account; the -1 of Abertura is the credit side, so
    // 31 opens at 100,00C.
    void SetUp() override
    {
        BancoBalancete::SetUp();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        Abertura(1, QDate(2026, 1, 1), 1, 31, -1, "100");
        Lancar(1, QDate(2026, 3, 10), 1, 111, 31, "50");
        Lancar(1, QDate(2026, 3, 10), 1, 31, 112, "200");
        Lancar(1, QDate(2026, 3, 12), 1, 112, 22, "40");
        Lancar(1, QDate(2026, 3, 10), 2, 111, 22, "70");
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        BancoBalancete::TearDown();
    }
    // Fills the defaults, applies `params` over them and runs, so a test can replace a default, as
    // the company 2 test does. The returned pointer owns the module and its dataset: assigning a
    // new result to the same variable destroys the earlier tree.
    Consulta Rodar(const Params& params)
    {
        Consulta dp(Nutilform::CriarDMNovo<TVornDPConsultaSaldoCtb>(QStringLiteral("TVornDPConsultaSaldoCtb")));
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 3, 1));
        pq.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 3, 31));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        dp->Executar();
        return dp;
    }
    // Makes the row of `conta` on `dia` of March (and `estab`, -1 any) current.
    static void Ir(TVornDPConsultaSaldoCtb& dp, qint64 conta, int dia, int estab = -1)
    {
        // Account rows carry ORIGEMDADO 1 and entry rows 2, so an entry is not taken for its
        // account. Day 0 accepts any date. The early return leaves the cursor on the match;
        // without one the failure is recorded, but the test goes on with the cursor at the end.
        TnClientDataSet& ds = *dp.nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger() == 1
                && qint64(ds.FieldByName(QStringLiteral("CONTACTB"))->AsFloat()) == conta
                && (dia == 0 || ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate().day() == dia)
                && (estab < 0 || ds.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger() == estab))
                return;
        ADD_FAILURE() << "no row of " << conta << " on " << dia;
    }
    static void Tecla(TVornDPConsultaSaldoCtb& dp, int tecla, int shift = 0)
    {
        dp.nDBGridKeyDown(nullptr, tecla, shift);
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

// A blank filter, even one of spaces, yields the type condition alone; otherwise the given text
// stays in front and the condition follows in brackets after "and". LN belongs to both types, LS
// to type 0 and LF to type 1.
TEST(FiltroContaPorTipoSaldo, AcrescentaOsTiposAoFiltro)
{
    const struct { const char* filtro; int tipo; const char* esperado; } casos[] = {
        {"", 0, "TIPOCONTROLECONTABIL in ('LN', 'LS')"},
        {"  ", 1, "TIPOCONTROLECONTABIL in ('LN', 'LF')"},
        {"TIPOCONTA = 2", 0, "TIPOCONTA = 2 and (TIPOCONTROLECONTABIL in ('LN', 'LS'))"},
        {"TIPOCONTA = 2", 1, "TIPOCONTA = 2 and (TIPOCONTROLECONTABIL in ('LN', 'LF'))"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TVornDPConsultaSaldoCtb::FiltrarContaPorTipoSaldo(QLatin1String(c.filtro), c.tipo).toStdString(), c.esperado)
            << c.filtro << " " << c.tipo;
}

// The expected type is 0 before a run, 1 after a run that asks for 1, 0 after the rerun with 0,
// and 0 again once company 1 has lost its option row. The third step reuses the module, so a value
// kept from the run before would show.
TEST_F(ConsultaSaldoCtb, TipoDoSaldoDaUltimaExecucaoDecideOFiltro)
{
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(2020, 1, 1)});
    Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (1, ?, ?, 1)",
         {QDate(2020, 1, 1), QDate(2030, 12, 31)});
    // The IFRS control is reached through a free function, not through the module, so the test
    // resets it by hand after changing the tables, here with company 0 and later with LimparChave.
    // Otherwise an answer held from before could decide the run.
    ControleOpcaoIFRS().SetCodigoEmpresa(0);
    Consulta dp(Nutilform::CriarDMNovo<TVornDPConsultaSaldoCtb>(QStringLiteral("TVornDPConsultaSaldoCtb")));
    EXPECT_EQ(dp->TipoSaldoCtb(), 0) << "before the first run";
    dp = Rodar({{"pTipoSaldoCtb", "1"}, {"pContaCtb", "1"}});
    EXPECT_EQ(dp->TipoSaldoCtb(), 1);
    dp->npqPowerParam.Param(QStringLiteral("pTipoSaldoCtb")).SetValue(QStringLiteral("0"));
    dp->Executar();
    EXPECT_EQ(dp->TipoSaldoCtb(), 0);
    // a company without the IFRS option runs corporate whatever the parameter says
    Exec("delete from OPCAOIFRS");
    ControleOpcaoIFRS().LimparChave();
    dp = Rodar({{"pTipoSaldoCtb", "1"}, {"pContaCtb", "1"}});
    EXPECT_EQ(dp->TipoSaldoCtb(), 0);
}

// Rodar would fill both dates, so the module is built here with the final date alone. The
// exception must name the parameter left unset; one of another type escapes this catch and gtest
// reports it as a failure.
TEST_F(ConsultaSaldoCtb, DatasIncorretasRecusadas)
{
    Consulta dp(Nutilform::CriarDMNovo<TVornDPConsultaSaldoCtb>(QStringLiteral("TVornDPConsultaSaldoCtb")));
    dp->npqPowerParam.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 3, 31));
    try {
        dp->Executar();
        ADD_FAILURE() << "ran";
    } catch (const EnParam& e) {
        EXPECT_EQ(e.Parametro(), QStringLiteral("pDataInicial"));
    }
}

// With pTipoCons 0 an account has one row for the period, with the branches added up: 111 gets 50
// in branch 1 and 70 in branch 2, hence 120,00. The tree grows from 1 row to 2 and then 4, and
// folding 11 brings it back to 2.
TEST_F(ConsultaSaldoCtb, AgrupamentoContaAbreNivelANivelSemSinalNasAnaliticas)
{
    Consulta dp = Rodar({{"pContaCtb", "1"}, {"pTipoCons", "0"}});
    TnClientDataSet& ds = *dp->nClientDataSet;
    ASSERT_EQ(Arvore(ds).size(), 1);
    EXPECT_TRUE(Arvore(ds)[0].startsWith(QStringLiteral("+ 1 "))) << Arvore(ds)[0].toStdString();
    Ir(*dp, 1, 0);
    Tecla(*dp, Nutilform::vkMais);
    QStringList a = Arvore(ds);
    ASSERT_EQ(a.size(), 2) << a.join(u'\n').toStdString();
    EXPECT_TRUE(a[0].startsWith(QStringLiteral("- 1 ")));
    EXPECT_TRUE(a[1].startsWith(QStringLiteral("+ 11 "))) << "only the next level; 12 has no movement";
    Ir(*dp, 11, 0);
    Tecla(*dp, Nutilform::vkAbaixo, Nutilform::ssAlt);
    a = Arvore(ds);
    ASSERT_EQ(a.size(), 4) << a.join(u'\n').toStdString();
    EXPECT_TRUE(a[2].startsWith(QStringLiteral(". 111 ")));
    EXPECT_TRUE(a[3].startsWith(QStringLiteral(". 112 ")));
    EXPECT_TRUE(a[2].endsWith(QStringLiteral("| 0,00D 120,00 0,00 120,00D 120,00D"))) << a[2].toStdString();
    // a double click on a row without sign changes nothing
    Ir(*dp, 111, 0);
    dp->nDBGridDblClick(nullptr);
    // Read before Arvore runs, because Arvore moves the cursor.
    EXPECT_EQ(qint64(ds.FieldByName(QStringLiteral("CONTACTB"))->AsFloat()), 111);
    EXPECT_EQ(Arvore(ds), a);
    // Alt+Up folds 11 again
    Ir(*dp, 11, 0);
    Tecla(*dp, Nutilform::vkAcima, Nutilform::ssAlt);
    EXPECT_EQ(Arvore(ds).size(), 2);
}

// Account 31 carries 100 C from January, so 01/03 is listed for that balance although nothing
// moves on it. Section 2 of a line, counted from 0 and split at spaces, is the date.
TEST_F(ConsultaSaldoCtb, DiarioSemContasSemMovimentoListaOPrimeiroDia)
{
    Consulta dp = Rodar({{"pContaCtb", "31"}});
    QStringList dias;
    for (const QString& l : Arvore(*dp->nClientDataSet))
        dias << l.section(u' ', 2, 2);
    EXPECT_EQ(dias.join(u' ').toStdString(), "01/03 10/03") << Arvore(*dp->nClientDataSet).join(u'\n').toStdString();
    dp = Rodar({{"pContaCtb", "31"}, {"pImpSaldoZero", "1"}});
    EXPECT_EQ(Arvore(*dp->nClientDataSet).size(), 31) << "every day when rows without movement are listed";
}

// Day 10 starts at 100 C and takes a debit of 200 and a credit of 50: movement 150 D, balance 50
// D. The entries run in the order posted, the credit to 150 C and then the debit to 50 D, so the
// last one ends on the day's own balance.
TEST_F(ConsultaSaldoCtb, SaldoCorrenteDeNaturezaCredora)
{
    Consulta dp = Rodar({{"pContaCtb", "31"}});
    Ir(*dp, 31, 10);
    dp->nDBGridDblClick(nullptr);
    const QStringList a = Arvore(*dp->nClientDataSet);
    ASSERT_EQ(a.size(), 4) << a.join(u'\n').toStdString();
    EXPECT_EQ(a[1].toStdString(), "- 31 10/03 0 | 100,00C 200,00 50,00 150,00D 50,00D");
    EXPECT_EQ(a[2].section(u'|', 1).toStdString(), " 100,00C 50,00 50,00C 150,00C");
    EXPECT_EQ(a[3].section(u'|', 1).toStdString(), " 150,00C 200,00 200,00D 50,00D");
}

// Converted amounts need not add up after rounding. Divided by a quote of 7 one by one, 10.01,
// 0.02 and 3.33 become 1.43, 0.00 and 0.48, net 0.95, while their net of 6.70 becomes 0.96. The
// running balance must still end exactly on the balance of its account row.
TEST_F(ConsultaSaldoCtb, ContaDeLancamentosDeTiposEMoedaTerminaNoSaldoAtual)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (3, 'EURO')");
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 3, 3)", {QDate(2026, 3, 1)});
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 7, 7)", {QDate(2026, 3, 20)});
    for (const char* tipo : {"LN", "LS", "LF"}) {
        Lancar(1, QDate(2026, 3, 20), 1, 112, 32, "10.01", tipo);
        Lancar(1, QDate(2026, 3, 20), 1, 112, 32, "0.02", tipo);
        Lancar(1, QDate(2026, 3, 20), 1, 32, 112, "3.33", tipo);
    }
    for (const char* moeda : {"0", "3"}) {
        Consulta dp = Rodar({{"pContaCtb", "112"}, {"pCodigoMoeda", moeda}});
        dp->miExpandirTodosClick();
        TnClientDataSet& ds = *dp->nClientDataSet;
        int contas = 0;
        QString saldoConta, ultimo;
        // Compares the last entry seen with the account row above it. A null string means no
        // account yet or no entry under it, and that group is skipped. The call after the loop
        // covers the last group, which no account row follows.
        auto conferir = [&] {
            if (!saldoConta.isNull() && !ultimo.isNull()) {
                EXPECT_EQ(ultimo.toStdString(), saldoConta.toStdString()) << "currency " << moeda << "\n"
                                                                           << Arvore(ds).join(u'\n').toStdString();
            }
        };
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString atual = ds.FieldByName(QStringLiteral("SALDOATUAL"))->AsString();
            if (ds.FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger() == 1) {
                conferir();
                ++contas;
                saldoConta = atual;
                ultimo = QString();
            } else {
                ultimo = atual;
            }
        }
        conferir();
        EXPECT_EQ(contas, 3) << "10/03, 12/03, 20/03 (nothing before the period)";
        // conferir skips an account row without entries, so a tree left folded would pass it.
        // Ending on an entry row shows that the last day was unfolded.
        ds.Last();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger(), 2);
        EXPECT_EQ(dp->SqlsLctos(), 1) << "the period's entries in one statement";
    }
}

// Ir stops on an account row, the case the action must refuse. The answer is queued before the
// action, which must then leave exactly one message in the transcript.
TEST_F(ConsultaSaldoCtb, CadastroSoDeLinhaDeLancamento)
{
    Consulta dp = Rodar({{"pContaCtb", "31"}});
    Ir(*dp, 31, 10);
    m_dialogos->Responder(QStringLiteral("Ok"));
    dp->actExibirCadastroLcto();
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto.toStdString(),
              "Não é possível exibir o cadastro do lançamento! Selecione uma linha do tipo lançamento contábil.");
}

// With pRelacionarFiliais 1, account 111 has a branch 0 row on 10/03 beside those of its branches.
// Opening it turns the sign to "-" but adds no rows; opening branch 2 adds its one entry of 70.
TEST_F(ConsultaSaldoCtb, FiliaisRelacionadasLinhaConsolidadaSemLancamentos)
{
    Consulta dp = Rodar({{"pContaCtb", "111"}, {"pRelacionarFiliais", "1"}});
    Ir(*dp, 111, 10, 0);
    const int antes = dp->nClientDataSet->RecordCount();
    Tecla(*dp, Nutilform::vkMais);
    EXPECT_EQ(dp->nClientDataSet->FieldByName(QStringLiteral("CONTROLE"))->AsString(), QStringLiteral("-"));
    // The streamed Arvore is evaluated just when the check fails, so in a passing test it does not
    // move the cursor. Next, further down, relies on the same thing to step from the branch 2 row
    // to its entry.
    EXPECT_EQ(dp->nClientDataSet->RecordCount(), antes) << Arvore(*dp->nClientDataSet).join(u'\n').toStdString();
    Ir(*dp, 111, 10, 2);
    Tecla(*dp, Nutilform::vkMais);
    ASSERT_EQ(dp->nClientDataSet->RecordCount(), antes + 1);
    dp->nClientDataSet->Next();
    EXPECT_EQ(dp->nClientDataSet->FieldByName(QStringLiteral("DEBITO"))->AsString(), QStringLiteral("70,00"));
    EXPECT_EQ(dp->nClientDataSet->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(), 2);
}

// The seven rows of 10/03 are the accounts 1, 11, 111 and 112, the entries of 50 and 70 under 111
// and the one of 200 under 112. Folding 1 on that day must leave its own row, with "+" in place of
// "-".
TEST_F(ConsultaSaldoCtb, EncolherSinteticaTiraSuaSubarvoreSoNaqueleDia)
{
    Consulta dp = Rodar({{"pContaCtb", "1"}});
    dp->miExpandirTodosClick();
    TnClientDataSet& ds = *dp->nClientDataSet;
    const QStringList todos = Arvore(ds);
    // 1, 11, 111, 112 on 01/03, 10/03 (three entries under 111 and 112) and 12/03 (one)
    EXPECT_EQ(todos.filter(QStringLiteral(" 10/03 ")).size(), 7) << todos.join(u'\n').toStdString();
    Ir(*dp, 1, 10);
    dp->miEncolherItemClick();
    const QStringList a = Arvore(ds);
    QStringList esperado;
    for (const QString& l : todos)
        if (!l.contains(QStringLiteral(" 10/03 ")))
            esperado << l;
    QStringList sem10 = a;
    sem10.removeIf([](const QString& l) { return l.contains(QStringLiteral(" 10/03 ")); });
    EXPECT_EQ(sem10, esperado) << "other dates untouched";
    EXPECT_EQ(a.filter(QStringLiteral(" 10/03 ")).join(u'\n').toStdString(),
              todos.filter(QStringLiteral(" 10/03 ")).first().replace(0, 1, u'+').toStdString());
    // "Encolher Todos" leaves the first level
    dp->miEncolherTodosClick();
    for (const QString& l : Arvore(ds))
        EXPECT_TRUE(l.startsWith(QStringLiteral("+ 1 "))) << l.toStdString();
}

TEST_F(ConsultaSaldoCtb, RelatorioComAsLinhasDoMotorDasContasDaArvore)
{
    // The recorder keeps the request so that the test can read it, and the guard puts the former
    // service back even when an ASSERT leaves the test early.
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    auto restaurar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    Consulta dp = Rodar({{"pContaCtb", "1"}});
    Ir(*dp, 1, 10);
    dp->nDBGridDblClick(nullptr);
    Ir(*dp, 11, 10);
    dp->nDBGridDblClick(nullptr);
    Ir(*dp, 111, 10);
    dp->nDBGridDblClick(nullptr);
    Ir(*dp, 11, 10);
    m_dialogos->Responder(QStringLiteral("Texto"));
    dp->actExibirRelatorioSaldoCtb();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    const TnPedidoRelatorio& p = gravador->Pedidos[0];
    EXPECT_EQ(p.modelo, QStringLiteral("VornRRSaldoCtb"));
    EXPECT_EQ(p.Valor(QStringLiteral("ReportFor")), QStringLiteral("2"));
    EXPECT_EQ(p.Valor(QStringLiteral("pImpCtaAnalitica")), QStringLiteral("1"));
    ASSERT_TRUE(p.dados);
    // A credit balance of these accounts prints negative: 111 has 50 + 70 = 120 and 112 has -200,
    // so 11 and 1 come to -80; on 12/03 the debit of 40 leaves 1 at -40. The rows follow what was
    // opened: 10/03 goes down to 112, 12/03 stops at 1, and the entries shown under 111 are not
    // printed.
    QStringList linhas;
    for (p.dados->First(); !p.dados->Eof(); p.dados->Next())
        linhas << p.dados->FieldByName(QStringLiteral("CONTACTB"))->AsString() + u'@'
                      + p.dados->FieldByName(QStringLiteral("DATASALDO"))->AsDate().toString(QStringLiteral("dd")) + u'='
                      + p.dados->FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal().ToString(2);
    EXPECT_EQ(linhas.join(u' ').toStdString(), "1@10=-80.00 11@10=-80.00 111@10=120.00 112@10=-200.00 1@12=-40.00");
    EXPECT_EQ(qint64(dp->nClientDataSet->FieldByName(QStringLiteral("CONTACTB"))->AsFloat()), 11) << "back on its row";
}

// The natures must come from defaults here, and the letter of a zero balance shows them: 0,00D for
// account 9, classified under group 0, and 0,00C for 22. Checking with contains leaves the order
// of the two rows open.
TEST_F(ConsultaSaldoCtb, EmpresaSemConfiguracaoDoPlanoUsaAsNaturezasPadrao)
{
    Exec("delete from CFGPLANOESPEC where CODIGOEMPRESA = 2");
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC) "
         "values (2, 9, 2, '0.1', 'ZERO', 1)");
    Lancar(2, QDate(2026, 3, 5), 1, 9, 22, "10");
    Consulta dp = Rodar({{"pCodigoEmpresa", "2"}, {"pContaCtb", "9;22"}});
    const QStringList a = Arvore(*dp->nClientDataSet);
    ASSERT_EQ(a.size(), 2) << a.join(u'\n').toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("+ 9 05/03 0 | 0,00D 10,00 0,00 10,00D 10,00D"))) << a.join(u'\n').toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("+ 22 05/03 0 | 0,00C 0,00 10,00 10,00C 10,00C"))) << "group 2: even, credit";
}

} // namespace
