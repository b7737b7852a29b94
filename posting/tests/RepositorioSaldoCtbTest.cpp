// Balance repositories over a small company: previous balances across month boundaries, period
// movement, branches, entry types, account, description and classification filters, the
// entry-filter reduction, the chart cursor and the other-currency and functional-currency cursors.
#include "BancoProdutoTeste.h"
#include "host/core/tests/ImprimirQt.h"

#include "VornRepositorioSaldoCtbMoedaFuncional_U.h"
#include "VornRepositorioSaldoCtbMoeda_U.h"
#include "VornRepositorioSaldoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMGlobal_U.h"

#include <QMap>

namespace {

using Saldos = QMap<QString, QString>;   // "account|branch|date" -> "debit/credit"

// Rows of a balance cursor: the key fields joined by "|", the values "debit/credit".
Saldos Ler(TnClientDataSet* ds)
{
    Saldos r;
    if (!ds)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QStringList chave;
        for (const char* campo : {"CONTACTB", "CODIGOESTAB", "DATASALDO"}) {
            if (TField* f = ds->FindField(QLatin1String(campo)))
                chave << (f->DataType() == ftDate || campo[0] == 'D' ? f->AsDate().toString(QStringLiteral("MM-dd")) : f->AsString());
        }
        r.insert(chave.join(QLatin1Char('|')), ds->FieldByName(QStringLiteral("VALORDEB"))->AsDecimal().ToString(2) + u'/'
                                                   + ds->FieldByName(QStringLiteral("VALORCRED"))->AsDecimal().ToString(2));
    }
    return r;
}

Saldos Ler(const Nutildb::TnResultadoSQL& ds)
{
    return Ler(ds.get());
}

