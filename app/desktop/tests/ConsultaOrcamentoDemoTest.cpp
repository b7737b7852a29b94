// The budget queries on the demo database with the program's plug-ins (offscreen), as a user runs
// them: opened from "03 Consultas", the demo company, the first quarter of its year and budget
// type 1 typed, run; the result window shows a band per month over Orçado, Realizado, Saldo and
// % Realizado. The managerial query highlights the balance and share of a month whose realised
// value exceeds its budget (the board's administrative expenses from February, online sales every
// month), not its budget and realised cells; the accounting query highlights nothing.
// The pictures of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/core/Conversoes_U.h"
#include "host/ui/NCabecalhoBandasQt_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"

#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QFont>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

const QStringList kColunas{QStringLiteral("Orcado"), QStringLiteral("Realizado"), QStringLiteral("Saldo"),
                           QStringLiteral("Percent")};

class ConsultaOrcamentoDemo : public TesteProgramaDemo
{
protected:
    ConsultaOrcamentoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("consulta-orcamento-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }

    static int Ano() { return QDate::currentDate().year(); }
    static QString Mes(int m) { return MesExtenso(QDate(Ano(), m, 1)); }

    // The query opened from its menu entry, the first quarter typed and run: the grid of its
    // result window, shown (nullptr when none showed).
    TnFrmResultadoGrid* Consultar(const QString& classe)
    {
        const QString ano = QString::number(Ano());
        m_frm = RodarProcesso(m_menu.get(), classe,
                              {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")},
                               {QStringLiteral("pDataInicialOrcado"), QStringLiteral("01/") + ano},
                               {QStringLiteral("pDataFinalOrcado"), QStringLiteral("03/") + ano},
                               {QStringLiteral("pDataInicialRealizado"), QStringLiteral("01/") + ano},
                               {QStringLiteral("pDataFinalRealizado"), QStringLiteral("03/") + ano},
                               {QStringLiteral("pTipoOrcamento"), QStringLiteral("1")}});
        return GradeDoResultado(m_frm, QSize(1440, 460), m_resultado);
    }
    void Fechar() { FecharResultadoEProcesso(m_resultado, m_frm); }

    // One band per month of the quarter over its four columns, in order, with their captions.
    static void ConferirMeses(TnFrmResultadoGrid* g)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        QStringList periodos, esperados;
        for (const QString& campo : g->CamposMostrados())
            for (const QString& c : kColunas)
                if (campo.startsWith(c, Qt::CaseInsensitive))
                    periodos << campo;
        for (int mes = 1; mes <= 3; ++mes)
            for (const QString& c : kColunas)
                esperados << c + Mes(mes);
        EXPECT_EQ(periodos, esperados);
        const QStringList titulos{QStringLiteral("Orçado"), QStringLiteral("Realizado"), QStringLiteral("Saldo"),
                                  QStringLiteral("% Realizado")};
        for (int i = 0; i < kColunas.size(); ++i)
            EXPECT_EQ(m->headerData(m->ColunaDoCampo(kColunas[i] + Mes(2)), Qt::Horizontal).toString(), titulos[i]);
        TnCabecalhoBandasQt* bandas = g->CabecalhoBandas();
        ASSERT_NE(bandas, nullptr);
        ASSERT_TRUE(bandas->isVisible());
        for (int mes = 1; mes <= 3; ++mes) {
            int largura = 0;
            for (const QString& c : kColunas)
                largura += g->Grade()->columnWidth(m->ColunaDoCampo(c + Mes(mes)));
            EXPECT_EQ(bandas->Retangulo(Mes(mes)).width(), largura) << Mes(mes).toStdString();
        }
    }

    // The row of an account (and cost centre) as the grid lists it (-1 when absent).
    static int Linha(TnFrmResultadoGrid* g, qint64 conta, qint64 centro = -1)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        const int cConta = m->ColunaDoCampo(QStringLiteral("ContaCtb"));
        const int cCentro = m->ColunaDoCampo(QStringLiteral("CodigoCentroCusto"));
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Texto(r, cConta).remove(u'.') == QString::number(conta)
                && (centro < 0 || m->Texto(r, cCentro).remove(u'.') == QString::number(centro)))
                return r;
        return -1;
    }
    static QString Texto(TnFrmResultadoGrid* g, int linha, const QString& campo)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        return m->Texto(linha, m->ColunaDoCampo(campo));
    }
    // Whether a cell is drawn with one of the overrun highlights (red bold text, light yellow).
    static bool Destacada(TnFrmResultadoGrid* g, int linha, const QString& campo)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        const QModelIndex i = m->index(linha, m->ColunaDoCampo(campo));
        const QVariant frente = m->data(i, Qt::ForegroundRole);
        const QVariant fundo = m->data(i, Qt::BackgroundRole);
        return (frente.isValid() && frente.value<QBrush>().color() == QColor(255, 0, 0))
            || (fundo.isValid() && fundo.value<QBrush>().color() == QColor(255, 250, 205));
    }

    TnFrmPowerParam* m_frm = nullptr;
    TnFrmModelo* m_resultado = nullptr;
};

