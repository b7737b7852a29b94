// The managerial entries query and the managerial ledger on the demo database with the program's
// own plug-ins (offscreen): the query opened from its menu entry and run with F9 over the demo
// year, its result frame with the cost-centre lines by date and key descending, their sum in the
// footer and an entry opened by a double click; the ledger run by cost centre, its headers drawn
// bold, a header row opening nothing, an entry row's managerial split opened by a double click and
// closed unchanged, and "Novo Lancamento" on that row. The pictures of docs/.
#include "AberturaLctoTeste.h"
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/core/Decimal.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Woconsts_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class ConsultasGerenciaisDemo : public TesteProgramaDemo
{
protected:
    ConsultasGerenciaisDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("consultas-gerenciais-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }

    static QString Ano(int dia, int mes)
    {
        return QDate(QDate::currentDate().year(), mes, dia).toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The first column of the first row of a statement on the demo database.
    static QVariant Sql(const QString& sql, const QVariantMap& p = {})
    {
        auto c = s_con->ExecuteQuery(sql, p);
        return c->Next() ? c->Value(0) : QVariant();
    }
    static QVariantMap DoAno()
    {
        const int ano = QDate::currentDate().year();
        return {{QStringLiteral("i"), QDate(ano, 1, 1)}, {QStringLiteral("f"), QDate(ano, 12, 31)}};
    }
    QStringList Dialogos() const
    {
        QStringList l;
        for (const auto& r : m_dialogos->Transcricao())
            l << r.texto;
        return l;
    }
};

// The demo company's managerial lines of the year (their entry's date), with their value.
const char* const kLinhasDoAno = "from LCTOGER LG inner join LCTOCTB LC on LC.CODIGOEMPRESA = LG.CODIGOEMPRESA "
                                 "and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB where LC.CODIGOEMPRESA = 1 "
                                 "and LC.DATALCTOCTB between :i and :f and LG.VALORLCTOGER <> 0";

QString Painel(QWidget* tela, int i)
{
    auto* l = tela->findChild<QLabel*>(QStringLiteral("nStatusPanel%1").arg(i));
    return l ? l->text() : QString();
}

TEST_F(ConsultasGerenciaisDemo, LancamentosGerenciaisDoAnoNoQuadroComSomaEAbertura)
{
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPConsultaLctoGer"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Consulta dos Lançamentos Gerenciais"));
    for (const char* botao : {"Cadastro", "Relatório"})
        EXPECT_NE(BotaoDaBarra(frm, QString::fromUtf8(botao)), nullptr) << botao;
    InformarParametro(frm, QStringLiteral("pDataInicial"), Ano(1, 1));
    InformarParametro(frm, QStringLiteral("pDataFinal"), Ano(31, 12));
    ExecutarComF9(frm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm->FormResultado() != nullptr; }, 10000)) << m_janelas.join(u'\n').toStdString();
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm->FormResultado());
    ASSERT_NE(resultado, nullptr) << "result frame not built";
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    abas->Sincronizar();
    TnFrmResultadoGrid* grade = abas->Grade(0);
    ASSERT_NE(grade, nullptr);

    // every line of the year, and the year's closings (the demo has none)
    const int linhas = Sql(QStringLiteral("select count(*) ") + QLatin1String(kLinhasDoAno), DoAno()).toInt();
    const int zeramentos = Sql(QStringLiteral("select count(*) from ZERAMENTOGER where CODIGOEMPRESA = 1 "
                                              "and DATAZERAGER between :i and :f"),
                               DoAno())
                               .toInt();
    ASSERT_GT(linhas, 0) << "the demo has no managerial lines";
    TnClientDataSet& ds = *frm->Processo()->nClientDataSet;
    EXPECT_EQ(ds.RecordCount(), linhas + zeramentos);
    EXPECT_EQ(grade->Grade()->model()->rowCount(), ds.RecordCount());
    EXPECT_EQ(Painel(frm, 0), QStringLiteral("Foram encontrados %1 lançamentos").arg(ds.RecordCount()));
    // by date and key descending
    QString anterior;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString chave = QStringLiteral("%1 %2").arg(ds.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate().toString(Qt::ISODate),
                                                           ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsString().rightJustified(10, u'0'));
        EXPECT_TRUE(anterior.isEmpty() || chave <= anterior) << chave.toStdString() << " after " << anterior.toStdString();
        anterior = chave;
    }
    // the footer under "Valor": the sum of the year's lines
    const int valor = ColunaPeloTitulo(grade->Grade(), QStringLiteral("Valor"));
    ASSERT_GE(valor, 0);
    Decimal soma;
    {
        auto c = s_con->ExecuteQuery(QStringLiteral("select LG.VALORLCTOGER ") + QLatin1String(kLinhasDoAno), DoAno());
        while (c->Next())
            soma += Decimal::FromVariant(c->Value(0));
    }
    EXPECT_EQ(grade->TextoRodape(valor), soma.ToStringBR(2));
    ds.First();
    resultado->resize(1280, 640);
    resultado->show();
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("consulta-lancamentos-gerenciais.png")).isEmpty());

    // a double click on the second row: the entry screen on that row's entry
    qint64 chave = -1;
    ds.NaLinha(1, [&] { chave = ds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt(); });
    EXPECT_EQ(VornTesteDemo::LctoAberto([&] { DuploClique(grade->Grade(), 1); }), chave);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    resultado->close();
    frm->close();
    QApplication::processEvents();
}