class RepositorioSaldo : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        // Chart: 1 / 1.1 / 1.1.01, 1.1.02, 1.1.03 (calculated) / 2 / 2.1 / 3 / 3.1.
        struct Conta { qint64 conta; int tipo; const char* classif; int calc; };
        const Conta contas[] = {{1, 1, "1", 1}, {11, 1, "1.1", 1}, {111, 2, "1.1.01", 1}, {112, 2, "1.1.02", 1},
                                {113, 2, "1.1.03", 2}, {2, 1, "2", 1}, {21, 2, "2.1", 1}, {3, 1, "3", 1}, {31, 2, "3.1", 1}};
        for (const Conta& c : contas)
            Con().ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                               "TIPOCONTACALC) VALUES (1, :c, :t, :cl, :d, :calc)"),
                                {{"c", c.conta}, {"t", c.tipo}, {"cl", QLatin1String(c.classif)},
                                 {"d", QStringLiteral("CONTA %1").arg(c.conta)}, {"calc", c.calc}});
        Con().ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPECIDIOMA (CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA) "
                                           "VALUES (1, 111, 1, 'CASH')"));
        Con().ExecuteDirect(QStringLiteral("INSERT INTO OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) "
                                           "VALUES (1, 2, :d, 220)"), {{"d", QDate(2026, 1, 1)}});
        struct Lcto { int dia, mes, estab; const char* tipo; qint64 deb, cred; int valor; const char* origem; int hist; int moeda; };
        const Lcto lctos[] = {{10, 1, 1, "LN", 111, 21, 1000, "AA", 0, 7},  {20, 1, 2, "LN", 112, 21, 500, "AA", 0, 100},
                              {5, 2, 1, "LS", 111, 31, 200, "XX", 5, 0},    {14, 2, 1, "LF", 111, 21, 300, "AA", 0, 0},
                              {3, 3, 2, "LN", 112, 111, 50, "XX", 0, 10},   {10, 3, 1, "LN", 111, 21, 70, "AA", 5, 0},
                              {20, 3, 1, "LN", 111, 21, 11, "AA", 6, 0}};
        int chave = 1;
        for (const Lcto& l : lctos)
            Con().ExecuteDirect(
                QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                               "CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, VALORLCTOMOEDA, DATAHORALCTOCTB, "
                               "ORIGEMDADO, CODIGOORIGLCTOCTB) VALUES (1, :k, :b, :d, :t, :deb, :cred, :h, :v, :m, :dh, 2, :o)"),
                {{"k", chave++}, {"b", l.estab}, {"d", QDate(2026, l.mes, l.dia)}, {"t", QLatin1String(l.tipo)},
                 {"deb", l.deb}, {"cred", l.cred}, {"h", l.hist ? QVariant(l.hist) : QVariant()}, {"v", Decimal(l.valor)},
                 {"m", l.moeda ? QVariant(Decimal(l.moeda)) : QVariant()}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))},
                 {"o", QLatin1String(l.origem)}});
        Con().ExecuteDirect(QStringLiteral("INSERT INTO IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, "
                                           "DATASALDO, NATUREZASALDO, VALORSALDO, DATAHORAIMPLSALDOCTB) VALUES "
                                           "(1, 1, 0, 'LN', 111, :d, 1, 10000, :dh), (1, 2, 220, 'LN', 112, :d, 1, 40, :dh)"),
                            {{"d", QDate(2025, 12, 31)}, {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
        Con().ExecuteDirect(QStringLiteral("INSERT INTO ZERAMENTOCTBMOEDA (CODIGOEMPRESA, CHAVEZERAMENTO, CODIGOESTAB, CONTACTBDEB, "
                                           "CONTACTBCRED, DATAZERAMENTO, VALORZERAMENTO, TIPOLANCAMENTO) "
                                           "VALUES (1, 1, 2, 21, 112, :d, 25, 'LN')"),
                            {{"d", QDate(2026, 3, 31)}});
    }

    static TnParansSaldoCtb Params(const QDate& inicio, const QDate& fim = QDate(2026, 3, 31))
    {
        TnParansSaldoCtb p;
        p.CodigoEmpresa = 1;
        p.DataInicial = inicio;
        p.DataFinal = fim;
        return p;
    }
};

struct CasoSaldo
{
    const char* nome;
    TnParansSaldoCtb params;
    Saldos esperado;
};

TnParansSaldoCtb Com(TnParansSaldoCtb p, const std::function<void(TnParansSaldoCtb&)>& ajuste)
{
    ajuste(p);
    return p;
}

TEST_F(RepositorioSaldo, SaldoAnteriorNacional)
{
    const TnParansSaldoCtb dia15 = Params(QDate(2026, 3, 15));
    const CasoSaldo casos[] = {
        {"primeiro dia do mês: só a tabela mensal", Params(QDate(2026, 3, 1)),
         {{"111", "11200.00/0.00"}, {"112", "500.00/0.00"}, {"21", "0.00/1500.00"}, {"31", "0.00/200.00"}}},
        {"início de fevereiro", Params(QDate(2026, 2, 1)), {{"111", "11000.00/0.00"}, {"112", "500.00/0.00"}, {"21", "0.00/1500.00"}}},
        {"início do ano: o saldo inicial de dezembro", Params(QDate(2026, 1, 1)), {{"111", "10000.00/0.00"}}},
        {"dia 15: meses inteiros e dias 1 a 14", dia15,
         {{"111", "11270.00/50.00"}, {"112", "550.00/0.00"}, {"21", "0.00/1570.00"}, {"31", "0.00/200.00"}}},
        {"fiscal: LN e LF", Com(dia15, [](auto& p) { p.TipoSaldoCtb = TnTipoSaldoCtb::Fiscal; }),
         {{"111", "11370.00/50.00"}, {"112", "550.00/0.00"}, {"21", "0.00/1870.00"}}},
        {"por filial", Com(dia15, [](auto& p) { p.RelacionarFilial = true; }),
         {{"111|1", "11270.00/0.00"}, {"111|2", "0.00/50.00"}, {"112|2", "550.00/0.00"}, {"21|1", "0.00/1070.00"},
          {"21|2", "0.00/500.00"}, {"31|1", "0.00/200.00"}}},
        {"filial 2", Com(dia15, [](auto& p) { p.CodigoEstab = QStringLiteral("2"); }),
         {{"111", "0.00/50.00"}, {"112", "550.00/0.00"}, {"21", "0.00/500.00"}}},
        {"lista de contas", Com(dia15, [](auto& p) { p.ContaCtbInclusion = QStringLiteral("111;31"); }),
         {{"111", "11270.00/50.00"}, {"31", "0.00/200.00"}}},
        {"histórico 5: mensal por histórico e lançamentos do mês", Com(dia15, [](auto& p) { p.CodigoHistCtb = QStringLiteral("5"); }),
         {{"111", "270.00/0.00"}, {"21", "0.00/70.00"}, {"31", "0.00/200.00"}}},
        {"histórico -1 é nenhum", Com(dia15, [](auto& p) { p.CodigoHistCtb = QStringLiteral("-1"); }),
         {{"111", "11270.00/50.00"}, {"112", "550.00/0.00"}, {"21", "0.00/1570.00"}, {"31", "0.00/200.00"}}},
    };
    TVornRepositorioSaldoCtb repo;
    for (const CasoSaldo& c : casos)
        EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAnterior(c.params)), c.esperado) << c.nome;
}

