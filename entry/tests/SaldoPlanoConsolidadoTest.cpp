// Consolidated plan balances: totals to the cent against the companies' own balance-engine runs
// and hand-written values, the walk of unrelated accounts, natures, the options of the run,
// membership stretches and the failures.
#include "EntryComum.h"

#include "entry/consolidation/VornDPGerarSaldoPlanoConsolidado_U.h"
#include "entry/consolidation/VornFMGerarSaldoPlanoConsolidado_U.h"
#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDateTime>
#include <QMap>
#include <gtest/gtest.h>

namespace {

const QString kProcesso = QStringLiteral("TVornDPGerarSaldoPlanoConsolidado");
const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const char* const kValores[] = {"SaldoAnterior", "Debito", "Credito", "Movimento", "SaldoAtual"};

// "account|yyyy-MM-dd" -> the five amounts
struct Valores
{
    Decimal v[5];
    bool operator==(const Valores&) const = default;
};
using Linhas = QMap<QString, Valores>;

QString Chave(qint64 conta, const QDate& d)
{
    return QStringLiteral("%1|%2").arg(conta).arg(d.toString(Qt::ISODate));
}

std::ostream& operator<<(std::ostream& os, const Valores& x)
{
    for (const Decimal& d : x.v)
        os << d.ToString(2).toStdString() << ' ';
    return os;
}

class SaldoConsolidado : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        PlanoGrupo(1);
        // group chart: 1 / 1.1 / 1.1.01 Caixa, 1.1.02 Bancos ; 2 / 2.1 ; 3 / 3.1
        struct { qint64 conta; int tipo; const char* classif; } contas[] = {
            {1, 1, "1"}, {11, 1, "1.1"}, {111, 2, "1.1.01"}, {112, 2, "1.1.02"},
            {2, 1, "2"}, {21, 2, "2.1"}, {3, 1, "3"}, {31, 2, "3.1"}};
        for (const auto& c : contas)
            ProdutoTeste::Exec("insert into PLANOGRUPOEMPRESACONTAS (CODIGOPLANOGRUPOEMP, CODIGOCONTAGRUPOEMP, TIPOCONTA, "
                               "CLASSIFCONTA, DESCRCONTA) values (1, ?, ?, ?, ?)",
                               {c.conta, c.tipo, QString::fromLatin1(c.classif), QStringLiteral("Grupo ") + c.classif});
        Grupo(1, QStringLiteral("Holding"), 1);
        for (int e = 1; e <= 3; ++e) {
            // company 3 keeps its revenues as credit (the group chart: debit)
            ProdutoTeste::Exec("insert into CFGPLANOESPEC (CODIGOEMPRESA, NATURGRUPO1, NATURGRUPO2, NATURGRUPO3) "
                               "values (?, 1, -1, ?)",
                               {e, e == 3 ? -1 : 1});
            struct { qint64 conta; int tipo; const char* classif; qint64 grupo; } plano[] = {
                {1, 1, "1", 0}, {11, 1, "1.1", 0}, {1101, 2, "1.1.01", 111}, {1102, 2, "1.1.02", 111},
                {2, 1, "2", 0}, {201, 2, "2.1", 21}, {3, 1, "3", 0}, {301, 2, "3.1", 31}};
            for (const auto& c : plano) {
                Conta(e, c.conta, c.tipo, c.classif);
                if (c.grupo)
                    Relacao(e, c.conta, c.grupo);
            }
            Membro(1, e, QDate(2020, 1, 1), kNulo, e == 1 ? 0 : 1);
        }
        // many cents every month, one large amount, a previous balance
        for (int e = 1; e <= 3; ++e)
            for (int mes = 1; mes <= 12; ++mes) {
                for (int i = 0; i < 10; ++i)
                    Lancar(e, QDate(2026, mes, 1 + i), 1101, 201, "0.10");
                for (int i = 0; i < 7; ++i)
                    Lancar(e, QDate(2026, mes, 11 + i), 1102, 301, "0.07");
            }
        Lancar(2, QDate(2026, 6, 15), 1101, 201, "1234567.89");
        Lancar(1, QDate(2025, 12, 20), 1101, 201, "500.00");
    }

    static constexpr QDate kNulo{};
    static void Conta(int empresa, qint64 conta, int tipo, const char* classif)
    {
        ProdutoTeste::Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                           "values (?, ?, ?, ?, ?)",
                           {empresa, conta, tipo, QString::fromLatin1(classif), QStringLiteral("Conta ") + classif});
    }
    static void Relacao(int empresa, qint64 conta, qint64 grupo)
    {
        ProdutoTeste::Exec("insert into PLANOGRUPOEMPRELACESPEC (CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP, "
                           "CODIGOCONTAGRUPOEMP) values (?, ?, 1, ?)",
                           {empresa, conta, grupo});
    }
    void Lancar(int empresa, const QDate& data, qint64 deb, qint64 cred, const char* valor)
    {
        ProdutoTeste::Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                           "CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
                           "values (?, ?, 1, ?, ?, ?, 1, ?, ?, 2, 'AA')",
                           {empresa, ++m_chave, data, deb, cred, Decimal::FromText(QString::fromLatin1(valor)),
                            QDateTime(data, QTime(9, 0))});
    }

    struct Execucao
    {
        std::unique_ptr<TVornDPGerarSaldoPlanoConsolidado> dp;
        TnDicionarioDataSet* lista = nullptr;
    };
    Execucao Executar(int agrupar, bool detalhar = true, bool sinteticas = true, const QDate& inicio = QDate(2026, 1, 1),
                      const QDate& fim = QDate(2026, 12, 31))
    {
        Execucao r;
        r.dp.reset(Nutilform::CriarDMNovo<TVornDPGerarSaldoPlanoConsolidado>(kProcesso));
        Parametrizar(*r.dp, agrupar, detalhar, sinteticas, inicio, fim);
        r.dp->Executar();
        r.lista = r.dp->npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado"));
        EXPECT_NE(r.lista, nullptr);
        return r;
    }
    static void Parametrizar(TVornDPGerarSaldoPlanoConsolidado& dp, int agrupar, bool detalhar, bool sinteticas = true,
                             const QDate& inicio = QDate(2026, 1, 1), const QDate& fim = QDate(2026, 12, 31))
    {
        dp.LimparParamsINI();
        TnpqPowerParam& p = dp.npqPowerParam;
        p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsInteger(1);
        p.Param(QStringLiteral("pDataInicial")).SetAsDate(inicio);
        p.Param(QStringLiteral("pDataFinal")).SetAsDate(fim);
        p.Param(QStringLiteral("pTipoAgruparData")).SetAsInteger(agrupar);
        p.Param(QStringLiteral("pDetalharPorEmpresa")).SetAsInteger(detalhar ? 1 : 0);
        p.Param(QStringLiteral("pTotalizarSintetica")).SetAsInteger(sinteticas ? 1 : 0);
    }
    static QStringList Captions(const std::vector<TnGerentecxGrid*>& abas)
    {
        QStringList l;
        for (const TnGerentecxGrid* a : abas)
            l << a->Caption();
        return l;
    }
    static Linhas Ler(TnClientDataSet& ds, int tipo = 0)
    {
        Linhas l;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (tipo && ds.FieldByName(QStringLiteral("TipoConta"))->AsInteger() != tipo)
                continue;
            Valores v;
            for (int i = 0; i < 5; ++i)
                v.v[i] = ds.FieldByName(QLatin1String(kValores[i]))->AsDecimal();
            l.insert(Chave(qint64(ds.FieldByName(QStringLiteral("CodigoConta"))->AsFloat()),
                           ds.FieldByName(QStringLiteral("DataSaldo"))->AsDate()),
                     v);
        }
        return l;
    }
    // The group's analytic rows built from each company's own engine run, carried through the
    // relation with the sign of the two natures read from the tables.
    Linhas Independente(int agrupar)
    {
        Linhas r;
        for (int e = 1; e <= 3; ++e) {
            std::unique_ptr<TnDMPowerParam> motor(Nutilform::CriarDMNovo<TnDMPowerParam>(kMotor));
            motor->LimparParamsINI();
            TnpqPowerParam& p = motor->npqPowerParam;
            p.Param(QStringLiteral("pCodigoEmpresa")).SetAsInteger(e);
            p.Param(QStringLiteral("pDataInicial")).SetAsDate(QDate(2026, 1, 1));
            p.Param(QStringLiteral("pDataFinal")).SetAsDate(QDate(2026, 12, 31));
            p.Param(QStringLiteral("pTipoAgruparData")).SetAsInteger(agrupar);
            p.Param(QStringLiteral("pTotalizarSintetica")).SetAsInteger(0);
            motor->Executar();
            TnClientDataSet& ds = *motor->nClientDataSet;
            for (ds.First(); !ds.Eof(); ds.Next()) {
                if (ds.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() != 2)
                    continue;
                const qint64 conta = qint64(ds.FieldByName(QStringLiteral("CONTACTB"))->AsFloat());
                const QVariant grupo = Nutilproduto::PegarValor(
                    "select CODIGOCONTAGRUPOEMP from PLANOGRUPOEMPRELACESPEC where CODIGOEMPRESA = ? and CONTACTB = ?",
                    {e, conta});
                if (grupo.isNull())
                    continue;
                const QString classif = ds.FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString();
                const int n = classif.left(1).toInt();
                const int natEmpresa = Contar(QStringLiteral("select NATURGRUPO%1 from CFGPLANOESPEC where CODIGOEMPRESA = ?").arg(n), {e});
                const int natGrupo = n == 1 ? 1 : n == 2 ? -1 : Contar(QStringLiteral("select NATUREZAGRUPO%1 from PLANOGRUPOEMPRESACFG where CODIGOPLANOGRUPOEMP = 1").arg(n));
                const Decimal s(natEmpresa == natGrupo ? 1 : -1);
                Valores& v = r[Chave(grupo.toLongLong(), ds.FieldByName(QStringLiteral("DATASALDO"))->AsDate())];
                for (int i = 0; i < 5; ++i) {
                    const Decimal x = ds.FieldByName(QLatin1String(kValores[i]))->AsDecimal();
                    v.v[i] += (i == 1 || i == 2) ? x : s * x;
                }
            }
        }
        return r;
    }
    qint64 m_chave = 0;
};

