// The journal-entry consultation on the demo database with the program's own plug-ins
// (offscreen): its menu action, the desktop's consultation form over the demo year's entries
// with the composed history column, and its picture in docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "VornSMenu_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NFrmConGridQt_U.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class ConsultasLctoDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite() { Abrir(QStringLiteral("consultas-lcto-demo")); }
};

TEST_F(ConsultasLctoDemo, LancamentosContabeisNoFormularioDeConsulta)
{
    ASSERT_NE(m_menu->AcaoQt(QStringLiteral("TVornDCLctoCtb")), nullptr);
    const int ano = QDate::currentDate().year();
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(ano, 1, 1));
    SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(ano, 12, 31));
    TnFrmConGridQt con(Nutilform::CriarFormConsulta(QStringLiteral("TVornDCLctoCtb")), m_menu.get());
    con.resize(1100, 520);
    con.show();
    QApplication::processEvents();
    TnClientDataSet* c = con.Modelo()->Cursor();
    ASSERT_GT(c->RecordCount(), 0);
    EXPECT_EQ(con.Grade()->model()->rowCount(), c->RecordCount());
    c->First();
    const QString historico = c->FieldByName(QStringLiteral("HISTORICO"))->AsString();
    EXPECT_EQ(historico.size(), 300);
    EXPECT_TRUE(historico.startsWith(c->FieldByName(QStringLiteral("DESCRHISTCTB"))->AsString().trimmed()))
        << historico.trimmed().toStdString();
    EXPECT_LT(con.Modelo()->IndiceFiltro(QStringLiteral("HISTORICO")), 0);
    EXPECT_FALSE(VornTesteUi::SalvarTela(&con, QStringLiteral("consulta-lancamentos.png")).isEmpty());
    con.reject();
}

} // namespace