// Whole months come from the monthly table alone; the days of the first month from the daily one.
// The previous balance: the years before the start's from the yearly table, the months of its year
// before it from the monthly one, the days of its month before it from the daily one.
TEST_F(RepositorioSaldo, SaldoAnteriorAnosMesesEDias)
{
    struct Caso
    {
        QDate inicio;
        bool mensal, diario;
    };
    const Caso casos[] = {{QDate(2026, 1, 1), false, false}, {QDate(2026, 3, 1), true, false}, {QDate(2026, 3, 15), true, true},
                          {QDate(2026, 1, 15), false, true}};
    TVornRepositorioSaldoCtb repo;
    for (const Caso& c : casos) {
        const TnComandoSql sql = repo.GetSqlSaldoCtbAnterior(Params(c.inicio));
        const QString nome = c.inicio.toString(Qt::ISODate);
        EXPECT_TRUE(sql.Sql.contains(QLatin1String("from SALDOCTBANUAL "))) << qPrintable(nome);
        EXPECT_EQ(sql.Sql.contains(QLatin1String("from SALDOCTBMENSAL ")), c.mensal) << qPrintable(nome);
        EXPECT_EQ(sql.Sql.contains(QLatin1String("from SALDOCTB where")), c.diario) << qPrintable(nome);
        EXPECT_EQ(sql.Sql.contains(QLatin1String("union all")), c.mensal || c.diario) << qPrintable(nome);
        EXPECT_EQ(sql.Params.values().contains(QVariant(c.inicio.addDays(-1))), c.diario) << qPrintable(nome);
    }
}

// Sums are as wide as the columns: a previous balance beyond 10^12 comes out whole.
TEST_F(RepositorioSaldo, SomasAlemDeUmTrilhao)
{
    for (int k = 0; k < 3; ++k)
        Con().ExecuteDirect(QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                                           "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) "
                                           "VALUES (1, :k, 1, :d, 'LN', 111, 21, :v, :dh, 2)"),
                            {{"k", 100 + k}, {"d", QDate(2026, 1, 5 + k)}, {"v", *Decimal::Parse(u"900000000000.01")},
                             {"dh", QDateTime(QDate(2026, 1, 1), QTime(8, 0))}});
    TVornRepositorioSaldoCtb repo;
    const Saldos s = Ler(repo.CriarMovSaldoCtbAnterior(Params(QDate(2026, 3, 15))));
    EXPECT_EQ(s.value(QStringLiteral("111")), QStringLiteral("2700000011270.03/50.00"));
    EXPECT_EQ(s.value(QStringLiteral("21")), QStringLiteral("0.00/2700000001570.03"));
}

TEST_F(RepositorioSaldo, MovimentoDoPeriodoNacional)
{
    const TnParansSaldoCtb marco = Params(QDate(2026, 3, 1));
    const CasoSaldo casos[] = {
        {"março", marco,
         {{"112|03-03", "50.00/0.00"}, {"111|03-03", "0.00/50.00"}, {"111|03-10", "70.00/0.00"}, {"21|03-10", "0.00/70.00"},
          {"111|03-20", "11.00/0.00"}, {"21|03-20", "0.00/11.00"}}},
        {"filtro de classificação", Com(marco, [](auto& p) {
             p.FiltroClassificacao = QStringLiteral("'1.1.01'");
             p.ContaCtbInclusion = QStringLiteral("21");   // not applied with a classification filter
         }),
         {{"111|03-03", "0.00/50.00"}, {"111|03-10", "70.00/0.00"}, {"111|03-20", "11.00/0.00"}}},
        {"histórico 6, dos lançamentos", Com(marco, [](auto& p) { p.CodigoHistCtb = QStringLiteral("6"); }),
         {{"111|03-20", "11.00/0.00"}, {"21|03-20", "0.00/11.00"}}},
        {"histórico 6 com classificação", Com(marco, [](auto& p) {
             p.CodigoHistCtb = QStringLiteral("6");
             p.FiltroClassificacao = QStringLiteral("'2.1', '3.1'");
         }),
         {{"21|03-20", "0.00/11.00"}}},
        {"filial 2 por filial", Com(marco, [](auto& p) {
             p.CodigoEstab = QStringLiteral("2");
             p.RelacionarFilial = true;
         }),
         {{"112|2|03-03", "50.00/0.00"}, {"111|2|03-03", "0.00/50.00"}}},
    };
    TVornRepositorioSaldoCtb repo;
    for (const CasoSaldo& c : casos)
        EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAtual(c.params)), c.esperado) << c.nome;
}

