// Managerial balance tree on both engines: the two shapes, monthly dates, folding one date and
// the whole tree, rows without movement (and the host's rule for them by a table), the required
// filter of each shape, the printed rows and a company without the cost-centre configuration.
#include "BancoBalancete.h"

#include "chart/VornCoreChart_U.h"
#include "core/queries/VornDPConsultaSaldoGer_U.h"

#include "host/data/Field_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NAvaliarContaSaldoZero_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using namespace BalanceteTeste;
using ProdutoTeste::Exec;

using Consulta = std::unique_ptr<TVornDPConsultaSaldoGer>;

// The tree as "sign centre/account dd/MM | previous debit credit current".
QStringList Arvore(TnClientDataSet& ds)
{
    // A centre row has no account and an account row no centre, so "100/" and "/3" tell the two
    // shapes apart, while a leaf has both, as in "110/32". The walk leaves the dataset at its end.
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        auto t = [&ds](const char* c) { return ds.FieldByName(QLatin1String(c))->AsString(); };
        r << QStringLiteral("%1 %2/%3 %4 | %5 %6 %7 %8")
                 .arg(t("CONTROLE").isEmpty() ? QStringLiteral(".") : t("CONTROLE"), t("CODIGOCENTROCUSTO"), t("CONTACTB"),
                      ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate().toString(QStringLiteral("dd/MM")), t("SALDOANTERIOR"),
                      t("DEBITO"), t("CREDITO"), t("SALDOATUAL"));
    }
    return r;
}

// Cost centres (group 1 debit, group 2 credit):   100 S 1 CUSTOS    200 S 2 RECEITAS
//                                                  110 A 1.01        210 A 2.01
//                                                  120 A 1.02
// Grouping "Conta" dates every row on the period's last day (15/03).
// March 2026, branch 1: 10/03 expense 32 of 100 on 110 (60) and 120 (40); 12/03 expense 32 of 50 on
// 110; 15/03 revenue 31 of 30 on 210.
class ConsultaSaldoGer : public BancoBalancete
{
protected:
    void SetUp() override
    {
        BancoBalancete::SetUp();
        BibliotecaVornCoreChart().Iniciar();
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        m_anteriores = SetDialogos(m_dialogos);
        QStringList col{"CODIGOEMPRESA"}, marcas{"?"};
        QVariantList val{1};
        // Column names, markers and values must grow together and in the same order, 1 + 9 x 2 =
        // 19 of each, or the bound values would shift to other columns. Group 2 takes -1, credit;
        // the others take 1, debit.
        for (int g = 1; g <= 9; ++g) {
            col << QStringLiteral("MASCGRUPO%1").arg(g) << QStringLiteral("NATURGRUPO%1").arg(g);
            val << QStringLiteral("9.99") << (g == 2 ? -1 : 1);
            marcas << "?" << "?";
        }
        Exec(QStringLiteral("insert into CFGCENTROCUSTO (%1) values (%2)").arg(col.join(u','), marcas.join(u',')), val);
        // The first element spells out std::tuple so that the type of the list can be deduced; the
        // braced ones after it convert to that type. The second value is 1 for a synthetic centre
        // and 2 for an analytic one.
        for (auto [cc, tipo, classif, descr] : {std::tuple{100, 1, "1", "CUSTOS"}, {110, 2, "1.01", "PRODUCAO"},
                                                {120, 2, "1.02", "APOIO"}, {200, 1, "2", "RECEITAS"}, {210, 2, "2.01", "VENDAS"}})
            Exec("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, CLASSIFCENTROCUSTO, DESCRCENTROCUSTO) "
                 "values (1, ?, ?, ?, ?)",
                 {cc, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr)});
        // Lancar returns the key of the entry, which Gerencial then splits among centres: 60 + 40
        // make up the 100 of 10/03. Nature 1 goes with the debit to expense 32 and -1 with the
        // credit to revenue 31, so nature and account must describe the same side of the entry.
        Gerencial(Lancar(1, QDate(2026, 3, 10), 1, 32, 111, "100"), 1, 32, {{110, "60"}, {120, "40"}}, QDate(2026, 3, 10));
        Gerencial(Lancar(1, QDate(2026, 3, 12), 1, 32, 111, "50"), 1, 32, {{110, "50"}}, QDate(2026, 3, 12));
        Gerencial(Lancar(1, QDate(2026, 3, 15), 1, 111, 31, "30"), -1, 31, {{210, "30"}}, QDate(2026, 3, 15));
    }
    void TearDown() override
    {
        // Undoes SetUp with the base last: it was set up first, and the dialogs and the chart
        // library came after it.
        SetDialogos(m_anteriores);
        BibliotecaVornCoreChart().Finalizar();
        BancoBalancete::TearDown();
    }
    void Gerencial(qint64 chave, int natureza, qint64 conta, std::initializer_list<std::pair<qint64, const char*>> centros,
                   const QDate& d)
    {
        // Writes one row per centre. The company is fixed at 1 and the date is not read from the
        // entry, so the caller has to repeat the entry's date.
        for (const auto& [cc, v] : centros)
            Exec("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, CONTACTB, DATALCTOCTB, "
                 "VALORLCTOGER, ORIGEMDADO) values (1, ?, ?, ?, ?, ?, ?, 2)",
                 {chave, natureza, cc, conta, d, Decimal::FromText(QString::fromLatin1(v))});
    }
    Consulta Novo()
    {
        Consulta dp(Nutilform::CriarDMNovo<TVornDPConsultaSaldoGer>(QStringLiteral("TVornDPConsultaSaldoGer")));
        EXPECT_TRUE(dp);
        return dp;
    }
    Consulta Rodar(const Params& params)
    {
        // The centre filter is required in the shape by centre, so the defaults list the five
        // centres. `params` comes after them, which lets a test blank that filter with "" for the
        // shape by account.
        Consulta dp = Novo();
        TnpqPowerParam& pq = dp->npqPowerParam;
        pq.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        pq.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 3, 10));
        pq.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 3, 15));
        pq.Param(QStringLiteral("pCodigoCentroCusto")).SetValue(QStringLiteral("100;110;120;200;210"));
        for (const auto& [alias, valor] : params)
            pq.Param(QLatin1String(alias)).SetValue(valor);
        dp->Executar();
        return dp;
    }
    // Makes the row of `codigo` (centre in shape 1, account in shape 2) on `dia` of March current.
    static void Ir(TVornDPConsultaSaldoGer& dp, const char* campo, qint64 codigo, int dia)
    {
        // A leaf repeats the code of the row it hangs from and comes below it, so the first match
        // is the row that can be unfolded. Without a match the failure is recorded and the test
        // goes on with the cursor at the end.
        TnClientDataSet& ds = *dp.nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (qint64(ds.FieldByName(QLatin1String(campo))->AsFloat()) == codigo
                && ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate().day() == dia)
                return;
        ADD_FAILURE() << "no row of " << codigo << " on " << dia;
    }
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

