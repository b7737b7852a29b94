// The entry screen's companions on the demo database (offscreen): "Vincular Participantes" and
// "Registro Q100" open their forms modally and save their rows; the filtered chart lookup opens
// in its title-filter form and, with "Sintética" at "Sim" (Ctrl+F), a description filter keeps the
// synthetic parents of the match. The pictures of docs/.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "TelaTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NAbridorClassesQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// SetUp selects the current year's entries and installs the opener that shows forms as Qt dialogs;
// TearDown takes the opener away again. The database is opened once for the suite, so what one
// test writes stays there for the next.
class CompanheirosDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite() { Abrir(QStringLiteral("companheiros-demo")); }
    void SetUp() override
    {
        // The base goes first because m_menu is used below.
        TesteProgramaDemo::SetUp();
        const int ano = QDate::currentDate().year();
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(ano, 1, 1));
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(ano, 12, 31));
        // The previous opener is kept in the fixture so that TearDown can put it back.
        m_abridor = Nutilform::SetAbridorClasses(std::make_shared<TnAbridorClassesQt>(m_menu.get()));
    }
    void TearDown() override
    {
        // Restored before the base's TearDown, since the opener in use was built on m_menu.
        Nutilform::SetAbridorClasses(m_abridor);
        TesteProgramaDemo::TearDown();
    }
    static int Contar(const QString& sql, const QVariantList& p = {})
    {
        // value(0) gives a default on an empty list, so a query that returns no row counts as 0
        // instead of failing on an index.
        return Nutilproduto::PegarLinhas(sql, p).value(0).value(0).toInt();
    }
    std::shared_ptr<Nutilform::ITnAbridorClasses> m_abridor;
};

// Each action opens a modal form and returns only after it closes. The typing therefore happens in
// the display hook, set up before the actions run, and the saved rows are counted in the database
// afterwards.
TEST_F(CompanheirosDemo, ParticipantesERegistroQ100DaTelaDeLancamentos)
{
    // the demo's branch 1 as a rural producer, with one property
    s_con->ExecuteDirect(QStringLiteral("UPDATE ESTAB SET CAEPF = '2' WHERE CODIGOEMPRESA = 1 AND CODIGOESTAB = 1"));
    // The Q100 form below is given this property by its code, 1, so the row has to exist by then.
    s_con->ExecuteDirect(QStringLiteral(
        "INSERT INTO IMOVEL (CODIGOIMOVEL, NOMEIMOVEL, CEP, ENDERECO, BAIRRO, CODIGOPAISISO, CODIGOMOEDA, SIGLAESTADO, "
        "CODIGOMUNIC, CADITR) VALUES (1, 'FAZENDA BOA ESPERANÇA', '85800000', 'ESTRADA RURAL KM 12', 'ZONA RURAL', 'BRA', 0, "
        "'PR', 4104808, 12345678)"));
    auto* lctos = dynamic_cast<TnFrmCadastro*>(m_menu->AbrirClasse(QStringLiteral("TVornDMLctoCtb")));
    ASSERT_NE(lctos, nullptr);
    lctos->show();
    QApplication::processEvents();
    TnDMClientDataSet* dm = lctos->Cadastro();
    // an entry with the suppliers' account on its debit side
    ASSERT_TRUE(dm->nClientDataSet->Locate(QStringLiteral("CONTACTBDEB"), 12));
    // Read while the register stands on the chosen entry; the counts at the end look for the
    // companion rows under this key.
    const qint64 chave = dm->Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();

    QStringList abertos, rotulos;
    // Starts at -1 so that a participants form that never opened can't be taken for one that
    // offered nothing, which would give 0.
    int ofertas = -1;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        auto* frm = dynamic_cast<TnFrmCadastro*>(d);
        // Any dialog that isn't a register form is rejected, so an unexpected message can't hold
        // up the test for ever.
        if (!frm) {
            QTimer::singleShot(0, d, [d] { d->reject(); });
            return;
        }
        abertos << frm->Cadastro()->ClassName();
        // The work is put off until the dialog's own event loop runs. d and frm are captured by
        // copy, as the hook has returned by then, while the lists belong to the test and are still
        // alive. With d as the context, nothing runs if the dialog is destroyed first.
        QTimer::singleShot(0, d, [&, d, frm] {
            const QString classe = frm->Cadastro()->ClassName();
            if (classe == QLatin1String("TVornDMLctoCtbParticipante")) {
                // the debit side offers the suppliers' account's participants only
                std::unique_ptr<TnFrmConGrid> oferta = Nutilform::CriarFormConsulta(
                    frm->Cadastro()->Campo(QStringLiteral("CODIGOPARTDEB"))->LookupCadastro.Cadastro);
                // The same filter the field uses for its lookup is set on a separate query form,
                // so the count is that of the participants a user would be offered.
                oferta->SetFiltroFixo(frm->Cadastro()->FiltroConsulta(QStringLiteral("CODIGOPARTDEB")));
                ofertas = oferta->Quantidade();
                frm->DigitarCampo(QStringLiteral("CODIGOPARTDEB"), QStringLiteral("2"));
                frm->DigitarCampo(QStringLiteral("CODIGOPARTCRED"), QStringLiteral("3"));
                QApplication::processEvents();
                EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("lancamento-participantes.png")).isEmpty());
            } else {
                // The list fields are typed by their shown text, while codes are what gets stored:
                // the count below expects '000' for "Dinheiro em espécie" and 2 for the expense
                // type. fromUtf8 is needed for the accents, which a Latin-1 reading would garble.
                for (auto [campo, texto] : {std::pair{"CODIGOIMOVEL", "1"}, std::pair{"ORIGEMRECURSO", "Dinheiro em espécie"},
                                            std::pair{"TIPODOCUMENTO", "Nota fiscal"},
                                            std::pair{"TIPOLANCAMENTO", "Despesa de custeio e investimento"},
                                            std::pair{"CODIGOPESSOA", "1"}})
                    EXPECT_TRUE(frm->DigitarCampo(QLatin1String(campo), QString::fromUtf8(texto))) << campo;
            }
            frm->ExecutarAcao(QStringLiteral("actDataSetPost"));
            // Posting may already have closed the form, so it is closed here only if still on
            // screen.
            if (frm->isVisible())
                d->close();
        });
    });
    ASSERT_TRUE(lctos->ExecutarAcao(QStringLiteral("actParticipante")));
    ASSERT_TRUE(lctos->ExecutarAcao(QStringLiteral("actRegistroQ100")));
    EXPECT_EQ(abertos, (QStringList{"TVornDMLctoCtbParticipante", "TVornDMLctoCtbQ100"}));
    EXPECT_EQ(ofertas, 2);
    // With both codes in the condition, a row saved with wrong participants gives 0 and a row
    // saved twice gives 2.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LCTOCTBPARTICIPANTE WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = ? "
                                    "AND CODIGOPARTDEB = 2 AND CODIGOPARTCRED = 3"), {chave}), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LCTOCTBQ100 WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = ? "
                                    "AND ORIGEMRECURSO = '000' AND TIPOLANCAMENTO = 2"), {chave}), 1);
    lctos->close();
    QApplication::processEvents();
    // Undone because the next test works on the same database.
    s_con->ExecuteDirect(QStringLiteral("UPDATE ESTAB SET CAEPF = NULL WHERE CODIGOEMPRESA = 1 AND CODIGOESTAB = 1"));
}

