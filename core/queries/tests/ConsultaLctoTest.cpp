// Journal-entry query on both engines: the rows and their columns, the user's entry filter and
// the status text, the account selection split into several statements, the currency modes and
// the functional-currency closings, the value exits, a complement with quotes and wildcards,
// the entry-type column, the refusals and the printed pairs.
#include "BancoBalancete.h"

#include "core/queries/VornDPConsultaLcto_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/VornListaContasFiltro_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

// The default columns of Texto, in the order the expected rows are written. Tests that look at
// fewer fields pass their own list, so a change here affects just the calls without one.
const QStringList kColunas{"DATALCTOCTB", "CHAVELCTOCTB", "CONTACTBDEB", "CONTACTBCRED", "VALORLCTOCTB", "TRANSCTB",
                           "APELIDOESTAB", "NOMEUSUARIO", "CODIGOORIGLCTOCTB", "HISTORICO"};

// Rows as "field|field|..." in the result's order.
QStringList Texto(TnClientDataSet& ds, const QStringList& campos = kColunas)
{
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (const QString& c : campos) {
            TField* f = ds.FieldByName(c);
            // A null date or decimal skips the formatting and goes to AsString. Two decimal places
            // are forced, so a stored 100 reads "100.00" on both engines.
            v << (f->DataType() == ftFMTBcd && !f->IsNull() ? f->AsDecimal().ToString(2)
                  : f->DataType() == ftDate && !f->IsNull() ? f->AsDate().toString(QStringLiteral("dd/MM"))
                                                            : f->AsString());
        }
        linhas << v.join(u'|');
    }
    return linhas;
}