TEST(AvaliarContaSaldoZero, LinhaComValorOuSinteticaComAnaliticaMovimentada)
{
    TnClientDataSet copia;
    copia.AddField(QStringLiteral("TIPOCONTA"), ftSmallint);
    copia.AddField(QStringLiteral("CLASSIFCONTA"), ftString, 30);
    copia.AddField(QStringLiteral("CODIGOESTAB"), ftSmallint);
    for (const char* v : {"SALDOANTERIOR", "DEBITO", "CREDITO"})
        copia.AddField(QLatin1String(v), ftFMTBcd, 2, false, 18);
    copia.CreateDataSet();
    // an analytic row of 1.1 moved in branch 2 only; a synthetic 1.1 netting to zero
    for (auto [tipo, classif, estab, ant] : {std::tuple{2, "1.1.01", 2, "10"}, {2, "1.1.02", 1, "0"}, {1, "1.1", 2, "0"}}) {
        copia.Append();
        copia.FieldByName(QStringLiteral("TIPOCONTA"))->SetAsInteger(tipo);
        copia.FieldByName(QStringLiteral("CLASSIFCONTA"))->SetAsString(QLatin1String(classif));
        copia.FieldByName(QStringLiteral("CODIGOESTAB"))->SetAsInteger(estab);
        copia.FieldByName(QStringLiteral("SALDOANTERIOR"))->SetAsDecimal(Decimal::FromText(QString::fromLatin1(ant)));
        copia.FieldByName(QStringLiteral("DEBITO"))->SetAsDecimal(Decimal());
        copia.FieldByName(QStringLiteral("CREDITO"))->SetAsDecimal(Decimal());
        copia.Post();
    }
    // Append left the cursor on the last row. First fixes the position, record 1, that the copy
    // must still have after the lookups, with no filter left on.
    copia.First();
    const struct { int tipo; const char* classif; const char* ant; const char* deb; const char* condicao; bool listada; } casos[] = {
        {2, "1.1.02", "0", "0", "", false},                  // analytic without values
        {2, "1.1.02", "0", "5", "", true},                   // a debit
        {2, "1.1.02", "-3", "0", "", true},                  // a negative balance
        {1, "1.1", "0", "0", "", true},                      // a moved analytic row below it
        {1, "1.1", "0", "0", "(CODIGOESTAB = 1)", false},    // not within the condition
        {1, "1.1", "0", "0", "(CODIGOESTAB = 2)", true},
        {1, "1.2", "0", "0", "", false},                     // nothing below it
    };
    for (const auto& c : casos) {
        const Nutilsaldozero::TnValoresSaldo valores{{QStringLiteral("SALDOANTERIOR"), Decimal::FromText(QString::fromLatin1(c.ant))},
                                                     {QStringLiteral("DEBITO"), Decimal::FromText(QString::fromLatin1(c.deb))},
                                                     {QStringLiteral("CREDITO"), Decimal()}};
        EXPECT_EQ(Nutilsaldozero::AvaliarContaSaldoZero(c.tipo, QLatin1String(c.classif), valores, copia, QLatin1String(c.condicao)),
                  c.listada)
            << c.classif << " " << c.ant << " " << c.deb << " " << c.condicao;
    }
    EXPECT_EQ(copia.RecNo(), 1) << "the copy keeps its position";
    EXPECT_FALSE(copia.Filtered());
}