TEST_F(SaldoConsolidado, TotaisAoCentavo)
{
    Execucao ex = Executar(2);
    ASSERT_EQ(ex.lista->Count(), 4);
    const Linhas grupo = Ler(*ex.lista->Find("0"));
    ASSERT_EQ(grupo.size(), 8 * 12);
    // the group is the sum of the companies
    Linhas soma;
    for (const char* e : {"1", "2", "3"})
        for (auto [chave, v] : Ler(*ex.lista->Find(e)).asKeyValueRange())
            for (int i = 0; i < 5; ++i)
                soma[chave].v[i] += v.v[i];
    for (auto [chave, v] : grupo.asKeyValueRange())
        EXPECT_EQ(v, soma.value(chave)) << chave.toStdString();
    // its analytic rows are the companies' own balances carried to the group accounts
    const Linhas independente = Independente(2);
    const Linhas analiticas = Ler(*ex.lista->Find("0"), 2);
    for (auto [chave, v] : analiticas.asKeyValueRange())
        EXPECT_EQ(v, independente.value(chave)) << chave.toStdString();
    // every synthetic row is the sum of the analytic rows below it
    TnClientDataSet& ds = *ex.lista->Find("0");
    QMap<QString, QString> classif;
    for (ds.First(); !ds.Eof(); ds.Next())
        classif.insert(QString::number(qint64(ds.FieldByName("CodigoConta")->AsFloat())), ds.FieldByName("ClassifConta")->AsString());
    for (auto [chave, v] : Ler(ds, 1).asKeyValueRange()) {
        const QString prefixo = classif.value(chave.section('|', 0, 0)) + '.';
        Valores esperado;
        for (auto [outra, a] : analiticas.asKeyValueRange())
            if (outra.section('|', 1) == chave.section('|', 1) && classif.value(outra.section('|', 0, 0)).startsWith(prefixo))
                for (int i = 0; i < 5; ++i)
                    esperado.v[i] += a.v[i];
        EXPECT_EQ(v, esperado) << chave.toStdString();
    }
    // by hand: two company accounts in 1.1.01, three companies, the large amount in June
    const auto D = [](const char* t) { return Decimal::FromText(QString::fromLatin1(t)); };
    const Valores caixaJan = grupo.value(Chave(111, QDate(2026, 1, 1)));
    EXPECT_EQ(caixaJan.v[0], D("500.00"));
    EXPECT_EQ(caixaJan.v[1], D("4.47"));
    EXPECT_EQ(caixaJan.v[2], D("0"));
    const Valores caixaJun = grupo.value(Chave(111, QDate(2026, 6, 1)));
    EXPECT_EQ(caixaJun.v[1], D("1234572.36"));
    const Valores caixaDez = grupo.value(Chave(111, QDate(2026, 12, 1)));
    EXPECT_EQ(caixaDez.v[4].Abs(), D("1235121.53"));
    EXPECT_EQ(grupo.value(Chave(31, QDate(2026, 3, 1))).v[2], D("1.47"));
    // company 3's engine signs its revenue as credit (its own nature); subtracted, the same
    // entries stand as in company 1, whose nature is the group chart's; credits are added as they are
    const Valores receita1 = Ler(*ex.lista->Find("1")).value(Chave(31, QDate(2026, 3, 1)));
    const Valores receita3 = Ler(*ex.lista->Find("3")).value(Chave(31, QDate(2026, 3, 1)));
    EXPECT_EQ(receita1.v[3], Decimal::FromText(u"-0.49"));
    EXPECT_EQ(receita3, receita1);
    // rows dated on the first of each month
    for (auto [chave, v] : grupo.asKeyValueRange())
        EXPECT_TRUE(chave.endsWith("-01")) << chave.toStdString();
}