TEST_F(ConsultaOrcamentoDemo, ContabilMesAMesSemDestaque)
{
    TnFrmResultadoGrid* g = Consultar(QStringLiteral("TVornDPConsultaOrcamentoContabil"));
    ASSERT_NE(g, nullptr) << m_janelas.join(u'\n').toStdString();
    ConferirMeses(g);
    ASSERT_FALSE(HasFatalFailure());
    // the revenue account: January's budget against the month's sales
    const int vendas = Linha(g, 21);
    ASSERT_GE(vendas, 0);
    EXPECT_EQ(Texto(g, vendas, QStringLiteral("Orcado") + Mes(1)), QStringLiteral("10.000,00"));
    EXPECT_EQ(Texto(g, vendas, QStringLiteral("Realizado") + Mes(1)), QStringLiteral("8.500,00"));
    EXPECT_EQ(Texto(g, vendas, QStringLiteral("Saldo") + Mes(1)), QStringLiteral("(1.500,00)"));
    EXPECT_EQ(Texto(g, vendas, QStringLiteral("Orcado") + Mes(2)), QStringLiteral("10.500,00"));
    // the rent over its budget in February, and nothing highlighted whatever the month
    const int aluguel = Linha(g, 32);
    ASSERT_GE(aluguel, 0);
    EXPECT_EQ(Texto(g, aluguel, QStringLiteral("Orcado") + Mes(2)), QStringLiteral("1.500,00"));
    EXPECT_EQ(Texto(g, aluguel, QStringLiteral("Realizado") + Mes(2)), QStringLiteral("1.800,00"));
    int celulas = 0;
    for (int r = 0; r < g->Grade()->model()->rowCount(); ++r)
        for (int mes = 1; mes <= 3; ++mes)
            for (const QString& c : kColunas) {
                EXPECT_FALSE(Destacada(g, r, c + Mes(mes))) << r << " " << (c + Mes(mes)).toStdString();
                ++celulas;
            }
    EXPECT_GT(celulas, 0);
    EXPECT_FALSE(VornTesteUi::SalvarTela(m_resultado, QStringLiteral("consulta-orcamento-contabil.png")).isEmpty());
    Fechar();
}

TEST_F(ConsultaOrcamentoDemo, GerencialDestacaOMesAcimaDoOrcamento)
{
    TnFrmResultadoGrid* g = Consultar(QStringLiteral("TVornDPConsultaOrcamentoGerencial"));
    ASSERT_NE(g, nullptr) << m_janelas.join(u'\n').toStdString();
    ConferirMeses(g);
    ASSERT_FALSE(HasFatalFailure());
    // account, cost centre, month, whether its balance and share are highlighted
    const struct { qint64 conta; qint64 centro; int mes; bool acima; } casos[] = {
        {31, 2, 1, false}, {31, 2, 2, true}, {31, 2, 3, true},   // the board: 210,45, then 384,54 against 300,00
        {31, 3, 2, false},                                        // finance: 256,36 against 300,00
        {21, 6, 1, true},  {21, 5, 1, false},                     // online sales 2.550,00, the shop 5.950,00 against 2.500 and 6.000
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.conta).arg(c.centro).arg(Mes(c.mes)).toStdString());
        const int linha = Linha(g, c.conta, c.centro);
        ASSERT_GE(linha, 0);
        const QString m = Mes(c.mes);
        EXPECT_EQ(Destacada(g, linha, QStringLiteral("Saldo") + m), c.acima);
        EXPECT_EQ(Destacada(g, linha, QStringLiteral("Percent") + m), c.acima);
        EXPECT_FALSE(Destacada(g, linha, QStringLiteral("Orcado") + m));
        EXPECT_FALSE(Destacada(g, linha, QStringLiteral("Realizado") + m));
    }
    const int diretoria = Linha(g, 31, 2);
    ASSERT_GE(diretoria, 0);
    EXPECT_EQ(Texto(g, diretoria, QStringLiteral("Orcado") + Mes(2)), QStringLiteral("300,00"));
    EXPECT_EQ(Texto(g, diretoria, QStringLiteral("Realizado") + Mes(2)), QStringLiteral("384,54"));
    // the columns fitted to the bold highlights before the picture
    Clicar(BotaoDaBarra(m_resultado, QStringLiteral("Ajustar colunas")));
    EXPECT_FALSE(VornTesteUi::SalvarTela(m_resultado, QStringLiteral("consulta-orcamento-gerencial.png")).isEmpty());
    Fechar();
}

} // namespace
