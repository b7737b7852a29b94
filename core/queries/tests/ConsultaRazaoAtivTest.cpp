// Ledger by activity on both engines: the golden rows of both groupings (titles, balances
// before, running and final balances on the side of each nature, counterparts), the activity and
// account filters against the balances before, the line filters, the user's entry filter in the
// rows and in both balances before, the counterparts, one company only, and "Novo Lancamento" on
// each kind of row.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaRazaoAtiv_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

using Razao = std::unique_ptr<TVornDPConsultaRazaoAtiv>;

QString Campo(TnClientDataSet& ds, const char* c) { return ds.FieldByName(QLatin1String(c))->AsString(); }

// Rows as "kind|date|key|history|contra|value|balance", one a line.
std::string Linhas(TnClientDataSet& ds)
{
    // Title and separator rows have no date, which gives an empty cell. Ordem tells the rows
    // apart: 1 is a group title, 2 a subgroup title, 3 a balance before, 5 a final balance, 4 a
    // separator, and empty an entry.
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QDate d = ds.FieldByName(QStringLiteral("Data"))->AsDate();
        r << QStringList{Campo(ds, "Ordem"), d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(), Campo(ds, "Sequencia"),
                         Campo(ds, "Historico"), Campo(ds, "Contrapartida"), Campo(ds, "Valor"), Campo(ds, "Saldo")}
                 .join(u'|');
    }
    return r.join(u'\n').toStdString();
}

// "keys of the entry rows / balances before of the groups / of the subgroups".
std::string Resumo(TnClientDataSet& ds)
{
    QStringList chaves, grupos, subgrupos;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // A null Ordem marks an entry row. Balances before are told apart by indentation: the
        // history text of a subgroup starts with spaces and that of a group does not. Titles,
        // final balances and separators are skipped, so a result without entries or balances gives
        // " /  / ".
        if (ds.FieldByName(QStringLiteral("Ordem"))->IsNull())
            chaves << Campo(ds, "Sequencia");
        else if (Campo(ds, "Ordem") == QLatin1String("3"))
            (Campo(ds, "Historico").startsWith(u' ') ? subgrupos : grupos) << Campo(ds, "Saldo");
    }
    return QStringList{chaves.join(u' '), grupos.join(u' '), subgrupos.join(u' ')}.join(QStringLiteral(" / ")).toStdString();
}