// Classifications reach SQL only as bound values of digits and dots.
TEST_F(RepositorioSaldo, FiltroClassificacaoInvalidoRecusado)
{
    TVornRepositorioSaldoCtb repo;
    for (const char* filtro : {"'1.1.01') or (1=1", "'1.1.01'; delete from LCTOCTB", "'abc'", "''"}) {
        TnParansSaldoCtb p = Params(QDate(2026, 3, 1));
        p.FiltroClassificacao = QLatin1String(filtro);
        EXPECT_THROW(repo.CriarMovSaldoCtbAtual(p), Exception) << filtro;
    }
    EXPECT_EQ(Con().ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM LCTOCTB"))->FetchAll().value(0).value(0).toInt(), 7);
}

// The entry filter takes out what it hides, and only that: a reduced row never falls below the
// movement of the entries the filter keeps.
TEST_F(RepositorioSaldo, ReducaoPeloFiltroDeLancamentos)
{
    TVornRepositorioSaldoCtb repo;
    TnParansSaldoCtb p = Params(QDate(2026, 2, 1));
    p.ConsiderarFiltroLctoCtb = true;
    p.FiltroLctoAtivo = QStringLiteral("XX");
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAtual(p)),
              (Saldos{{"111|02-05", "0.00/0.00"}, {"31|02-05", "0.00/0.00"},
                      {"112|03-03", "0.00/0.00"}, {"111|03-03", "0.00/0.00"}, {"111|03-10", "70.00/0.00"}, {"21|03-10", "0.00/70.00"},
                      {"111|03-20", "11.00/0.00"}, {"21|03-20", "0.00/11.00"}}))
        << "período";
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAnterior(p)), (Saldos{{"111", "11000.00/0.00"}, {"112", "500.00/0.00"}, {"21", "0.00/1500.00"}}))
        << "com o filtro do pedido o saldo anterior fica como está";

    // The user's filter hides "XX" in February: a balance for March loses the February "XX" entries.
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("XX"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("01/02/2026"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("28/02/2026"));
    TnParansSaldoCtb marco = Params(QDate(2026, 3, 1));
    marco.ConsiderarFiltroLctoCtb = true;
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAnterior(marco)),
              (Saldos{{"111", "11000.00/0.00"}, {"112", "500.00/0.00"}, {"21", "0.00/1500.00"}, {"31", "0.00/0.00"}}));
    marco.RelacionarFilial = true;
    marco.DataInicial = QDate(2026, 3, 15);
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAnterior(marco)),
              (Saldos{{"111|1", "11070.00/0.00"}, {"111|2", "0.00/50.00"}, {"112|2", "550.00/0.00"}, {"21|1", "0.00/1070.00"},
                      {"21|2", "0.00/500.00"}, {"31|1", "0.00/0.00"}}));
    marco.ConsiderarFiltroLctoCtb = false;
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAnterior(marco)).value(QStringLiteral("31|1")), QStringLiteral("0.00/200.00"))
        << "sem considerar o filtro";

    // Every reduced row against the kept entries, by branch and day, for each origin.
    for (const char* origem : {"XX", "AA", "AA;XX", "ZZ"}) {
        TnParansSaldoCtb q = Params(QDate(2026, 1, 1));
        q.RelacionarFilial = true;
        q.ConsiderarFiltroLctoCtb = true;
        q.FiltroLctoAtivo = QLatin1String(origem);
        Saldos mantido;
        auto cur = Con().ExecuteQuery(QStringLiteral("SELECT CONTACTBDEB, CONTACTBCRED, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, "
                                                     "CODIGOORIGLCTOCTB FROM LCTOCTB WHERE TIPOLANCAMENTO IN ('LN', 'LS')"));
        QMap<QString, std::pair<Decimal, Decimal>> somas;
        while (cur->Next()) {
            const bool escondido = QString::fromLatin1(origem).split(u';').contains(cur->Value(5).toString());
            const Decimal v = escondido ? Decimal() : Decimal::FromVariant(cur->Value(4));
            const QString sufixo = u'|' + cur->Value(2).toString() + u'|' + cur->Value(3).toDate().toString(QStringLiteral("MM-dd"));
            somas[cur->Value(0).toString() + sufixo].first += v;
            somas[cur->Value(1).toString() + sufixo].second += v;
        }
        for (auto it = somas.cbegin(); it != somas.cend(); ++it)
            mantido.insert(it.key(), it->first.ToString(2) + u'/' + it->second.ToString(2));
        EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAtual(q)), mantido) << origem;
    }
}