// The requirement moves as soon as pTipoMesclarPlano is set, without a run. Going to 2 and back to
// 1 checks both directions, so neither filter may stay required once the other one is.
TEST_F(ConsultaSaldoGer, MesclaTrocaOFiltroObrigatorio)
{
    Consulta dp = Novo();
    TnpqPowerParam& pq = dp->npqPowerParam;
    EXPECT_TRUE(pq.Param(QStringLiteral("pCodigoCentroCusto")).Requerido());
    EXPECT_FALSE(pq.Param(QStringLiteral("pContaCtb")).Requerido());
    pq.Param(QStringLiteral("pTipoMesclarPlano")).SetValue(QStringLiteral("2"));
    EXPECT_FALSE(pq.Param(QStringLiteral("pCodigoCentroCusto")).Requerido());
    EXPECT_TRUE(pq.Param(QStringLiteral("pContaCtb")).Requerido());
    pq.Param(QStringLiteral("pTipoMesclarPlano")).SetValue(QStringLiteral("1"));
    EXPECT_TRUE(pq.Param(QStringLiteral("pCodigoCentroCusto")).Requerido());
    EXPECT_FALSE(pq.Param(QStringLiteral("pContaCtb")).Requerido());
}

// In this grouping a centre has one row: 110 adds 60 + 50 = 110, 120 has 40, and 100 sums them to
// 150. Synthetic centres start open, with "-", down to the analytic ones, which start closed, with
// "+", over their account leaves.
TEST_F(ConsultaSaldoGer, CentrosComSuasContasComoFolhas)
{
    Consulta dp = Rodar({{"pTipoCons", "0"}, {"pImpSaldoZero", "1"}});
    TnClientDataSet& ds = *dp->nClientDataSet;
    EXPECT_EQ(Arvore(ds).join(u'\n').toStdString(),
              "- 100/ 15/03 | 0,00D 150,00 0,00 150,00D\n"
              "+ 110/ 15/03 | 0,00D 110,00 0,00 110,00D\n"
              "+ 120/ 15/03 | 0,00D 40,00 0,00 40,00D\n"
              "- 200/ 15/03 | 0,00C 0,00 30,00 30,00C\n"
              "+ 210/ 15/03 | 0,00C 0,00 30,00 30,00C");
    Ir(*dp, "CODIGOCENTROCUSTO", 110, 15);
    dp->nDBGridDblClick(nullptr);
    const QStringList a = Arvore(ds);
    ASSERT_EQ(a.size(), 6) << a.join(u'\n').toStdString();
    EXPECT_EQ(a[2].toStdString(), ". 110/32 15/03 | 0,00D 110,00 0,00 110,00D");
    // the leaf is grey, a synthetic row red
    ds.SetRecNo(3);
    // Record numbers count from 1, so 3 is the leaf checked as a[2] and 1 is centre 100. Both
    // calls pass the same field, so the colour has to come from the current record; the handler
    // writes it into the style it is given.
    TnEstilo folha;
    dp->nDBGridDrawDataCell(nullptr, ds.FieldByName(QStringLiteral("DESCRCONTA")), folha);
    EXPECT_EQ(folha.cor, Nutilestilo::clGrayText);
    ds.SetRecNo(1);
    TnEstilo sintetica;
    dp->nDBGridDrawDataCell(nullptr, ds.FieldByName(QStringLiteral("DESCRCONTA")), sintetica);
    EXPECT_EQ(sintetica.cor, Nutilestilo::clVermelho);
}