TEST_F(CompanheirosDemo, ConsultaDoPlanoComFiltroDeSinteticas)
{
    TnFrmConGridQt con(Nutilform::CriarFormConsulta(QStringLiteral("TVornDCPlanoEspecFiltro")), m_menu.get());
    // The lookup is asked for by one class name and must answer with the title-filter form, which
    // owns the combo box read further down.
    ASSERT_EQ(con.Modelo()->ClassName(), QStringLiteral("TVornFCPlanoEspecFiltros"));
    con.resize(820, 460);
    con.show();
    QApplication::processEvents();
    // Walks the cursor from first to last and collects the classifications, trimmed so that
    // padding can't upset the comparison. The cursor is left at the end.
    auto linhas = [&con] {
        QStringList r;
        TnClientDataSet* c = con.Cursor();
        for (c->First(); !c->Eof(); c->Next())
            r << c->FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString().trimmed();
        return r;
    };
    con.SetFiltro(QStringLiteral("DESCRCONTA"), QStringLiteral("caixa"));
    EXPECT_EQ(linhas(), QStringList{"1.1.01"});   // "Não": titles filtered like any row
    QTest::keyClick(&con, Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(con.Modelo()->CaixaConfig(QStringLiteral("nFraCtrlNDComboBoxFiltrarTitulo"))->Valor(), QStringLiteral("Sim"));
    // Only 1.1.01 matches "caixa" by its description; 1 and 1.1 are there as its parents.
    EXPECT_EQ(linhas(), (QStringList{"1", "1.1", "1.1.01"}));
    // The grid has to show the same three rows the cursor holds.
    EXPECT_EQ(con.Grade()->model()->rowCount(), 3);
    EXPECT_FALSE(VornTesteUi::SalvarTela(&con, QStringLiteral("consulta-plano-filtros.png")).isEmpty());
    con.reject();
}

} // namespace
