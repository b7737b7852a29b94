// Group statements query: the fixture group of DemonstracoesGrupoTeste.h for 2026 beside 2025;
// the period columns, the values and their signs, the printing rules, the indentation and
// style of the rows, the date checks, failed runs and the holding work area's menu entry.
#include "DemonstracoesGrupoTeste.h"
#include "EntryComum.h"

#include "entry/consolidation/VornDPGrupoEmpConsultaDemonstracoes_U.h"
#include "entry/consolidation/nGrupoEmpConsultaDemonstCarregarPlano_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParamAreaTrabalho_U.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Checks the group statements query from its parameters to the rows it publishes. The fixture
// seeds the shared group and keeps one query instance per test; Parametros resets the inputs,
// Executar runs the query, and Lista, Colunas and Linhas read what it left in its parameters.
// Because a test may run the same instance several times, it can also show what a later run
// removes. The printing rules are tested apart from the database, by calling the function that
// applies them.
const QString kConsulta = QStringLiteral("TVornDPGrupoEmpConsultaDemonstracoes");
// Holds just the earlier period. Parametros supplies 2026 as the current one, so together they
// give two columns.
const QVariantMap kDoisPeriodos{{"pDataInicialAnterior", "01/01/2025"}, {"pDataFinalAnterior", "31/12/2025"}};

class DemonstracoesGrupo : public EntryFixture
{
protected:
    // The data is seeded before the query instance is created. Every test then works on that one
    // instance until TearDown.
    void SetUp() override
    {
        EntryFixture::SetUp();
        DemonstracoesGrupoTeste::Semear();
        m_dp.reset(Nutilform::CriarDMNovo<TVornDPGrupoEmpConsultaDemonstracoes>(kConsulta));
    }
    // Releases the query before the base class tears down. As a member it would otherwise be
    // destroyed only with the fixture object, after the base TearDown had finished.
    void TearDown() override
    {
        m_dp.reset();
        EntryFixture::TearDown();
    }
    // Writes all the defaults on each call, then the case's own values. The instance is reused, so
    // without clearing the earlier dates and the detail flag, a run after kDoisPeriodos would
    // still have two periods.
    void Parametros(const QVariantMap& params)
    {
        TnpqPowerParam& p = m_dp->npqPowerParam;
        p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsString(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataInicial")).SetAsString(QStringLiteral("01/01/2026"));
        p.Param(QStringLiteral("pDataFinal")).SetAsString(QStringLiteral("31/12/2026"));
        for (const char* a : {"pDataInicialAnterior", "pDataFinalAnterior"})
            p.Param(QLatin1String(a)).SetAsString(QString());
        p.Param(QStringLiteral("pDetalharPorEmpresa")).SetAsString(QStringLiteral("0"));
        for (auto it = params.begin(); it != params.end(); ++it)
            p.Param(it.key()).SetAsString(it.value().toString());
    }
    void Executar(const QVariantMap& params)
    {
        Parametros(params);
        m_dp->Executar();
        // Records a failed run and prints the message tree, but does not stop the test. Tests that
        // expect a failure call Parametros and the query's Executar themselves.
        EXPECT_FALSE(m_dp->TeveErro()) << m_dp->Tree().Texto().toStdString();
        // each period ran on its own instance, gone once merged
        EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDPGerarSaldoDREPlanoConsolidado"), QStringLiteral("Demonstracoes")),
                  nullptr);
    }
    // Asks the parameters again on each call instead of keeping the pointer, because a new run may
    // replace the list or, when it fails, remove it.
    TnDicionarioDataSet* Lista() { return m_dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoDemonstracoes")); }
    // Selects the period columns by their prefix, in dataset order: SaldoPeriodo0 is the current
    // period and SaldoPeriodo1 the earlier one.
    static QStringList Colunas(TnClientDataSet& ds)
    {
        QStringList l;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i)->FieldName().startsWith(QLatin1String("SaldoPeriodo")))
                l << ds.Fields(i)->FieldName();
        return l;
    }
    // Classification -> the period cells ("-" empty).
    static QMap<QString, QStringList> Linhas(TnClientDataSet& ds)
    {
        // Sorted by classification, so the map proves which rows exist and what they hold, but not
        // their order in the dataset.
        QMap<QString, QStringList> l;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const QString& c : Colunas(ds)) {
                TField* f = ds.FieldByName(c);
                v << (f->IsNull() ? QStringLiteral("-") : f->AsDecimal().ToString(2));
            }
            l.insert(ds.FieldByName(QStringLiteral("ClassifConta"))->AsString(), v);
        }
        return l;
    }
    std::unique_ptr<TVornDPGrupoEmpConsultaDemonstracoes> m_dp;
};