TEST_F(SaldoConsolidado, OpcoesDaExecucao)
{
    {
        Execucao ex = Executar(2, false);
        EXPECT_EQ(ex.lista->Count(), 1);
        EXPECT_NE(ex.lista->Find("0"), nullptr);
    }
    {
        Execucao ex = Executar(0, true, false);
        TnClientDataSet& ds = *ex.lista->Find("0");
        int sinteticas = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName("TipoConta")->AsInteger() == 1) {
                ++sinteticas;
                EXPECT_EQ(ds.FieldByName("SemSaldo")->AsInteger(), 1);
                EXPECT_EQ(ds.FieldByName("SaldoAtual")->AsDecimal(), Decimal());
            } else {
                EXPECT_EQ(ds.FieldByName("DataSaldo")->AsDate(), QDate(2026, 12, 31));
            }
        EXPECT_EQ(sinteticas, 4);
    }
}

TEST_F(SaldoConsolidado, ContasSemRelacaoSeguemASinteticaOuAAnterior)
{
    // company 1: 1.1.03 and 1.1.04 without relation; 1.1.03 follows 1.1.02 (related to 112 now)
    ProdutoTeste::Exec("update PLANOGRUPOEMPRELACESPEC set CODIGOCONTAGRUPOEMP = 112 where CODIGOEMPRESA = 1 and CONTACTB = 1102");
    Conta(1, 1103, 2, "1.1.03");
    Relacao(1, 11, 111);   // the synthetic 1.1 goes to 111
    Conta(1, 12, 1, "1.2");
    Relacao(1, 12, 112);
    Conta(1, 1201, 2, "1.2.01");
    Lancar(1, QDate(2026, 5, 5), 1103, 201, "3.00");
    Lancar(1, QDate(2026, 5, 6), 1201, 201, "5.00");
    Execucao ex = Executar(0);
    const Linhas l = Ler(*ex.lista->Find("1"));
    const Decimal caixa = l.value(Chave(111, QDate(2026, 12, 31))).v[1];
    const Decimal bancos = l.value(Chave(112, QDate(2026, 12, 31))).v[1];
    // 1101: 12.00 + 500 before; 1102 (12 x 0.49) and 1103 (3.00) to 112; 1201 (5.00) to 112 by its synthetic
    EXPECT_EQ(caixa, Decimal::FromText(u"12.00"));
    EXPECT_EQ(bancos, Decimal::FromText(u"5.88") + Decimal(3) + Decimal(5));
}

