// The query generator on the demo database with the program's own plug-ins (offscreen), used as
// a user does: opened from its menu entry, the debit entries and the chart marked, four columns
// marked, a filter typed, the SQL shown and the query saved by title; then the saved query opened
// from the new menu entry and run, its rows those of the same query written apart. The picture
// of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

class ConsultaPersonalizadaDemo : public TesteProgramaDemo
{
protected:
    ConsultaPersonalizadaDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("consulta-personalizada-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }

    static QTableView* Grade(TnFrmPowerParam* frm, const QString& nome)
    {
        TnFrmResultadoGrid* g = frm->Grades() ? frm->Grades()->Grade(nome) : nullptr;
        return g ? g->Grade() : nullptr;
    }
    static QString Texto(QTableView* v, int linha, int coluna) { return v->model()->index(linha, coluna).data().toString(); }
    // The row whose columns titled as the keys show those texts (-1 when none).
    static int Linha(QTableView* v, const std::vector<std::pair<QString, QString>>& textos)
    {
        for (int l = 0; l < v->model()->rowCount(); ++l) {
            bool todos = true;
            for (const auto& [titulo, texto] : textos)
                todos = todos && Texto(v, l, ColunaPeloTitulo(v, titulo)) == texto;
            if (todos)
                return l;
        }
        return -1;
    }
    // "Sim" chosen in the "Usar" cell of the row, as typed.
    static void Marcar(QTableView* v, int linha)
    {
        ASSERT_GE(linha, 0);
        const int usar = ColunaPeloTitulo(v, QStringLiteral("Usar"));
        ASSERT_GE(usar, 0);
        DigitarNaCelula(v, v->model()->index(linha, usar), QStringLiteral("S"));
        ASSERT_EQ(Texto(v, linha, usar), QStringLiteral("Sim"));
    }
};

TEST_F(ConsultaPersonalizadaDemo, MontarSalvarEAbrirPeloMenu)
{
    ClicarMenu(m_menu.get(), {QStringLiteral("Consultas"), QStringLiteral("Consultas Personalizadas"),
                              QStringLiteral("Gerador de Consultas")});
    auto* frm = Janela<TnFrmPowerParam>();
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    frm->resize(1500, 900);
    QApplication::processEvents();
    QTableView* tabelas = Grade(frm, QStringLiteral("nDBGridTabelas"));
    QTableView* campos = Grade(frm, QStringLiteral("nDBGridCampos"));
    QTableView* filtros = Grade(frm, QStringLiteral("nDBGridFiltros"));
    ASSERT_TRUE(tabelas && campos && filtros);
    ASSERT_EQ(tabelas->model()->rowCount(), 6);
    EXPECT_EQ(campos->model()->rowCount(), 0);

    // the debit entries and the chart (the first register of "Cadastros")
    Marcar(tabelas, Linha(tabelas, {{QStringLiteral("Tabela"), QStringLiteral("Lançamento a Débito")}}));
    Marcar(tabelas, Linha(tabelas, {{QStringLiteral("Grupo"), QStringLiteral("Cadastros")}}));
    const QString plano = Texto(tabelas, Linha(tabelas, {{QStringLiteral("Grupo"), QStringLiteral("Cadastros")}}),
                                ColunaPeloTitulo(tabelas, QStringLiteral("Tabela")));
    ASSERT_GT(campos->model()->rowCount(), 0);
    // the debit side leaves the credit account out
    EXPECT_LT(Linha(campos, {{QStringLiteral("Campo"), QStringLiteral("CONTACTBCRED")}}), 0);
    for (const auto& [tabela, campo] : {std::pair{QStringLiteral("Lançamento a Débito"), QStringLiteral("CHAVELCTOCTB")},
                                        {QStringLiteral("Lançamento a Débito"), QStringLiteral("VALORLCTOCTB")},
                                        {plano, QStringLiteral("CLASSIFCONTA")},
                                        {plano, QStringLiteral("DESCRCONTA")}}) {
        Marcar(campos, Linha(campos, {{QStringLiteral("Tabela"), tabela}, {QStringLiteral("Campo"), campo}}));
        if (HasFatalFailure())
            return;
    }

    // a filter: the entry's value over 100 (its table the first marked one with the column)
    for (const auto& [titulo, texto] : {std::pair{QStringLiteral("Campo"), QStringLiteral("VALORLCTOCTB")},
                                        {QStringLiteral("Operador"), QStringLiteral(">")},
                                        {QStringLiteral("Valor"), QStringLiteral("100")}}) {
        const int coluna = ColunaPeloTitulo(filtros, titulo);
        ASSERT_GE(coluna, 0) << titulo.toStdString();
        DigitarNaCelula(filtros, filtros->model()->index(0, coluna), texto);
        EXPECT_EQ(Texto(filtros, 0, coluna), texto) << titulo.toStdString();
    }

    InformarParametro(frm, QStringLiteral("pTitulo"), QStringLiteral("Valores acima de 100"));
    Clicar(BotaoDaBarra(frm, QStringLiteral("Mostrar SQL")));
    auto* sql = frm->findChild<QLabel*>(QStringLiteral("lblSQL"));
    ASSERT_NE(sql, nullptr);
    const QString esperado =
        QStringLiteral("select T1.CHAVELCTOCTB, T1.VALORLCTOCTB, T2.CLASSIFCONTA, T2.DESCRCONTA from LCTOCTB T1 inner join "
                       "PLANOESPEC T2 on T1.CODIGOEMPRESA = T2.CODIGOEMPRESA and T1.CONTACTBDEB = T2.CONTACTB where "
                       "T1.VALORLCTOCTB > :f0 and T1.CONTACTBDEB is not null ");
    EXPECT_EQ(sql->text(), esperado);
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("consulta-personalizada.png")).isEmpty());

    Clicar(BotaoDaBarra(frm, QStringLiteral("Salvar Consulta")));
    ASSERT_FALSE(m_dialogos->Mensagens().isEmpty()) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(m_dialogos->Mensagens().last(), QStringLiteral("Consulta \"Valores acima de 100\" salva no menu."));
    frm->close();
    QApplication::processEvents();

    // the saved query is a menu entry beside the generator; run, it lists the rows of the same query
    ClicarMenu(m_menu.get(), {QStringLiteral("Consultas"), QStringLiteral("Consultas Personalizadas"),
                              QStringLiteral("Valores acima de 100")});
    auto* salva = Janela<TnFrmPowerParam>(QStringLiteral("Valores acima de 100"));
    ASSERT_NE(salva, nullptr) << m_janelas.join(u'\n').toStdString();
    ClicarExecutar(salva);
    QTableView* linhas = Grade(salva, QStringLiteral("nDBGrid"));
    ASSERT_NE(linhas, nullptr);
    auto c = s_con->ExecuteQuery(QStringLiteral(
        "select count(*) from LCTOCTB l join PLANOESPEC p on p.CODIGOEMPRESA = l.CODIGOEMPRESA and p.CONTACTB = l.CONTACTBDEB "
        "where l.VALORLCTOCTB > 100"));
    ASSERT_TRUE(c->Next());
    const int total = c->Value(0).toInt();
    ASSERT_GT(total, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhas->model()->rowCount() == total; }, 10000))
        << linhas->model()->rowCount() << " of " << total;
    salva->close();
    QApplication::processEvents();
}

} // namespace