TEST_F(DemonstracoesGrupo, PeriodosLadoALado)
{
    // The middle case gives an earlier period with the same dates as the current one; it must
    // collapse into a single column and not show the same figures twice.
    const struct { const char* caso; QVariantMap params; QStringList colunas; QStringList rotulos; } casos[] = {
        {"um período", {}, {"SaldoPeriodo0"}, {"Período de 01/01/2026 à 31/12/2026"}},
        {"anterior igual", {{"pDataInicialAnterior", "01/01/2026"}, {"pDataFinalAnterior", "31/12/2026"}}, {"SaldoPeriodo0"},
         {"Período de 01/01/2026 à 31/12/2026"}},
        {"dois períodos", kDoisPeriodos, {"SaldoPeriodo0", "SaldoPeriodo1"},
         {"Período de 01/01/2026 à 31/12/2026", "Período de 01/01/2025 à 31/12/2025"}},
    };
    for (const auto& c : casos) {
        Executar(c.params);
        ASSERT_NE(Lista(), nullptr) << c.caso;
        TnClientDataSet& ds = Lista()->Item(QStringLiteral("0"));
        EXPECT_EQ(ds.Name, QStringLiteral("DataSetPlano")) << c.caso;
        EXPECT_EQ(Colunas(ds), c.colunas) << c.caso;
        QStringList rotulos;
        for (const QString& col : Colunas(ds))
            rotulos << ds.FieldByName(col)->DisplayLabel;
        EXPECT_EQ(rotulos, c.rotulos) << c.caso;
        // The query's own dataset must have the same period columns and number of rows as the
        // group dataset in the list.
        EXPECT_EQ(Colunas(*m_dp->nClientDataSet), c.colunas) << c.caso;
        EXPECT_EQ(m_dp->nClientDataSet->RecordCount(), ds.RecordCount()) << c.caso;
    }
}

TEST_F(DemonstracoesGrupo, ValoresSinaisERegraDeImpressao)
{
    Executar(kDoisPeriodos);
    // debit lines (2, 2.01, 5) show the opposite of their balance: 5, a debit line whose 2025
    // balance is reversed (-200), shows +200; 3 is printed when positive: its 2025 -170 shows 0
    const QMap<QString, QStringList> esperado{
        {"1", {"1670.00", "330.00"}},      {"1.01", {"1500.00", "300.00"}},  {"1.01.000", {"1500.00", "300.00"}},
        {"1.02", {"170.00", "30.00"}},     {"1.02.000", {"20.00", "0.00"}},  {"1.02.01", {"150.00", "30.00"}},
        {"2", {"-700.00", "-500.00"}},     {"2.01", {"-600.00", "-500.00"}}, {"2.01.000", {"-600.00", "-500.00"}},
        {"2.02", {"-100.00", "0.00"}},     {"2.02.000", {"-100.00", "0.00"}}, {"3", {"970.00", "0.00"}},
        {"4", {"800.00", "-200.00"}},      {"5", {"-620.00", "200.00"}},     {"5.000", {"-620.00", "200.00"}}};
    // Comparing the whole map also fails on a row too many or missing. The parents can be checked
    // by hand: 1.01 and 1.02 give 1500 + 170 = 1670, and 2.01 with 2.02 gives -600 - 100 = -700.
    EXPECT_EQ(Linhas(Lista()->Item(QStringLiteral("0"))), esperado);
    // 2025 alone: 3 is negative in its only period and goes
    Executar({{"pDataInicial", "01/01/2025"}, {"pDataFinal", "31/12/2025"}});
    const QMap<QString, QStringList> s2025 = Linhas(Lista()->Item(QStringLiteral("0")));
    EXPECT_FALSE(s2025.contains(QStringLiteral("3")));
    // The list has one element, which also shows that the two periods of the previous run did not
    // carry over.
    EXPECT_EQ(s2025.value(QStringLiteral("4")), QStringList{"-200.00"});
}