//   key  date   br  deb  cred  value  user  trans  history
//   1    10/01  1   111  31    100    7     40     1 "NF 1"
//   2    11/01  2   111  -     0      -     -      -         (value 0: never listed)
//   3    12/01  1   -    31    50     -     0      -
//   4    15/01  1   112  31    30     (company 2)
class ConsultaLcto : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        // The globals are shared by the whole process and TearDown leaves them as they are, so the
        // filter of one test has to be cleared before the next one queries.
        for (const char* v : {"gFiltroLctoCtb", "gFiltroLctoCtbDataInicial", "gFiltroLctoCtbDataFinal"})
            nDMGlobal().SetExternalVar(QLatin1String(v), QString());
        Exec("insert into USUARIO (CODIGOUSUARIO, LOGIN, NOMEUSUARIO, ATIVO) values (7, 'maria', 'MARIA', 1)");
        Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (1, 'VENDA')");
        const qint64 k1 = Lancar(1, QDate(2026, 1, 10), 1, 111, 31, "100");
        // The document number is stored in mixed case on purpose of the filters: "doc1" and "DOC1"
        // are both used against it.
        Exec("update LCTOCTB set CODIGOUSUARIO = 7, TRANSCTB = 40, CODIGOHISTCTB = 1, COMPLHIST = 'NF 1', NUMERODCTO = 'Doc1' "
             "where CHAVELCTOCTB = ?", {k1});
        // Account 0 means that the entry has no account on that side. With value 0 it is left out
        // of the result, so the filters for branch 2 and for 11/01 onwards do not return it.
        Lancar(1, QDate(2026, 1, 11), 2, 111, 0, "0");
        const qint64 k3 = Lancar(1, QDate(2026, 1, 12), 1, 0, 31, "50");
        // Transaction 0 is expected as an empty field, just like an entry without one.
        Exec("update LCTOCTB set TRANSCTB = 0 where CHAVELCTOCTB = ?", {k3});
        // Falls outside the queries because Novo presets company 1.
        Lancar(2, QDate(2026, 1, 15), 1, 112, 31, "30");
    }
    void TearDown() override
    {
        SetDialogos(m_anteriores);
        BancoBalancete::TearDown();
    }
    // Hands over a query that has not run, for tests that need to set parameters or fire events
    // first. Company 1 is only a preset: a later SetValue replaces it, as the "1;2" case of
    // Recusas does.
    std::unique_ptr<TVornDPConsultaLcto> Novo()
    {
        std::unique_ptr<TVornDPConsultaLcto> dp(Nutilform::CriarDMNovo<TVornDPConsultaLcto>(QStringLiteral("TVornDPConsultaLcto")));
        EXPECT_TRUE(dp);
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        return dp;
    }
    // The given parameters are applied after the preset company and before Executar, so they can
    // override it. Refusals thrown by the run pass through to the caller.
    std::unique_ptr<TVornDPConsultaLcto> Consultar(const Params& params)
    {
        auto dp = Novo();
        for (const auto& [alias, valor] : params)
            dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
        dp->Executar();
        return dp;
    }
    // The origins are separated by ";" and the dates written as dd/MM/yyyy. Call it before running
    // the query that should be filtered.
    void FiltroDoUsuario(const char* origens, const char* ini, const char* fim)
    {
        nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QLatin1String(origens));
        nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QLatin1String(ini));
        nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QLatin1String(fim));
    }
    // Currency 2 with a valid functional option for company 1 from 2020, entries at a fifth.
    void MoedaFuncional()
    {
        Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (2, 'DOLAR')");
        Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 1, ?, 2)",
             {QDate(2020, 1, 1)});
        // Touches just the entries that exist at this moment: 100 becomes 20 and 50 becomes 10. A
        // test that posts more entries afterwards has to repeat the update, or they would have no
        // currency value at a fifth.
        Exec("update LCTOCTB set VALORLCTOMOEDA = VALORLCTOCTB / 5");
        // The option control is shared between tests, so the key it may hold from an earlier
        // search is cleared after the new option is stored.
        ControleOpcaoMoedaFuncional().LimparChave();
    }
    // The caller chooses the key. The tests use 900 and 901, well above the keys of the entries,
    // so a closing can be recognised by its key in the result.
    void Zeramento(qint64 chave, const QDate& data, const char* valor)
    {
        Exec("insert into ZERAMENTOCTBMOEDA (CODIGOEMPRESA, CHAVEZERAMENTO, CODIGOESTAB, DATAZERAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORZERAMENTO, CODIGOUSUARIO, TRANSCTBMOEDA) values (1, ?, 1, ?, 31, 22, ?, 7, 90)",
             {chave, data, QVariant::fromValue(Decimal::FromText(QString::fromLatin1(valor)))});
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST_F(ConsultaLcto, LinhasDaEmpresaSemValorZero)
{
    auto dp = Consultar({});
    // the result is positioned on its first row
    EXPECT_EQ(dp->nClientDataSet->FieldByName("CHAVELCTOCTB")->AsInteger(), 1);
    // Oldest date first. Entry 3 shows the three blanks a row may have: no debit account,
    // transaction 0 and no history. Its unset user is listed as "Desconhecido".
    EXPECT_EQ(Texto(*dp->nClientDataSet),
              (QStringList{"10/01|1|111|31|100.00|40|F1|MARIA|AA|VENDA NF 1", "12/01|3||31|50.00||F1|Desconhecido|AA|"}));
    EXPECT_EQ(dp->TextoStatus(), QStringLiteral("Foram encontrados 2 lançamentos"));
    EXPECT_EQ(dp->LctoCtbFiltrado(), 0);
    auto vazio = Consultar({{"pDataInicial", "01/02/2026"}});
    EXPECT_EQ(vazio->nClientDataSet->RecordCount(), 0);
    EXPECT_EQ(vazio->TextoStatus(), QStringLiteral("Nenhum lançamento foi encontrado"));
}

TEST_F(ConsultaLcto, FiltrosDosParametros)
{
    struct Caso { const char* nome; Params params; QStringList chaves; };
    // An empty list means that nothing may be returned. Branch 2 has just the entry of value 0,
    // and no entry has type LS or LF or origin BB. The limits are inclusive, since the maximum of
    // 100 still finds entry 1, and account 11 reaches it through its analytic account 111.
    const Caso casos[] = {
        {"filial", {{"pCodigoEstab", "2"}}, {}},
        {"valor minimo e maximo", {{"pValorMin", "60"}, {"pValorMax", "100"}}, {"1"}},
        {"documento em qualquer caixa", {{"pNumDocumento", "doc1"}}, {"1"}},
        {"usuario", {{"pCodigoUsuario", "7"}}, {"1"}},
        {"datas", {{"pDataInicial", "11/01/2026"}, {"pDataFinal", "31/01/2026"}}, {"3"}},
        {"historico", {{"pCodigoHistCtb", "1"}}, {"1"}},
        {"chave", {{"pChaveInicial", "2"}, {"pChaveFinal", "9"}}, {"3"}},
        {"transacao", {{"pTransCtbInicial", "40"}, {"pTransCtbFinal", "40"}}, {"1"}},
        {"tipo de lancamento", {{"pTipoLancamento", "LS;LF"}}, {}},
        {"conta de qualquer lado", {{"pContaCtb", "11"}}, {"1"}},
        {"origem", {{"pCodigoOrigLctoCtb", "BB"}}, {}},
    };
    for (const Caso& c : casos) {
        auto dp = Consultar(c.params);
        EXPECT_EQ(Texto(*dp->nClientDataSet, {"CHAVELCTOCTB"}), c.chaves) << c.nome;
    }
}

TEST_F(ConsultaLcto, FiltroDoUsuarioEscondeEConta)
{
    MoedaFuncional();
    // The January entries get the filtered origin too, but they precede both the query period and
    // the filter's, so they must not add to the count of hidden rows.
    Exec("update LCTOCTB set CODIGOORIGLCTOCTB = 'CB'");
    // The three entries separate the filter's two conditions: CB in March meets both and is
    // hidden, AA in March has another origin, and CB in April has another date.
    const qint64 marcoCB = Lancar(1, QDate(2026, 3, 5), 1, 111, 31, "10", "LN", "CB");
    const qint64 marcoAA = Lancar(1, QDate(2026, 3, 6), 1, 111, 31, "20", "LN", "AA");
    const qint64 abrilCB = Lancar(1, QDate(2026, 4, 2), 1, 111, 31, "40", "LN", "CB");
    // Repeats the update of MoedaFuncional for the entries posted since, giving 4.00 for the 20
    // and 8.00 for the 40.
    Exec("update LCTOCTB set VALORLCTOMOEDA = VALORLCTOCTB / 5");
    Zeramento(900, QDate(2026, 3, 31), "0");    // a closing of value 0 is listed
    Zeramento(901, QDate(2026, 4, 30), "7");
    // ZZ is the origin under which closings are listed, so the filter reaches them as well: the
    // one of 31/03 is hidden and the one of 30/04 remains.
    FiltroDoUsuario("CB;ZZ", "01/03/2026", "31/03/2026");
    auto dp = Consultar({{"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/12/2026"}, {"pCodigoMoeda", "2"}});
    ASSERT_TRUE(dp->GerarSaldoMoedaFuncional());
    EXPECT_EQ(Texto(*dp->nClientDataSet, {"CHAVELCTOCTB", "CODIGOORIGLCTOCTB", "VALORLCTOCTB", "TRANSCTB", "NUMERODCTO"}),
              (QStringList{QStringLiteral("%1|AA|4.00||").arg(marcoAA), QStringLiteral("%1|CB|8.00||").arg(abrilCB),
                           "901|ZZ|7.00|90|"}));
    EXPECT_EQ(dp->LctoCtbFiltrado(), 2) << marcoCB << " and the March closing";
    EXPECT_EQ(dp->TextoStatus(), QStringLiteral("Foram encontrados 3 lançamentos (Filtrados: 2)"));

    // No row has origin XX, so nothing is hidden and the March closing comes back. It is listed
    // with 0.00, whereas an entry of value 0 is left out.
    FiltroDoUsuario("XX", "01/03/2026", "31/03/2026");
    auto semFiltro = Consultar({{"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/12/2026"}, {"pCodigoMoeda", "2"}});
    EXPECT_EQ(Texto(*semFiltro->nClientDataSet, {"CHAVELCTOCTB", "VALORLCTOCTB"}).filter(QStringLiteral("900|")),
              QStringList{"900|0.00"});
}

TEST_F(ConsultaLcto, MoedaSemOpcaoFuncionalConverteNaDataDeCadaLancamento)
{
    // The option exists for currency 2, while the first query asks for currency 3: the stored
    // values and the closing of currency 2 must then be ignored.
    MoedaFuncional();
    Zeramento(900, QDate(2026, 1, 31), "7");
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA) values (3, 'EURO')");
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 5, 5)", {QDate(2026, 1, 10)});
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (3, ?, 4, 4)", {QDate(2026, 1, 12)});
    auto dp = Consultar({{"pCodigoMoeda", "3"}});
    EXPECT_FALSE(dp->GerarSaldoMoedaFuncional());
    // 100 / 5 = 20.00 and 50 / 4 = 12.50. Entry 3 is the telling one: its stored currency value is
    // 10.00, while for entry 1 the stored and the converted value are both 20.00. The closing 900
    // does not appear.
    EXPECT_EQ(Texto(*dp->nClientDataSet, {"CHAVELCTOCTB", "VALORLCTOCTB"}), (QStringList{"1|20.00", "3|12.50"}));

    struct Caso { const char* nome; Params params; bool zeramento; };
    // Closings join the result when the filter can apply to them: without an origin list, or with
    // one that includes ZZ. A document or lot filter drops them, as does a list of origins without
    // ZZ.
    const Caso casos[] = {
        {"moeda funcional", {}, true},
        {"origens com ZZ", {{"pCodigoOrigLctoCtb", "AA;ZZ"}}, true},
        {"origens sem ZZ", {{"pCodigoOrigLctoCtb", "AA"}}, false},
        {"documento", {{"pNumDocumento", "DOC1"}}, false},
        {"lote", {{"pCodigoLoteCtb", "5"}}, false},
    };
    for (const Caso& c : casos) {
        // the functional option is looked for over the period given
        Params p = c.params;
        p.push_back({"pCodigoMoeda", "2"});
        p.push_back({"pDataInicial", "01/01/2026"});
        p.push_back({"pDataFinal", "31/12/2026"});
        auto f = Consultar(p);
        EXPECT_EQ(Texto(*f->nClientDataSet, {"CHAVELCTOCTB"}).contains(QStringLiteral("900")), c.zeramento) << c.nome;
        // Just the unfiltered case compares the whole result: the entries at a fifth of their
        // values, then the closing, last because it is dated 31/01.
        if (c.params.empty())
            EXPECT_EQ(Texto(*f->nClientDataSet, {"CHAVELCTOCTB", "VALORLCTOCTB"}), (QStringList{"1|20.00", "3|10.00", "900|7.00"}));
    }
}