TEST_F(RepositorioSaldo, PlanoDeContas)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TnParansSaldoCtb&)> ajuste;
        QStringList contas;
        bool calculada;
    };
    const Caso casos[] = {
        {"sem filtro: analíticas", [](auto&) {}, {"21", "31", "111", "112", "113"}, false},
        {"sem filtro com sintéticas", [](auto& p) { p.TotalizarSintetica = true; },
         {"1", "2", "3", "11", "21", "31", "111", "112", "113"}, false},
        {"sintética 11: suas analíticas", [](auto& p) { p.ContaCtb = QStringLiteral("11"); }, {"111", "112", "113"}, true},
        {"sintética 1 com sintéticas", [](auto& p) {
             p.ContaCtb = QStringLiteral("1");
             p.TotalizarSintetica = true;
         },
         {"1", "11", "111", "112", "113"}, true},
        {"classificação 2.1", [](auto& p) { p.ClassifConta = QStringLiteral("2.1"); }, {"21"}, false},
        {"conta ou classificação", [](auto& p) {
             p.ContaCtb = QStringLiteral("31");
             p.ClassifConta = QStringLiteral("2.1");
         },
         {"21", "31"}, false},
        {"contas do balanço", [](auto& p) { p.ConsiderarEntraBalanco = true; }, {"21", "111", "112", "113"}, false},
    };
    TVornRepositorioSaldoCtb repo;
    for (const Caso& c : casos) {
        TnParansSaldoCtb p = Params(QDate(2026, 3, 1));
        c.ajuste(p);
        auto ds = repo.CriarPlanoEspec(p);
        QStringList contas;
        for (ds->First(); !ds->Eof(); ds->Next())
            contas << ds->FieldByName(QStringLiteral("CONTACTB"))->AsString();
        EXPECT_EQ(contas, c.contas) << c.nome;
        EXPECT_EQ(p.PossuiContaCalculada, c.calculada) << c.nome;
    }
    TnParansSaldoCtb p = Params(QDate(2026, 3, 1));
    p.CodigoIdioma = 1;
    auto ds = repo.CriarPlanoEspec(p);
    ASSERT_TRUE(ds->FindKey({qint64(111)}));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRCONTA"))->AsString(), QStringLiteral("CASH"));
    ASSERT_TRUE(ds->FindKey({qint64(112)}));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DESCRCONTA"))->AsString(), QStringLiteral("CONTA 112")) << "sem tradução";
}