TEST_F(DemonstracoesGrupo, RegrasDeImpressao)
{
    using V = std::vector<std::optional<Decimal>>;
    // Stands for a period without a value, which some rules treat differently from zero: rule 3
    // turns it into 0, rule 2 leaves it empty.
    const std::optional<Decimal> nada;
    // As the cases show, rule 1 keeps everything and 2 needs a value other than zero. Rule 3 needs
    // a positive value and 5 a negative one, while 4 drops a row only if all its values are
    // negative and 6 only if all are positive; these four show 0 for values of the unwanted sign.
    // Rule 7 keeps the row with empty cells, and 8 drops it with its value unchanged.
    const struct { int regra; V valores; bool fica; V mostrados; } casos[] = {
        {1, {Decimal(-5), Decimal(0)}, true, {Decimal(-5), Decimal(0)}},
        {2, {Decimal(0), nada}, false, {Decimal(0), nada}},
        {2, {Decimal(0), Decimal(-3)}, true, {Decimal(0), Decimal(-3)}},
        {3, {Decimal(-1), Decimal(2)}, true, {Decimal(0), Decimal(2)}},
        {3, {nada, Decimal(2)}, true, {Decimal(0), Decimal(2)}},
        {3, {Decimal(0), Decimal(-1)}, false, {Decimal(0), Decimal(0)}},
        {4, {Decimal(-1), Decimal(0)}, true, {Decimal(0), Decimal(0)}},
        {4, {Decimal(-1), Decimal(-2)}, false, {Decimal(0), Decimal(0)}},
        {5, {Decimal(1), Decimal(-2)}, true, {Decimal(0), Decimal(-2)}},
        {5, {Decimal(0), Decimal(1)}, false, {Decimal(0), Decimal(0)}},
        {6, {Decimal(1), Decimal(0)}, true, {Decimal(0), Decimal(0)}},
        {6, {Decimal(1), Decimal(2)}, false, {Decimal(0), Decimal(0)}},
        {7, {Decimal(5), Decimal(-3)}, true, {nada, nada}},
        {8, {Decimal(5)}, false, {Decimal(5)}},
    };
    for (const auto& c : casos) {
        // The function changes the values in place and returns whether the row stays, so it works
        // on a copy of the constant case.
        V v = c.valores;
        EXPECT_EQ(TnGrupoEmpConsultaDemonstCarregarPlano::AplicarRegraImpressao(c.regra, v), c.fica) << c.regra;
        // Checked for dropped rows too. Under rule 3 the values 0 and -1 return false and still
        // leave 0 and 0 behind.
        EXPECT_EQ(v, c.mostrados) << c.regra;
    }
}

TEST_F(DemonstracoesGrupo, RecuoEstiloEEmpresas)
{
    Executar({{"pDetalharPorEmpresa", "1"}});
    QStringList chaves, nomes;
    // Walks the list in its own order, so the comparison below covers the sequence of the keys,
    // with the group first, as well as their names.
    for (const auto& [chave, ds] : Lista()->Itens()) {
        chaves << chave;
        nomes << ds->Name;
    }
    EXPECT_EQ(chaves, (QStringList{"0", "1", "2"}));
    EXPECT_EQ(nomes, (QStringList{"DataSetPlano", "DataSetPlano1", "DataSetPlano2"}));
    // Company 2 alone is negative here, while the group's row shows 20.00 for the same account.
    // The sign follows the balance of the dataset being read. Only one value is expected, as no
    // earlier period was given.
    EXPECT_EQ(Linhas(Lista()->Item(QStringLiteral("2"))).value(QStringLiteral("1.02.000")), QStringList{"-30.00"});
    // a line is indented by its classification's length, a group account five blanks more;
    // the top lines carry the bold style
    TnClientDataSet& ds = Lista()->Item(QStringLiteral("0"));
    QStringList estilo;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString classif = ds.FieldByName(QStringLiteral("ClassifConta"))->AsString();
        const QString descr = ds.FieldByName(QStringLiteral("DescrConta"))->AsString();
        const int origem = ds.FieldByName(QStringLiteral("Origem"))->AsInteger();
        // Counts the blanks removed by trimming. This equals the indentation as long as the
        // description has no blanks at its end.
        const qsizetype recuo = descr.size() - descr.trimmed().size();
        // Origin 2 marks the rows that come from group accounts. For 1.01.000 that gives 8
        // characters plus 5, the 13 blanks expected at the end of this test.
        EXPECT_EQ(recuo, classif.size() + (origem == 2 ? 5 : 0)) << classif.toStdString();
        if (ds.FieldByName(QStringLiteral("CampoStyle"))->AsInteger() == 1)
            estilo << classif;
    }
    EXPECT_EQ(estilo, (QStringList{"1", "2", "3", "4", "5"}));
    ASSERT_TRUE(ds.Locate(QStringLiteral("ClassifConta"), QStringLiteral("1.01.000")));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DescrConta"))->AsString(), QString(13, ' ') + QStringLiteral("Grupo Vendas"));
}