TEST_F(SaldoConsolidado, Falhas)
{
    ProdutoTeste::Exec("delete from RELACAOEMPCONSOLIDADASDET");
    Membro(1, 1, QDate(2027, 1, 1), kNulo);
    const QString erro = ProdutoTeste::ErroDe([&] { Executar(2); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possivel gerar o saldo consolidado: O grupo de empresas "
                                               "selecionado não contêm nenhuma empresa que se enquadre no período "
                                               "informado. Verifique! \"")))
        << erro.toStdString();
    // a group chart without accounts publishes nothing, not even the group
    Membro(1, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ProdutoTeste::Exec("delete from PLANOGRUPOEMPRESACONTAS");
    Execucao ex = Executar(2);
    EXPECT_EQ(ex.lista->Count(), 0);
}

// The result form: one tab per dataset, the group's first, following each run of the same
// process (also a failed one), and a form made after the run showing it.
TEST_F(SaldoConsolidado, AbasPorEmpresaNoFormulario)
{
    std::unique_ptr<TVornDPGerarSaldoPlanoConsolidado> dp(Nutilform::CriarDMNovo<TVornDPGerarSaldoPlanoConsolidado>(kProcesso));
    std::unique_ptr<TVornFMGerarSaldoPlanoConsolidado> frm(
        Nutilform::CriarDMNovo<TVornFMGerarSaldoPlanoConsolidado>(dp->GetFormClass(), dp.get()));
    ASSERT_NE(frm, nullptr);
    frm->CriarForm();
    TnGerentecxGrid& g = *frm->Gerente();
    EXPECT_TRUE(g.Abas().empty());

    Parametrizar(*dp, 2, true);
    dp->Executar();
    const QStringList todas{"Empresa 0", "Empresa 1", "Empresa 2", "Empresa 3"};
    EXPECT_EQ(Captions(g.AbasVisiveis()), todas);
    for (TnGerentecxGrid* aba : g.AbasVisiveis()) {
        EXPECT_FALSE(aba->Banded());
        EXPECT_EQ(aba->DataSet(), dp->LstPlanoConsolidado()->Find(aba->Caption().mid(8)));
    }
    EXPECT_EQ(g.GetDetalhes(QStringLiteral("Empresa 0"))->Nome(), QStringLiteral("Empresa_0"));

    Parametrizar(*dp, 2, false);
    dp->Executar();
    EXPECT_EQ(Captions(g.AbasVisiveis()), QStringList{"Empresa 0"});
    EXPECT_EQ(g.Abas().size(), 4u);

    Parametrizar(*dp, 2, true, true, QDate(2019, 1, 1), QDate(2019, 12, 31));
    EXPECT_FALSE(ProdutoTeste::ErroDe([&] { dp->Executar(); }).isEmpty());
    EXPECT_TRUE(g.AbasVisiveis().empty());

    Parametrizar(*dp, 0, true);
    dp->Executar();
    std::unique_ptr<TVornFMGerarSaldoPlanoConsolidado> depois(
        Nutilform::CriarDMNovo<TVornFMGerarSaldoPlanoConsolidado>(dp->GetFormClass(), dp.get()));
    depois->CriarForm();
    EXPECT_EQ(Captions(depois->Gerente()->AbasVisiveis()), todas);
}