TEST_F(ConsultasGerenciaisDemo, RazaoGerencialPorCentroComRateioENovoLancamento)
{
    TnFrmPowerParam* frm = AbrirProcesso(m_menu.get(), QStringLiteral("TVornDPConsultaRazaoGer"));
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Razão de Contas Contábeis Gerencial"));
    for (const char* botao : {"Cadastro", "Relatório", "Novo Lancamento"})
        EXPECT_NE(BotaoDaBarra(frm, QString::fromUtf8(botao)), nullptr) << botao;
    InformarParametro(frm, QStringLiteral("pCodigoEmpresa"), QStringLiteral("1"));
    InformarParametro(frm, QStringLiteral("pDataInicial"), Ano(1, 1));
    InformarParametro(frm, QStringLiteral("pDataFinal"), Ano(31, 12));
    InformarParametro(frm, QStringLiteral("pTipoMesclarPlano"), QStringLiteral("Centro Custo X Plano Contábil"));
    ExecutarComF9(frm);
    TnFrmResultadoGrid* grade = frm->Grades() ? frm->Grades()->Grade(QStringLiteral("nDBGrid")) : nullptr;
    ASSERT_NE(grade, nullptr);
    QTableView* v = grade->Grade();
    auto* m = static_cast<TnModeloDataSet*>(v->model());
    TnClientDataSet& ds = *frm->Processo()->nClientDataSet;
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->rowCount() > 0; }, 10000)) << Dialogos().join(u'\n').toStdString();
    EXPECT_EQ(m->rowCount(), ds.RecordCount());

    // one outer header per cost centre with lines in the year, drawn bold on money green; the
    // entry rows are the year's lines
    const int historico = m->ColunaDoCampo(QStringLiteral("Historico"));
    const int sequencia = m->ColunaDoCampo(QStringLiteral("Sequencia"));
    ASSERT_GE(historico, 0);
    ASSERT_GE(sequencia, 0);
    int cabecalhos = 0, lancamentos = 0, linhaCabecalho = -1, linhaLcto = -1;
    for (int l = 0; l < m->rowCount(); ++l) {
        const QString texto = m->Texto(l, historico);
        const QModelIndex celula = m->index(l, historico);
        if (texto.startsWith(QStringLiteral("Centro de Custo: "))) {
            ++cabecalhos;
            EXPECT_TRUE(celula.data(Qt::FontRole).value<QFont>().bold()) << texto.toStdString();
            EXPECT_TRUE(celula.data(Qt::BackgroundRole).isValid()) << texto.toStdString();
            if (linhaCabecalho < 0)
                linhaCabecalho = l;
        } else if (texto.startsWith(QStringLiteral("  Conta: "))) {
            EXPECT_TRUE(celula.data(Qt::FontRole).value<QFont>().bold()) << texto.toStdString();
        } else if (m->Texto(l, sequencia).remove(u'.').toLongLong() > 0) {
            ++lancamentos;
            if (linhaLcto < 0)
                linhaLcto = l;
        }
    }
    EXPECT_EQ(cabecalhos, Sql(QStringLiteral("select count(distinct LG.CODIGOCENTROCUSTO) ") + QLatin1String(kLinhasDoAno), DoAno()).toInt());
    EXPECT_EQ(lancamentos, Sql(QStringLiteral("select count(*) ") + QLatin1String(kLinhasDoAno), DoAno()).toInt());
    ASSERT_GE(linhaCabecalho, 0);
    ASSERT_GT(linhaLcto, 0);
    frm->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("razao-gerencial.png")).isEmpty());

    const auto abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>());
    nDMGlobal().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("1"));
    QStringList janelas;
    // a double click on a header row opens nothing
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        janelas << d->windowTitle();
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    DuploClique(v, linhaCabecalho);
    EXPECT_TRUE(janelas.isEmpty()) << janelas.join(u'\n').toStdString();

    // a double click on an entry row: the split of that entry's account among the cost centres,
    // closed unchanged without a question
    qint64 chave = 0, conta = 0;
    ds.NaLinha(linhaLcto, [&] {
        chave = ds.FieldByName(QStringLiteral("Sequencia"))->AsLargeInt();
        conta = ds.FieldByName(QStringLiteral("ContaCtb"))->AsLargeInt();
    });
    int linhasDoRateio = -1;
    bool rateioGravavel = false;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        janelas << d->windowTitle();
        if (auto* tela = dynamic_cast<TnFrmCadastro*>(d)) {
            QTimer::singleShot(0, d, [&, tela] {
                linhasDoRateio = tela->Grade()->model()->rowCount();
                tela->resize(1000, 500);
                QApplication::processEvents();
                EXPECT_FALSE(VornTesteUi::SalvarTela(tela, QStringLiteral("razao-gerencial-rateio.png")).isEmpty());
                // a line can be changed and saved; "Cancelar" leaves it as it was
                Clicar(BotaoDaBarra(tela, QStringLiteral("Alterar")));
                QWidget* gravar = BotaoDaBarra(tela, QStringLiteral("Gravar"));
                rateioGravavel = gravar && gravar->isEnabled();
                Clicar(BotaoDaBarra(tela, QStringLiteral("Cancelar")));
                QTest::keyClick(tela, Qt::Key_Escape);
            });
            return;
        }
        QTimer::singleShot(0, d, [d] { d->reject(); });
    });
    DuploClique(v, linhaLcto);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhasDoRateio >= 0; }, 5000)) << janelas.join(u'\n').toStdString();
    EXPECT_EQ(linhasDoRateio, Sql(QStringLiteral("select count(*) from LCTOGER where CODIGOEMPRESA = 1 and CHAVELCTOCTB = :k "
                                                 "and CONTACTB = :c"),
                                  {{QStringLiteral("k"), chave}, {QStringLiteral("c"), conta}})
                                  .toInt());
    EXPECT_GE(linhasDoRateio, 2) << "the demo splits its revenue and expense lines";
    EXPECT_TRUE(rateioGravavel);
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoGer"), QStringLiteral("LctoGer")), nullptr);

    // "Novo Lancamento" on that row: the entry screen inserting an entry based on it, then the
    // question to run again ("Não" keeps the ledger)
    const int antes = ds.RecordCount();
    m_dialogos->Responder(QStringLiteral("Não"));
    const VornTesteDemo::NovoLctoVisto visto = VornTesteDemo::NovoLctoCancelado(
        [&] { Clicar(BotaoDaBarra(frm, QStringLiteral("Novo Lancamento"))); }, &janelas);
    EXPECT_EQ(visto.estado, QStringLiteral("Inserindo")) << janelas.join(u'\n').toStdString();
    EXPECT_TRUE(visto.podeGravar);
    EXPECT_TRUE(Dialogos().contains(Woconsts::VornSCalcSaldosRazaoContasCtb())) << Dialogos().join(u'\n').toStdString();
    EXPECT_EQ(ds.RecordCount(), antes);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TVornDMLctoCtb"), QStringLiteral("Individual")), nullptr);
    TnDialogosQt::SetAoExibir({});
    Nutilform::SetAbridorClasses(abridor);
    frm->close();
    QApplication::processEvents();
}

} // namespace