TEST_F(DemonstracoesGrupo, DatasDoPeriodoAnterior)
{
    // Each case fills one end of the earlier period and leaves the other empty. The error must
    // name the missing end, so that the user is sent to the field to complete.
    const struct { QVariantMap params; const char* campo; const char* mensagem; } casos[] = {
        {{{"pDataFinalAnterior", "31/12/2025"}}, "pDataInicialAnterior", "Informe uma data inicial válida!"},
        {{{"pDataInicialAnterior", "01/01/2025"}}, "pDataFinalAnterior", "Informe uma data final válida!"},
    };
    for (const auto& c : casos) {
        // Clears both earlier dates before applying the case, so the date given in the first one
        // does not complete the pair in the second.
        Parametros(c.params);
        try {
            m_dp->ValidarDado();
            ADD_FAILURE() << c.mensagem;
        } catch (const EnParam& e) {
            EXPECT_EQ(e.Parametro(), QLatin1String(c.campo));
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
    Parametros(kDoisPeriodos);
    // With both ends present the same check passes. The tests that run a single period show that
    // leaving both empty is accepted too.
    EXPECT_NO_THROW(m_dp->ValidarDado());
}

TEST_F(DemonstracoesGrupo, FalhaNaoPublicaONovoNemOAntigo)
{
    // A successful run first, so that there is an old result which the failed one has to withdraw.
    Executar(kDoisPeriodos);
    ASSERT_NE(Lista(), nullptr);
    Parametros({{"pGrupoEmpresarial", "9"}});
    // Group 9 makes the run fail inside the balance step. The error comes back through the message
    // tree, prefixed by the query's own text, and not as an exception.
    m_dp->Executar();
    EXPECT_TRUE(m_dp->Tree().Texto().contains(QStringLiteral(
        "Encontrado Problema a Executar a Consulta: Não foi possivel processar o saldo da demonstração: O grupo de empresas")))
        << m_dp->Tree().Texto().toStdString();
    // The list of the first run must be gone, the query's dataset empty and the balance instance
    // released, so nobody can take 2026 figures for the answer to the failed request.
    EXPECT_EQ(Lista(), nullptr);
    EXPECT_EQ(m_dp->nClientDataSet->RecordCount(), 0);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDPGerarSaldoDREPlanoConsolidado"), QStringLiteral("Demonstracoes")), nullptr);
}

TEST_F(DemonstracoesGrupo, MenuDaAreaDoGrupo)
{
    // Generates the menu actions before the area builds its menu; the test later looks in that
    // same list for the query's action.
    Nutilaction::GerarAcoesMenu();
    struct TArea : TnDMPowerParamAreaTrabalho {};
    TArea area;
    // The area is identified by its class name, so this is set before MontarMenu is called.
    area.SetClassName(QStringLiteral("TVornDPAreaTrabalhoMoedaFuncional"));
    area.MontarMenu();
    // Flattens the menu into "group / item / class" texts, so a single comparison checks the
    // caption, the class it opens and the group it sits in.
    QStringList itens;
    for (const TnItemMenu& g : area.MenuArea().Grupos())
        for (const TnItemMenu& i : g.itens)
            itens << g.caption + QStringLiteral(" / ") + i.caption + QStringLiteral(" / ") + i.classe;
    EXPECT_TRUE(itens.contains(QStringLiteral("30 Consultas / Demonstrações / TVornDPGrupoEmpConsultaDemonstracoes"))) << itens.join('\n').toStdString();
    // The action's name is "act" followed by the query's class name, so renaming the class changes
    // this key as well as the menu text above.
    TnAction* acao = Nutilaction::AcoesMenu().Find(QStringLiteral("actTVornDPGrupoEmpConsultaDemonstracoes"));
    ASSERT_NE(acao, nullptr);
    EXPECT_TRUE(acao->ControlaDireito);
    EXPECT_EQ(acao->ImageIndex, 30);
}

} // namespace