// The centre filter is blanked and three accounts are asked for instead. Group 3 is of credit
// nature, so a zero previous balance prints as 0,00C, but 60 + 50 on centre 110 and 40 on 120 end
// in D: the letter of a balance that is not zero follows its own side.
TEST_F(ConsultaSaldoGer, ContasComSeusCentrosComoFolhas)
{
    Consulta dp = Rodar({{"pTipoMesclarPlano", "2"}, {"pContaCtb", "3;31;32"}, {"pCodigoCentroCusto", ""}, {"pTipoCons", "0"}});
    TnClientDataSet& ds = *dp->nClientDataSet;
    const QStringList antes = Arvore(ds);
    ASSERT_EQ(antes.size(), 3) << antes.join(u'\n').toStdString();
    EXPECT_TRUE(antes[0].startsWith(QStringLiteral("- /3 "))) << antes[0].toStdString();
    Ir(*dp, "CONTACTB", 32, 15);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CONTROLE"))->AsString(), QStringLiteral("+"));
    // The handler takes the key by reference and sets it to 0 once it has acted, so a variable is
    // needed here and not the constant.
    int mais = Nutilform::vkMais;
    dp->nDBGridKeyDown(nullptr, mais, 0);
    EXPECT_EQ(mais, 0) << "consumed";
    QStringList folhas = Arvore(ds).filter(QStringLiteral(". "));
    EXPECT_EQ(folhas.join(u'\n').toStdString(),
              ". 110/32 15/03 | 0,00C 110,00 0,00 110,00D\n"
              ". 120/32 15/03 | 0,00C 40,00 0,00 40,00D")
        << "account natures: group 3 credit";
}

// Monthly rows carry the month's last day, 31/03, although the period ends on 15/03. Opening 110
// must still gather 60 from 10/03 and 50 from 12/03 into the 110,00 of its leaf, which a search on
// the displayed date alone would not find.
TEST_F(ConsultaSaldoGer, MensalMostraOUltimoDiaEAbreComOPrimeiro)
{
    Consulta dp = Rodar({{"pTipoCons", "2"}});
    TnClientDataSet& ds = *dp->nClientDataSet;
    for (const QString& l : Arvore(ds))
        EXPECT_TRUE(l.contains(QStringLiteral(" 31/03 "))) << l.toStdString();
    Ir(*dp, "CODIGOCENTROCUSTO", 110, 31);
    dp->miExpandirItemClick();
    EXPECT_TRUE(Arvore(ds).contains(QStringLiteral(". 110/32 31/03 | 0,00D 110,00 0,00 110,00D")))
        << Arvore(ds).join(u'\n').toStdString();
}

// pImpSaldoZero 1 matters for the last check: centre 200 first moves on 15/03, so without it there
// would be no row of 200 on 12/03 to outlive the folding of 100.
TEST_F(ConsultaSaldoGer, DiarioEncolherUmDiaNaoMexeNosOutros)
{
    Consulta dp = Rodar({{"pImpSaldoZero", "1"}});
    TnClientDataSet& ds = *dp->nClientDataSet;
    dp->miExpandirTodosClick();
    const QStringList todos = Arvore(ds);
    // Has to come after Arvore, which leaves the cursor away from the row to fold.
    Ir(*dp, "CODIGOCENTROCUSTO", 100, 12);
    int acima = Nutilform::vkAcima;
    dp->nDBGridKeyDown(nullptr, acima, Nutilform::ssAlt);
    const QStringList a = Arvore(ds);
    QStringList outros = todos, depois = a;
    // Both lists lose their lines of 12/03 and must then be equal, signs included, so a fold that
    // reached another date shows up here.
    outros.removeIf([](const QString& l) { return l.contains(QStringLiteral(" 12/03 ")); });
    depois.removeIf([](const QString& l) { return l.contains(QStringLiteral(" 12/03 ")); });
    EXPECT_EQ(depois, outros);
    QStringList dia12 = a.filter(QStringLiteral(" 12/03 "));
    ASSERT_FALSE(dia12.isEmpty());
    EXPECT_TRUE(dia12[0].startsWith(QStringLiteral("+ 100/ "))) << dia12.join(u'\n').toStdString();
    for (const QString& l : dia12)
        EXPECT_FALSE(l.contains(QStringLiteral("110/")) || l.contains(QStringLiteral("120/"))) << l.toStdString();
    EXPECT_TRUE(a.filter(QStringLiteral(" 12/03 ")).filter(QStringLiteral("200/")).size() >= 1) << "centre 200 of that day stays";
}