TEST_F(ConsultaLcto, ComplementoComAspasECoringas)
{
    // Entries a and b differ by the quote, c and d by what follows "50". A search text that lost
    // its quote or acted as a pattern would return the wrong one of a pair, or both.
    const qint64 a = Lancar(1, QDate(2026, 2, 1), 1, 111, 31, "1");
    const qint64 b = Lancar(1, QDate(2026, 2, 2), 1, 111, 31, "1");
    const qint64 c = Lancar(1, QDate(2026, 2, 3), 1, 111, 31, "1");
    const qint64 d = Lancar(1, QDate(2026, 2, 4), 1, 111, 31, "1");
    Exec("update LCTOCTB set COMPLHIST = ? where CHAVELCTOCTB = ?", {QStringLiteral("Conta d'agua"), a});
    Exec("update LCTOCTB set COMPLHIST = ? where CHAVELCTOCTB = ?", {QStringLiteral("CONTA DAGUA"), b});
    Exec("update LCTOCTB set COMPLHIST = ? where CHAVELCTOCTB = ?", {QStringLiteral("DESCONTO 50%"), c});
    Exec("update LCTOCTB set COMPLHIST = ? where CHAVELCTOCTB = ?", {QStringLiteral("DESCONTO 500"), d});
    struct Caso { const char* texto; qint64 chave; };
    // The texts are matched literally and in any case. "50%" must not find "DESCONTO 500", which
    // it would with % as a wildcard. "o 5_0" would match that same complement if _ stood for any
    // character, so it is expected to find nothing, marked by the key -1.
    for (const Caso& k : {Caso{"D'AG", a}, Caso{"50%", c}, Caso{"o 5_0", -1}}) {
        auto dp = Consultar({{"pComplementoHist", QString::fromUtf8(k.texto)}});
        EXPECT_EQ(Texto(*dp->nClientDataSet, {"CHAVELCTOCTB"}), k.chave < 0 ? QStringList() : QStringList{QString::number(k.chave)})
            << k.texto;
    }
}