// Membership stretches of company 1 (alone in the group), with a large entry in May: a company
// counts over one span, from the start of its first stretch to the run's end when a later stretch
// is open, else to the first stretch's end; every row of every dataset adds up, on each grouping.
TEST_F(SaldoConsolidado, PeriodosDeParticipacao)
{
    ProdutoTeste::Exec("delete from RELACAOEMPCONSOLIDADASDET where CODIGOEMPRESA <> 1");
    Lancar(1, QDate(2026, 5, 10), 1101, 201, "25849.07");
    const auto D = [](const char* t) { return Decimal::FromText(QString::fromLatin1(t)); };
    struct Trecho
    {
        QDate inicio, fim;
    };
    struct Caso
    {
        const char* nome;
        std::vector<Trecho> trechos;
        const char* debitos;     // group account 111 at 31/12, without grouping
        const char* saldo;       // its current balance (500,00 before the year)
        std::vector<int> meses;  // months whose row of 111 has debits, under monthly grouping
    };
    const std::vector<int> ano{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Caso casos[] = {
        {"lacuna e trecho aberto", {{QDate(2026, 1, 1), QDate(2026, 3, 31)}, {QDate(2026, 7, 1), kNulo}}, "25866.95", "26366.95", ano},
        {"lacuna e trecho fechado", {{QDate(2026, 1, 1), QDate(2026, 3, 31)}, {QDate(2026, 7, 1), QDate(2026, 9, 30)}}, "4.47", "504.47", {1, 2, 3}},
        {"saiu em junho", {{QDate(2026, 1, 1), QDate(2026, 6, 30)}}, "25858.01", "26358.01", {1, 2, 3, 4, 5, 6}},
        {"entrou em abril", {{QDate(2026, 4, 1), kNulo}}, "25862.48", "26366.95", {4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ProdutoTeste::Exec("delete from RELACAOEMPCONSOLIDADASDET");
        for (const Trecho& t : c.trechos)
            Membro(1, 1, t.inicio, t.fim, 0);
        for (int agrupar : {0, 2}) {
            SCOPED_TRACE(agrupar);
            Execucao ex = Executar(agrupar);
            ASSERT_EQ(ex.lista->Count(), 2);
            for (const char* e : {"0", "1"})
                for (auto [chave, v] : Ler(*ex.lista->Find(e)).asKeyValueRange()) {
                    EXPECT_EQ(v.v[4], v.v[0] + v.v[3]) << e << ' ' << chave.toStdString() << ": " << v;
                    EXPECT_EQ(v.v[3].Abs(), (v.v[1] - v.v[2]).Abs()) << e << ' ' << chave.toStdString() << ": " << v;
                }
            const Linhas l = Ler(*ex.lista->Find("0"));
            if (agrupar == 0) {
                const Valores v = l.value(Chave(111, QDate(2026, 12, 31)));
                EXPECT_EQ(v.v[1], D(c.debitos)) << v;
                EXPECT_EQ(v.v[4].Abs(), D(c.saldo)) << v;
                continue;
            }
            QList<int> meses;
            for (int mes = 1; mes <= 12; ++mes)
                if (!l.value(Chave(111, QDate(2026, mes, 1))).v[1].IsZero())
                    meses << mes;
            EXPECT_EQ(meses, QList<int>(c.meses.begin(), c.meses.end()));
            if (c.meses.back() >= 5 && c.meses.front() <= 5) {
                EXPECT_EQ(l.value(Chave(111, QDate(2026, 5, 1))).v[1], D("25850.56"));
            }
        }
    }
}

} // namespace