// Folding the whole tree leaves 100 and 200 with their totals, and the printed data must hold
// those two rows and no analytic centre. Answering "Gráfico" gives ReportFor 1, where "Texto"
// gives 2 in the account balance test. Centre 200 prints as 30.00, without a minus, although the
// tree shows 30,00C.
TEST_F(ConsultaSaldoGer, EncolherTodosDeixaONivelMaisAltoEImprimeSoEle)
{
    auto gravador = std::make_shared<TnServicoRelatorioGravador>();
    auto anterior = SetServicoRelatorio(gravador);
    auto restaurar = qScopeGuard([&] { SetServicoRelatorio(anterior); });
    Consulta dp = Rodar({{"pTipoCons", "0"}, {"pImpSaldoZero", "1"}});
    dp->miEncolherTodosClick();
    EXPECT_EQ(Arvore(*dp->nClientDataSet).join(u'\n').toStdString(),
              "+ 100/ 15/03 | 0,00D 150,00 0,00 150,00D\n"
              "+ 200/ 15/03 | 0,00C 0,00 30,00 30,00C");
    m_dialogos->Responder(QStringLiteral("Gráfico"));
    dp->actExibirRelatorioSaldoGer();
    ASSERT_EQ(gravador->Pedidos.size(), 1u);
    const TnPedidoRelatorio& p = gravador->Pedidos[0];
    EXPECT_EQ(p.modelo, QStringLiteral("VornRRSaldoGer"));
    EXPECT_EQ(p.Valor(QStringLiteral("ReportFor")), QStringLiteral("1"));
    EXPECT_EQ(p.Valor(QStringLiteral("pEstrutura")), QStringLiteral("1"));
    ASSERT_TRUE(p.dados);
    QStringList linhas;
    for (p.dados->First(); !p.dados->Eof(); p.dados->Next())
        linhas << p.dados->FieldByName(QStringLiteral("CODIGOCENTROCUSTO"))->AsString() + u'='
                      + p.dados->FieldByName(QStringLiteral("SALDOATUAL"))->AsDecimal().ToString(2);
    EXPECT_EQ(linhas.join(u' ').toStdString(), "100=150.00 200=30.00");
}

// Two modules live side by side so that their trees can be compared. The shorter one must be a
// strict subset: fewer lines, each found in the longer one with the same sign and amounts. Centre
// 120 has no debit or credit on 12/03, but the 40 from 10/03 keeps it listed.
TEST_F(ConsultaSaldoGer, SemMovimentoDeixaDeListarAsLinhasParadas)
{
    Consulta comZero = Rodar({{"pImpSaldoZero", "1"}});
    Consulta semZero = Rodar({});
    const QStringList todas = Arvore(*comZero->nClientDataSet), movidas = Arvore(*semZero->nClientDataSet);
    EXPECT_LT(movidas.size(), todas.size());
    for (const QString& l : movidas)
        EXPECT_TRUE(todas.contains(l)) << l.toStdString();
    // 210 first moves on 15/03; 120 moves on 10/03 and keeps its balance after
    EXPECT_TRUE(movidas.filter(QStringLiteral("210/ 10/03")).isEmpty()) << movidas.join(u'\n').toStdString();
    EXPECT_FALSE(movidas.filter(QStringLiteral("210/ 15/03")).isEmpty());
    EXPECT_FALSE(movidas.filter(QStringLiteral("120/ 12/03")).isEmpty()) << "a balance is movement enough";
}

TEST_F(ConsultaSaldoGer, EmpresaSemConfiguracaoDosCentrosParaComAMensagemDoMotor)
{
    // This first run fills the dataset, so finding it empty later means that the failed run also
    // removed the former tree.
    Consulta dp = Rodar({{"pImpSaldoZero", "1"}});
    ASSERT_FALSE(dp->nClientDataSet->IsEmpty());
    Exec("delete from CFGCENTROCUSTO");
    try {
        dp->Executar();
        ADD_FAILURE() << "ran";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().toStdString(),
                  "A empresa 1 não possui a configuração dos centros de custo (máscaras e naturezas dos grupos), verifique!");
    }
    EXPECT_TRUE(dp->nClientDataSet->IsEmpty()) << "no partial tree";
    // Unfolding an empty tree must do nothing, and the report data must be empty too. These calls
    // are outside the try, so an exception from them fails the test.
    dp->miExpandirTodosClick();
    EXPECT_TRUE(dp->DadosRelatorio()->IsEmpty());
}

} // namespace