// 2,000 analytic accounts, entries whose two sides fall in different blocks of accounts.
TEST_F(ConsultaLcto, ContasEmVariosComandosListamAsMesmasLinhas)
{
    auto& con = Con();
    // The accounts and entries go in under one transaction, which spares a commit per insert, and
    // it is committed before the query reads them.
    con.StartTransaction();
    for (int i = 0; i < 2000; ++i)
        Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC) "
             "values (1, ?, 2, ?, 'GRANDE', 1)",
             {100000 + i, QStringLiteral("4.%1").arg(i, 4, 10, QLatin1Char('0'))});
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTACALC) "
         "values (1, 4, 1, '4', 'GRUPO 4', 1)");
    // Two entries for each day from 01/02 to 20/02. The multipliers scatter the two sides over the
    // accounts: i = 1 debits 100097 and credits 101053. Every third entry credits 31, outside the
    // group, so it can be found by its debit side alone. The values start at 1, since 0 would not
    // be listed.
    for (int i = 0; i < 40; ++i)
        Lancar(1, QDate(2026, 2, 1 + i % 20), 1 + i % 2, 100000 + (i * 97) % 2000, i % 3 ? 100000 + (i * 53 + 1000) % 2000 : 31,
               QString::number(i + 1));
    con.Commit();
    const QStringList contas = Vornsfuncoes_u::MontarListaContasParaFiltro(1, QStringLiteral("4"));
    // The group account 4 itself is not in the list, just the 2,000 analytic ones below it.
    ASSERT_EQ(contas.size(), 2000);
    // the period as a user gives it (SQLite reads it outside the date index then)
    auto dp = Consultar({{"pContaCtb", "4"}, {"pDataInicial", "02/02/2026"}, {"pDataFinal", "19/02/2026"}});
    EXPECT_EQ(dp->SqlsExecutados(), 2);
    QStringList esperadas;
    // The expected keys come from a single statement that tests the accounts as a range. An entry
    // whose two sides fall in different blocks appears here once, so a duplicate from joining the
    // blocks, or rows left out of date and key order, would fail the comparison.
    auto cur = con.ExecuteQuery(QStringLiteral(
        "select CHAVELCTOCTB from LCTOCTB where CODIGOEMPRESA = 1 and VALORLCTOCTB <> 0 and DATALCTOCTB between :i and :f "
        "and (CONTACTBDEB between 100000 and 101999 or CONTACTBCRED between 100000 and 101999) order by DATALCTOCTB, CHAVELCTOCTB"),
        QVariantMap{{QStringLiteral("i"), QDate(2026, 2, 2)}, {QStringLiteral("f"), QDate(2026, 2, 19)}});
    while (cur->Next())
        esperadas << cur->Value(0).toString();
    // The period covers 18 of the 20 days with two entries each. The check also keeps the
    // comparison below from passing on two empty lists.
    ASSERT_EQ(esperadas.size(), 36);
    EXPECT_EQ(Texto(*dp->nClientDataSet, {"CHAVELCTOCTB"}), esperadas);

    // 2,000 accounts tested against two columns need 4,000 values. The first of the two statements
    // binds 2,000 of them, that is 1,000 accounts for each column.
    const auto textos = Vornsfuncoes_u::MontarListaSqlContasParaFiltro(contas, QStringLiteral("x /*CONTAS*/"),
                                                                       {QStringLiteral("L.CONTACTBDEB"), QStringLiteral("L.CONTACTBCRED")});
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0].params.size(), 2000) << "every account bound, once per column";
    EXPECT_FALSE(textos[0].sql.contains(QStringLiteral("100000"))) << "no account written into the statement";
}