TEST_F(RepositorioSaldo, OutraMoeda)
{
    TVornRepositorioSaldoCtbMoeda repo;
    TnParansSaldoCtb p = Params(QDate(2026, 3, 15));
    p.DataImplSaldoCtb = QDate(2025, 12, 31);
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAnterior(p)),
              (Saldos{{"111|1|01-10", "1000.00/0.00"}, {"21|1|01-10", "0.00/1000.00"}, {"112|2|01-20", "500.00/0.00"},
                      {"21|2|01-20", "0.00/500.00"}, {"111|1|02-05", "200.00/0.00"}, {"31|1|02-05", "0.00/200.00"},
                      {"112|2|03-03", "50.00/0.00"}, {"111|2|03-03", "0.00/50.00"}, {"111|1|03-10", "70.00/0.00"},
                      {"21|1|03-10", "0.00/70.00"}}))
        << "dia a dia depois da data do saldo inicial";
    p.ConsiderarFiltroLctoCtb = true;
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtb"), QStringLiteral("XX"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataInicial"), QStringLiteral("01/01/2026"));
    nDMGlobal().SetExternalVar(QStringLiteral("gFiltroLctoCtbDataFinal"), QStringLiteral("31/03/2026"));
    const Saldos reduzido = Ler(repo.CriarMovSaldoCtbAnterior(p));
    EXPECT_EQ(reduzido.value(QStringLiteral("111|1|02-05")), QStringLiteral("0.00/0.00"));
    EXPECT_EQ(reduzido.value(QStringLiteral("112|2|03-03")), QStringLiteral("0.00/0.00"));
    EXPECT_EQ(reduzido.value(QStringLiteral("111|1|01-10")), QStringLiteral("1000.00/0.00"));

    auto imp = repo.CriarMovImpSaldoCtb(p);
    QStringList linhas;
    for (imp->First(); !imp->Eof(); imp->Next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(imp->FieldByName(QStringLiteral("CODIGOESTAB"))->AsString(),
                                                        imp->FieldByName(QStringLiteral("CODIGOMOEDA"))->AsString(),
                                                        imp->FieldByName(QStringLiteral("CONTACTB"))->AsString(),
                                                        imp->FieldByName(QStringLiteral("DATASALDO"))->AsDate().toString(Qt::ISODate),
                                                        imp->FieldByName(QStringLiteral("NATUREZASALDO"))->AsString(),
                                                        imp->FieldByName(QStringLiteral("VALORSALDO"))->AsDecimal().ToString(2));
    EXPECT_EQ(linhas, (QStringList{"1|0|111|2025-12-31|1|10000.00", "2|220|112|2025-12-31|1|40.00"}));
}

TEST_F(RepositorioSaldo, MoedaFuncional)
{
    TVornRepositorioSaldoCtbMoedaFuncional repo;
    TnParansSaldoCtb p = Params(QDate(2026, 3, 15));
    p.CodigoMoeda = 220;
    // Branch 2 keeps its books in currency 220 from January; branch 1's currency values do not count.
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAnterior(p)), (Saldos{{"112", "150.00/0.00"}, {"21", "0.00/100.00"}, {"111", "0.00/10.00"}}));
    p.DataInicial = QDate(2026, 3, 1);
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAtual(p)), (Saldos{{"112|03-03", "10.00/0.00"}, {"111|03-03", "0.00/10.00"}}));
    p.ConsiderarFiltroLctoCtb = true;
    p.FiltroLctoAtivo = QStringLiteral("XX");
    EXPECT_EQ(Ler(repo.CriarMovSaldoCtbAtual(p)), (Saldos{{"112|03-03", "0.00/0.00"}, {"111|03-03", "0.00/0.00"}}));

    struct Caso
    {
        const char* origens;
        bool lancamentos;
        bool zeramentos;
    };
    for (const Caso& c : {Caso{"ZZ", false, true}, Caso{"XX", true, false}, Caso{"XX; ZZ", true, true}, Caso{" ; ", false, false}}) {
        p.FiltroLctoAtivo = QLatin1String(c.origens);
        EXPECT_EQ(!TVornRepositorioSaldoCtbMoedaFuncional::GetSqlLctoCtb(p, true, TVornRepositorioSaldoCtbMoedaFuncional::Periodo).Vazio(),
                  c.lancamentos) << c.origens;
        EXPECT_EQ(!TVornRepositorioSaldoCtbMoedaFuncional::GetSqlZeramentoMoedaFuncional(p, true, TVornRepositorioSaldoCtbMoedaFuncional::Periodo).Vazio(),
                  c.zeramentos) << c.origens;
    }
    p.FiltroLctoAtivo = QStringLiteral("ZZ");
    auto zz = Nutildb::AbrirSQL(repo.GetSqlLctoCtbAtualOri(p, true).Sql, repo.GetSqlLctoCtbAtualOri(p, true).Params);
    EXPECT_EQ(Ler(zz), (Saldos{{"21|03-31", "25.00/0.00"}, {"112|03-31", "0.00/25.00"}})) << "só os valores de zeramento";
    p.FiltroLctoAtivo = QStringLiteral(" ; ");
    EXPECT_TRUE(repo.GetSqlLctoCtbAtualOri(p, true).Vazio()) << "lista vazia: nada a reduzir";
}

} // namespace