// Activities 10 AGRICOLA and 20 PECUARIA; accounts 111 CAIXA (debit group), 31 RECEITAS and
// 32 DESPESAS (credit group). Entries and their activity rows:
//   k1 15/02 111/31 50   31 credit act 20: 50 (before the period)
//   k2 05/03 111/31 100  31 credit act 10: 100 (description 1 "VENDA", "NF 1", batch 5, document NF'1)
//   k3 10/03 31/111 30   31 debit act 10: 30, 111 credit act 10: 30 (user 7)
//   k4 12/03 111/31 20   32 debit act 20: 20 (an account of neither side; origin XX)
class ConsultaRazaoAtiv : public BancoBalancete
{
protected:
    // Scripted dialogs replace the current ones for the whole test, and the previous ones are kept
    // for TearDown to put back. Entries are created in the order k1 to k4, and the tests rely on
    // their keys being 1 to 4.
    void SetUp() override
    {
        BancoBalancete::SetUp();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        // These variables live in a global object that outlasts a test, so a filter set by one
        // test would otherwise hide entries in the next.
        for (const char* v : {"gFiltroLctoCtb", "gFiltroLctoCtbDataInicial", "gFiltroLctoCtbDataFinal"})
            nDMGlobal().SetExternalVar(QLatin1String(v), QString());
        for (auto [codigo, descr] : {std::pair{10, "AGRICOLA"}, {20, "PECUARIA"}})
            Exec("insert into ATIVDIFERENC (CODIGOEMPRESA, CODIGOATIVDIF, DESCRATIVDIF, DATAINICIAL, DATAFINAL) values (1, ?, ?, ?, ?)",
                 {codigo, QString::fromLatin1(descr), QDate(2020, 1, 1), QDate(2030, 12, 31)});
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (1, 'VENDA')");
        // Dated before March, so it never appears as a row and is seen just through the balances
        // before.
        const qint64 k1 = Lancar(1, QDate(2026, 2, 15), 1, 111, 31, QStringLiteral("50"));
        Ativ(k1, QDate(2026, 2, 15), 31, -1, 20, "50");
        const qint64 k2 = Lancar(1, QDate(2026, 3, 5), 1, 111, 31, QStringLiteral("100"));
        // The doubled quote is SQL for one quote, so the document stored is NF'1. The next entry
        // gets NF1, which a search that dropped the quote would confuse with it.
        Exec("update LCTOCTB set CODIGOHISTCTB = 1, COMPLHIST = 'NF 1', CODIGOLOTECTB = 5, NUMERODCTO = 'NF''1' "
             "where CHAVELCTOCTB = ?",
             {k2});
        Ativ(k2, QDate(2026, 3, 5), 31, -1, 10, "100");
        const qint64 k3 = Lancar(1, QDate(2026, 3, 10), 1, 31, 111, QStringLiteral("30"));
        Exec("update LCTOCTB set CODIGOUSUARIO = 7, NUMERODCTO = 'NF1' where CHAVELCTOCTB = ?", {k3});
        Ativ(k3, QDate(2026, 3, 10), 31, 1, 10, "30");
        Ativ(k3, QDate(2026, 3, 10), 111, -1, 10, "30");
        const qint64 k4 = Lancar(1, QDate(2026, 3, 12), 1, 111, 31, QStringLiteral("20"), "LN", "XX");
        // The activity row names account 32 although the entry is between 111 and 31. This gives a
        // row whose account is on neither side of its entry.
        Ativ(k4, QDate(2026, 3, 12), 32, 1, 20, "20");
    }
    void TearDown() override
    {
        // Checked before the earlier dialogs return: a dialog the test did not script counts as a
        // failure here.
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        SetDialogos(m_anteriores);
        BancoBalancete::TearDown();
    }
    // Adds one activity row to an existing entry of company 1. The value is positive and the side
    // is in natureza, 1 for debit and -1 for credit.
    void Ativ(qint64 chave, const QDate& data, qint64 conta, int natureza, qint64 atividade, const char* valor)
    {
        Exec("insert into LCTOATIVDIFERENC (CODIGOEMPRESA, CHAVELCTOCTB, CONTACTB, NATURLCTOCTB, CODIGOATIVDIF, DATALCTOCTB, "
             "VALORLCTOATIV, ORIGEMDADO) values (1, ?, ?, ?, ?, ?, ?, 2)",
             {chave, conta, natureza, atividade, data, Decimal::FromText(QString::fromLatin1(valor))});
    }
    // Fills company 1 and March 2026 first, then the test's parameters, so a test can replace the
    // defaults. Nothing is run yet.
    Razao Novo(const Params& params)
    {
        Razao dp(Nutilform::CriarDMNovo<TVornDPConsultaRazaoAtiv>(QStringLiteral("TVornDPConsultaRazaoAtiv")));
        EXPECT_TRUE(dp);
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/03/2026"));
        pq.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/03/2026"));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        return dp;
    }
    // Goes straight to Executar without ValidarDado and without the process wrapper, so neither
    // validation errors nor the wrapper's notice come up here.
    Razao Rodar(const Params& params)
    {
        Razao dp = Novo(params);
        dp->Executar();
        return dp;
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST_F(ConsultaRazaoAtiv, ContaPorAtividade)
{
    auto dp = Rodar({{"pTipoMesclarPlano", "2"}});
    // Account 31 opens with 50,00C from k1, in activity 20. That activity has no row in March and
    // gets no subgroup, so the amount shows in the group alone: activity 10 runs 0 + 100 - 30 =
    // 70,00C while the account ends at 50 + 70 = 120,00C. A subgroup's final balance bears the
    // date of its last entry, a group's the end of the period. Zero takes the side of the
    // account's nature, D for 111 and C for 31.
    EXPECT_EQ(Linhas(*dp->nClientDataSet),
              "1|||Conta: 111 - 1.1.01   CAIXA|||\n"
              "3|28/02/26||Saldo anterior...|||0,00D\n"
              "2|||  Atividade: 10 - AGRICOLA|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00D\n"
              "|10/03/26|3||31|30,00C|30,00C\n"
              "5|10/03/26||  Saldo atual...|||30,00C\n"
              "5|31/03/26||Saldo atual...|||30,00C\n"
              "4||||||\n"
              "1|||Conta: 31 - 3.1   RECEITAS|||\n"
              "3|28/02/26||Saldo anterior...|||50,00C\n"
              "2|||  Atividade: 10 - AGRICOLA|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00C\n"
              "|05/03/26|2|  VENDA NF 1|111|100,00C|100,00C\n"
              "|10/03/26|3||111|30,00D|70,00C\n"
              "5|10/03/26||  Saldo atual...|||70,00C\n"
              "5|31/03/26||Saldo atual...|||120,00C\n"
              "4||||||\n"
              "1|||Conta: 32 - 3.2   DESPESAS|||\n"
              "3|28/02/26||Saldo anterior...|||0,00C\n"
              "2|||  Atividade: 20 - PECUARIA|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00C\n"
              "|12/03/26|4|||20,00D|20,00D\n"
              "5|12/03/26||  Saldo atual...|||20,00D\n"
              "5|31/03/26||Saldo atual...|||20,00D");
}

// An activity group takes the nature of its first row's account group.
TEST_F(ConsultaRazaoAtiv, AtividadePorConta)
{
    auto dp = Rodar({{"pTipoMesclarPlano", "1"}});
    // Activity 10 starts with account 111, hence its zero as 0,00D, and ends at 30 + 70 = 100,00C
    // over its two accounts. Activity 20 opens with the 50,00C of k1 on account 31, which has no
    // subgroup here, and the debit of 20 on account 32 leaves 30,00C. Each subgroup starts from
    // its own balance, not from the group's.
    EXPECT_EQ(Linhas(*dp->nClientDataSet),
              "1|||Atividade: 10 - AGRICOLA|||\n"
              "3|28/02/26||Saldo anterior...|||0,00D\n"
              "2|||  Conta: 111 - 1.1.01   CAIXA|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00D\n"
              "|10/03/26|3||31|30,00C|30,00C\n"
              "5|10/03/26||  Saldo atual...|||30,00C\n"
              "4||||||\n"
              "2|||  Conta: 31 - 3.1   RECEITAS|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00C\n"
              "|05/03/26|2|  VENDA NF 1|111|100,00C|100,00C\n"
              "|10/03/26|3||111|30,00D|70,00C\n"
              "5|10/03/26||  Saldo atual...|||70,00C\n"
              "5|31/03/26||Saldo atual...|||100,00C\n"
              "4||||||\n"
              "1|||Atividade: 20 - PECUARIA|||\n"
              "3|28/02/26||Saldo anterior...|||50,00C\n"
              "2|||  Conta: 32 - 3.2   DESPESAS|||\n"
              "3|28/02/26||  Saldo anterior...|||0,00C\n"
              "|12/03/26|4|||20,00D|20,00D\n"
              "5|12/03/26||  Saldo atual...|||20,00D\n"
              "5|31/03/26||Saldo atual...|||30,00C");
}

// The rows each filter leaves and the balances before of the groups and subgroups shown.
TEST_F(ConsultaRazaoAtiv, FiltrosELinhasSemMudarSaldosAnteriores)
{
    struct Caso { const char* nome; Params params; const char* resumo; };
    // Line filters drop rows but leave the balances before whole: a minimum of 50 keeps just k2,
    // and account 31 still opens with 50,00C. The same holds for activity 10, though that 50
    // belongs to activity 20, and for account 32, whose activity opens with the 50 of account 31.
    // Zero limits mean no limit. Text filters ignore case, so nf'1 finds NF'1, and quotes stay
    // part of the text searched. Synthetic account 3 finds nothing by itself and expands to 31 and
    // 32 when asked.
    const Caso casos[] = {
        {"atividade em conta por atividade", {{"pTipoMesclarPlano", "2"}, {"pAtividade", "10"}},
         "3 2 3 / 0,00D 50,00C / 0,00D 0,00C"},
        {"conta em atividade por conta", {{"pTipoMesclarPlano", "1"}, {"pContaCtb", "32"}}, "4 / 50,00C / 0,00C"},
        {"valor minimo", {{"pValorMin", "50"}}, "2 / 50,00C / 0,00C"},
        {"valor maximo", {{"pValorMax", "30"}}, "3 3 4 / 0,00D 50,00C 0,00C / 0,00D 0,00C 0,00C"},
        {"minimo e maximo zero sem limite", {{"pValorMin", "0"}, {"pValorMax", "0"}},
         "3 2 3 4 / 0,00D 50,00C 0,00C / 0,00D 0,00C 0,00C"},
        {"documento com aspa como texto", {{"pNumDocumento", "nf'1"}}, "2 / 50,00C / 0,00C"},
        {"documento que fecha a aspa", {{"pNumDocumento", "x' or '1'='1"}}, " /  / "},
        {"historico", {{"pCodigoHist", "1"}}, "2 / 50,00C / 0,00C"},
        {"usuario", {{"pCodigoUsuario", "7"}}, "3 3 / 0,00D 50,00C / 0,00D 0,00C"},
        {"origem", {{"pCodigoOrigLctoCtb", "XX"}}, "4 / 0,00C / 0,00C"},
        {"lote", {{"pCodigoLoteCtb", "5"}}, "2 / 50,00C / 0,00C"},
        {"complemento sem caixa", {{"pComplementoHist", "nf"}}, "2 / 50,00C / 0,00C"},
        {"conta sintetica sem expansao", {{"pContaCtb", "3"}}, " /  / "},
        {"conta sintetica expandida", {{"pContaCtb", "3"}, {"pListarContaSint", "1"}}, "2 3 4 / 50,00C 0,00C / 0,00C 0,00C"},
        {"sintetica sem analiticas", {{"pContaCtb", "99"}, {"pListarContaSint", "1"}}, " /  / "},
        {"periodo sem linhas", {{"pDataInicial", "01/04/2026"}, {"pDataFinal", "30/04/2026"}}, " /  / "},
        {"outra empresa", {{"pCodigoEmpresa", "2"}}, " /  / "},
    };
    for (const Caso& c : casos) {
        Params p{{"pTipoMesclarPlano", "2"}};
        // Appended after the default grouping so that a case naming pTipoMesclarPlano itself, like
        // the second, takes effect.
        p.insert(p.end(), c.params.begin(), c.params.end());
        auto dp = Rodar(p);
        EXPECT_EQ(Resumo(*dp->nClientDataSet), c.resumo) << c.nome;
        // Resumo ignores titles and separators, so an empty summary alone would not prove the
        // dataset empty; the record count does.
        if (std::string(c.resumo) == " /  / ") {
            EXPECT_EQ(dp->nClientDataSet->RecordCount(), 0) << c.nome << ": no title nor balance rows";
        }
    }
    EXPECT_TRUE(m_dialogos->Transcricao().empty()) << "an empty result says nothing";
}

// k5 20/02 (31 credit act 10: 7) and k1 are hidden by the filter with k2: none is listed nor
// counted before, in the group or in the subgroup; the run ends with the notice.
TEST_F(ConsultaRazaoAtiv, FiltroDoUsuarioNasLinhasENosSaldosAnteriores)
{
    // With k5 there is a balance before in activity 10 too. Unfiltered, account 31 opens with 50 +
    // 7 = 57,00C and its subgroup with 7,00C, which gives the filter something to remove at both
    // levels.
    const qint64 k5 = Lancar(1, QDate(2026, 2, 20), 1, 111, 31, QStringLiteral("7"));
    Ativ(k5, QDate(2026, 2, 20), 31, -1, 10, "7");
    auto sem = Rodar({{"pTipoMesclarPlano", "2"}, {"pContaCtb", "31"}});
    EXPECT_EQ(Resumo(*sem->nClientDataSet), "2 3 / 57,00C / 7,00C");
    // The range from 01/02 to 05/03 takes in k1 (15/02), k5 (20/02) and k2 (05/03, the last day
    // included). k3, on 10/03, is outside it and stays listed.
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("AA"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("01/02/2026"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("05/03/2026"));
    auto dp = Novo({{"pTipoMesclarPlano", "2"}, {"pContaCtb", "31"}});
    // The answer has to be queued before the run, because the notice comes up during it.
    m_dialogos->Responder(QStringLiteral("Ok"));
    // Runs through ExecutarProcesso and not Rodar, since the notice about active filters belongs
    // to the whole process.
    ExecutarProcesso(*dp, false);
    EXPECT_TRUE(dp->FiltroLctoCtbAtivoNaExecucao());
    // Exactly one dialog, which also shows that the unfiltered run above said nothing.
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSRelatorioFiltrosAtivos());
    EXPECT_EQ(Resumo(*dp->nClientDataSet), "3 / 0,00C / 0,00C");
}

// The other side of an entry: none for a one-sided entry (k5, debit 31 only) nor for an account
// of neither side (k4); else the side the row's account is not on.
TEST_F(ConsultaRazaoAtiv, Contrapartidas)
{
    // Zero as the credit account makes the entry one-sided.
    const qint64 k5 = Lancar(1, QDate(2026, 3, 20), 1, 31, 0, QStringLiteral("5"));
    Ativ(k5, QDate(2026, 3, 20), 31, 1, 10, "5");
    auto dp = Rodar({{"pTipoMesclarPlano", "2"}});
    TnClientDataSet& r = *dp->nClientDataSet;
    QStringList contras;
    for (r.First(); !r.Eof(); r.Next())
        if (r.FieldByName(QStringLiteral("Ordem"))->IsNull())
            contras << Campo(r, "Sequencia") + u'/' + Campo(r, "ContaCtb") + u':' + Campo(r, "Contrapartida");
    // k3 debits 31 and credits 111, so its row on 111 shows 31 and its row on 31 shows 111. k5 and
    // k4 end in an empty counterpart. The order follows the groups, accounts 111, 31 and 32, and
    // the date within each, which is why 5 comes before 4.
    EXPECT_EQ(contras.join(u' ').toStdString(), "3/111:31 2/31:111 3/31:111 5/31: 4/32:");
}

TEST_F(ConsultaRazaoAtiv, UmaEmpresaSoEValorMinimoCopiado)
{
    auto dp = Novo({{"pCodigoEmpresa", "1;2"}});
    try {
        dp->ValidarDado();
        // Without this line the test would pass when no exception is thrown.
        ADD_FAILURE() << "two companies accepted";
    } catch (const EnParam& e) {
        EXPECT_EQ(e.Parametro(), QStringLiteral("pCodigoEmpresa"));
    }
    TnParam& min = dp->npqPowerParam.Param(QStringLiteral("pValorMin"));
    TnParam& max = dp->npqPowerParam.Param(QStringLiteral("pValorMax"));
    min.SetValue(QStringLiteral("500"));
    // No form is open, so the exit event is called by hand. Leaving the minimum copies its 500
    // into the maximum, which was empty.
    dp->npqPowerParamParamExit(&min);
    EXPECT_EQ(max.GetAsString(), QStringLiteral("500"));
    max.SetValue(QStringLiteral("0"));
    // Leaving the maximum with zero clears it, in line with zero meaning no limit.
    dp->npqPowerParamParamExit(&max);
    EXPECT_EQ(max.GetAsString(), QString());
}

// ---- "Novo Lancamento": the entry register opened from a row, its form scripted

class NovoLctoRazaoAtiv : public ConsultaRazaoAtiv
{
protected:
    // Registers the entry module only if it is not registered yet, and remembers the name so that
    // TearDown removes just what this fixture added.
    void SetUp() override
    {
        ConsultaRazaoAtiv::SetUp();
        const auto info = TVornDMLctoCtb::InfoClasse();
        if (!Nutilform::ClasseRegistrada(info.nome)) {
            Nutilform::nRegisterClass(info);
            m_registrada = info.nome;
        }
        // The logged company and the selected one both start as 1, matching the company Novo
        // queries, so that opening an entry is allowed.
        nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
        // Stands in for showing the form: it counts the opening, notes the state and origin while
        // the module is still there, and returns at once. The casts let other modules be counted
        // without being inspected.
        m_anterior = Nutilform::SetTratadorModal([this](TnDM* dm, Nutilform::TnForm*) {
            ++m_formularios;
            if (auto* l = dynamic_cast<TVornDMLctoCtb*>(dm)) {
                m_inserindo = l->nClientDataSet->State() == dsInsert;
                m_origem = l->nClientDataSet->FieldByName(QStringLiteral("CODIGOORIGLCTOCTB"))->AsString();
            }
            return true;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is replaced before anything else goes. Then the
        // query is released, the remaining modules are destroyed, and the class is unregistered
        // last, once no module of it is left.
        Nutilform::SetTratadorModal(m_anterior);
        m_dp.reset();
        Nutilform::DestruirTodosDM();
        if (!m_registrada.isEmpty())
            Nutilform::nUnRegisterClass(m_registrada);
        ConsultaRazaoAtiv::TearDown();
    }
    // On the entry row of key `chave`.
    void Em(int chave)
    {
        TnClientDataSet& r = *m_dp->nClientDataSet;
        for (r.First(); !r.Eof(); r.Next())
            if (r.FieldByName(QStringLiteral("Ordem"))->IsNull() && Campo(r, "Sequencia") == QString::number(chave))
                return;
        ADD_FAILURE() << "no row of entry " << chave;
    }
    // Kept in the fixture and not in the test body, so that TearDown decides when it is released.
    Razao m_dp;
    QString m_registrada;
    int m_formularios = 0;
    bool m_inserindo = false;
    QString m_origem;
    Nutilform::TnTratadorModal m_anterior;
};

TEST_F(NovoLctoRazaoAtiv, TituloSaldoOuSeparadorNaoAbrem)
{
    m_dp = Rodar({{"pTipoMesclarPlano", "2"}});
    TnClientDataSet& r = *m_dp->nClientDataSet;
    int linhas = 0;
    for (r.First(); !r.Eof(); r.Next()) {
        if (r.FieldByName(QStringLiteral("Ordem"))->IsNull())
            continue;
        ++linhas;
        // The position is saved and restored so that the loop goes on from the same row even if
        // the action moves the cursor.
        const int n = r.RecNo();
        m_dp->actAbrirNovoLctoCtb();
        r.SetRecNo(n);
    }
    // Guards against a loop that checks nothing. The groups of 111 and 31 have 7 such rows each:
    // two titles, two balances before, two final balances and a separator. The last group has no
    // separator, so 7 + 7 + 6 = 20.
    EXPECT_EQ(linhas, 20);
    EXPECT_EQ(m_formularios, 0);
    EXPECT_TRUE(m_dialogos->Transcricao().empty());
}

TEST_F(NovoLctoRazaoAtiv, LinhaDeLancamentoAbreNovoEPerguntaRecalcular)
{
    m_dp = Rodar({{"pTipoMesclarPlano", "2"}});
    Em(2);
    // Declines the question about recalculating the balances, which the action asks around opening
    // the register. It must be queued before the action runs.
    m_dialogos->Responder(QStringLiteral("Não"));
    m_dp->actAbrirNovoLctoCtb();
    EXPECT_EQ(m_formularios, 1);
    // The register opens on a new record with origin CB, not on entry 2 itself.
    EXPECT_TRUE(m_inserindo);
    EXPECT_EQ(m_origem, QStringLiteral("CB"));
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, Woconsts::VornSCalcSaldosRazaoContasCtb());
    // The key of the row must not stay behind in the shared selection, where a later opening could
    // pick it up.
    EXPECT_FALSE(SelecaoAtual().Existe(QStringLiteral("CHAVELCTOCTB")));
}

// The register opens the logged company's entries only.
TEST_F(NovoLctoRazaoAtiv, EmpresaDiferenteDaLogadaNaoAbre)
{
    // Changes the logged company alone; the query still lists company 1, so the row and the
    // session disagree.
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("2"));
    m_dp = Rodar({{"pTipoMesclarPlano", "2"}});
    Em(3);
    // The refusal is a message with just an Ok to answer, and no form is opened after it.
    m_dialogos->Responder(QStringLiteral("Ok"));
    m_dp->actAbrirNovoLctoCtb();
    EXPECT_EQ(m_formularios, 0);
    ASSERT_EQ(m_dialogos->Transcricao().size(), 1u);
    // Compares the start of the message and leaves the rest of its text free.
    EXPECT_TRUE(m_dialogos->Transcricao()[0].texto.startsWith(QStringLiteral("A empresa logada difere")));
}

} // namespace