TEST_F(ConsultaLcto, Recusas)
{
    struct Caso { const char* nome; Params params; const char* alias; const char* mensagem; };
    // The alias matters as much as the message, because it tells which parameter was refused. Here
    // Executar itself has to refuse, so the checks are tested as part of a run and not through a
    // separate call.
    const Caso casos[] = {
        {"nenhuma conta", {{"pContaCtb", "999"}}, "pContaCtb", "Nenhuma conta contábil foi encontrada!"},
        {"data inicial", {{"pDataInicial", "32/13/2026"}}, "pDataInicial", "Data inicial incorreta!"},
        {"data final", {{"pDataFinal", "abc"}}, "pDataFinal", "Data final incorreta!"},
        {"varias empresas", {{"pCodigoEmpresa", "1;2"}}, "pCodigoEmpresa", "Informe uma única empresa para a consulta dos lançamentos."},
    };
    for (const Caso& c : casos) {
        auto dp = Novo();
        for (const auto& [alias, valor] : c.params)
            dp->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
        try {
            dp->Executar();
            // Reached when the run did not throw. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << c.nome;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), QLatin1String(c.alias)) << c.nome;
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
}

TEST_F(ConsultaLcto, SaidaDosValores)
{
    auto dp = Novo();
    TnParam& min = dp->npqPowerParam.Param(QStringLiteral("pValorMin"));
    TnParam& max = dp->npqPowerParam.Param(QStringLiteral("pValorMax"));
    struct Caso { TnParam* sai; const char* valor; const char* antesMax; const char* min; const char* max; };
    // Leaving the minimum with 150 copies it to an empty maximum, while leaving it with 0 clears a
    // maximum of 200 and keeps the 0. Leaving the maximum with 0 clears it, and with 300 it
    // changes nothing in the minimum.
    const Caso casos[] = {
        {&min, "150", "", "150", "150"},
        {&min, "0", "200", "0", ""},
        {&max, "0", "", "", ""},
        {&max, "300", "", "", "300"},
    };
    for (const Caso& c : casos) {
        // Both fields are put in their starting state before the tested one gets its value, so
        // nothing remains from the previous case. The order matters when the maximum is the one
        // tested: its value must come after antesMax, which would otherwise overwrite it.
        min.SetValue(QString());
        max.SetValue(QString::fromLatin1(c.antesMax));
        c.sai->SetValue(QString::fromLatin1(c.valor));
        c.sai->Sair();
        EXPECT_EQ(min.GetAsString().toStdString(), c.min) << c.valor;
        EXPECT_EQ(max.GetAsString().toStdString(), c.max) << c.valor;
    }
}

TEST_F(ConsultaLcto, TipoLancamentoSoParaOptanteIFRS)
{
    auto dp = Consultar({});
    EXPECT_FALSE(dp->nClientDataSet->FieldByName("TIPOLANCAMENTO")->Visible);
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(2020, 1, 1)});
    Exec("insert into OPCAOIFRSMODELO (CODIGOEMPRESA, DATAINICIAL, DATAFINAL, MODELOADOCAO) values (1, ?, ?, 1)",
         {QDate(2020, 1, 1), QDate(2030, 12, 31)});
    // The first run has already looked for the IFRS option and found none, so the control's key is
    // cleared before the same object runs again. That second run has to turn the column visible
    // without a new query object being built.
    ControleOpcaoIFRS().LimparChave();
    dp->Executar();
    EXPECT_TRUE(dp->nClientDataSet->FieldByName("TIPOLANCAMENTO")->Visible);
}

TEST_F(ConsultaLcto, ImprimirEntregaOsParesNaOrdem)
{
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    auto restaurar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    auto dp = Consultar({{"pDataInicial", "01/01/2026"}, {"pComplementoHist", "NF"}});
    dp->nClientDataSet->Last();
    m_dialogos->Responder(QStringLiteral("Cancelar"));
    dp->actExibirRelatorioLctoCtb();
    EXPECT_TRUE(gravador->Pedidos.empty());
    // The two modes differ in ReportFor alone: "Gráfico" gives 1 and "Texto" gives 2, which is the
    // i + 1 of the expected text below.
    for (const char* modo : {"Gráfico", "Texto"}) {
        m_dialogos->Responder(QString::fromUtf8(modo));
        dp->actExibirRelatorioLctoCtb();
    }
    ASSERT_EQ(gravador->Pedidos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TnPedidoRelatorio& p = gravador->Pedidos[size_t(i)];
        EXPECT_EQ(p.modelo, QStringLiteral("VornRRConferenciaLanc"));
        QStringList pares;
        for (const auto& [n, v] : p.pares)
            pares << n + u'=' + (n == QLatin1String("pClientRefer") ? QStringLiteral("#") : v);
        // Blank parameters are passed as empty pairs, and the order is part of the comparison.
        // pClientRefer is compared by position, with "#" in place of its value.
        EXPECT_EQ(pares.join(u' ').toStdString(),
                  QStringLiteral("ReportFor=%1 pDataInicial=01/01/2026 pDataFinal= pTipoPeriodo=1 pContaCtb= pCodigoEstab= "
                                 "pValorMin= pValorMax= pChaveInicial= pChaveFinal= pCodigoHistCtb= pComplementoHist=NF "
                                 "pNumDocumento= pCodigoUsuario= pCodigoOrigLctoCtb= pCodigoLoteCtb= pCodigoEmpresa=1 pClientRefer=#")
                      .arg(i + 1)
                      .toStdString());
        ASSERT_TRUE(p.dados);
        EXPECT_EQ(p.dados->RecordCount(), 1);
    }
    EXPECT_EQ(dp->nClientDataSet->FieldByName("CHAVELCTOCTB")->AsInteger(), 1) << "back on the row it was on";
}

// A destination that cannot print.
class TServicoRelatorioComFalha : public IServicoRelatorio
{
public:
    // The text thrown here has to come back after "Erro: " in the message the user gets.
    void Imprimir(TnPedidoRelatorio&) override { throw Exception(QStringLiteral("impressora desligada")); }
};

TEST_F(ConsultaLcto, FalhaDaImpressaoComACausa)
{
    auto anterior = SetServicoRelatorio(std::make_shared<TServicoRelatorioComFalha>());
    auto restaurar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    auto dp = Consultar({});
    // Moves to entry 3, away from the row a fresh result is positioned on, so the last check can
    // tell a restored position from a reset one, even though printing failed.
    dp->nClientDataSet->Last();
    m_dialogos->Responder(QStringLiteral("Texto"));
    try {
        dp->actExibirRelatorioLctoCtb();
        ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Problema ao imprimir os dados da consulta!\r\nErro: impressora desligada"));
    }
    EXPECT_EQ(dp->nClientDataSet->FieldByName("CHAVELCTOCTB")->AsInteger(), 3) << "back on the row it was on";
}

TEST_F(ConsultaLcto, CancelarPerguntaAntes)
{
    auto dp = Consultar({});
    // Refusing the question must leave the query running: the flag changes only after the second
    // click, answered with "Sim".
    m_dialogos->Responder(QStringLiteral("Não"));
    dp->btnCancelarClick();
    EXPECT_FALSE(dp->Cancelou());
    m_dialogos->Responder(QStringLiteral("Sim"));
    dp->btnCancelarClick();
    EXPECT_TRUE(dp->Cancelou());
    m_dialogos->Responder(QStringLiteral("Ok"));
    // With the flag set, this step shows the cancellation notice, which takes the "Ok" queued
    // above. The transcript then holds two questions and one notice, so the notice is at index 2.
    dp->DepoisExecutareFecharTransacao();
    ASSERT_EQ(m_dialogos->Transcricao().size(), 3u);
    EXPECT_EQ(m_dialogos->Transcricao()[0].texto, QStringLiteral("Deseja realmente cancelar a consulta de lançamentos?"));
    EXPECT_EQ(m_dialogos->Transcricao()[2].texto, QStringLiteral("Operação cancelada!"));
}

} // namespace
