// The person accounts on the demo database with the program's plug-ins (offscreen), on the
// company of the standard plan chosen with the main window's "Empresa" button: a customer's
// opening balance typed in the grid of "Criar Contas Clientes e Fornecedores com Saldo" and saved;
// the supplier accounts of the chart matched to persons by "Manutenção de Contas Clientes e
// Fornecedores Geral". Pictures of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/product/Nutilproduto_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/NPainelGrades_U.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// The company picked in the selection window and used in the queries, so that the screens and the
// checks look at the same data.
constexpr int kEmpresa = 2;

// Returns the query's single value as text, so counts are compared with strings such as "1".
QString Sql(const char* sql, const QVariantList& valores = {})
{
    return Nutilproduto::PegarValor(QString::fromUtf8(sql), valores).toString();
}

// Holds what both tests need: choosing the company through the main window, and finding the
// process's result grid and a row in it by the text shown.
class ContasPessoaDemo : public TesteProgramaDemo
{
protected:
    ContasPessoaDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("contas-pessoa-demo")); }
    void Conferir() override { EXPECT_EQ(m_dialogos->Falhas(), 0); }

    // The company chosen in the selection window the main window's "Empresa" button opens.
    void EscolherEmpresa(int empresa)
    {
        // Written by the deferred handler through a reference, then asserted at the end, so a
        // window that never opened or lacked the company makes the test fail.
        bool escolhida = false;
        TnDialogosQt::SetAoExibir([&](QDialog* d) {
            QTimer::singleShot(0, d, [d, empresa, &escolhida] {
                auto* cb = d->findChild<QComboBox*>(QStringLiteral("cbEmpresa"));
                // The code is padded with zeros to four digits: 2 becomes "0002 - ". The separator
                // is part of the prefix, so the whole code has to match.
                const QString prefixo = QStringLiteral("%1 - ").arg(empresa, 4, 10, QLatin1Char('0'));
                // A missing combo box skips the loop and leaves the flag false. The loop ends at
                // the first match, so the choice is made once.
                for (int i = 0; cb && i < cb->count() && !escolhida; ++i)
                    if (cb->itemText(i).startsWith(prefixo)) {
                        Escolher(cb, cb->itemText(i));
                        escolhida = true;
                    }
                // OK is clicked only after the company was found; otherwise the dialog is rejected
                // below and the previous selection is not confirmed by mistake.
                if (QWidget* ok = BotaoDaBarra(d, QStringLiteral("OK")); ok && escolhida)
                    Clicar(ok);
                if (d->isVisible())
                    d->reject();
            });
        });
        // The handler has to be in place before this click, because the click is what opens the
        // window.
        Clicar(BotaoDaBarra(m_menu.get(), QStringLiteral("Empresa")));
        Esperar();
        // Removes the handler, which refers to a local of this method.
        TnDialogosQt::SetAoExibir({});
        // A failed ASSERT leaves this method alone, so each test checks HasFatalFailure right
        // after calling it.
        ASSERT_TRUE(escolhida);
        // Finding the item in the list is not enough: the program's current selection must hold
        // the new company as well.
        ASSERT_EQ(SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt(), empresa);
    }

    // The row of the view whose column `campo` shows `texto` (-1 when none).
    static int Linha(QTableView* v, const QString& campo, const QString& texto)
    {
        // The cast is unchecked, so the view must have a TnModeloDataSet directly as its model,
        // with no proxy between them.
        auto* m = static_cast<TnModeloDataSet*>(v->model());
        const int c = m->ColunaDoCampo(campo);
        // Goes from the top and returns the first match. Blanks are trimmed from the cell only, so
        // the text looked for must come without them.
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->Texto(l, c).trimmed() == texto)
                return l;
        return -1;
    }

    // Gives the table view inside the process's result grid, or null when the form has no grids or
    // none named nDBGrid; callers assert on it before use.
    static QTableView* Grade(TnFrmPowerParam* frm)
    {
        TnFrmResultadoGrid* g = frm->Grades() ? frm->Grades()->Grade(QStringLiteral("nDBGrid")) : nullptr;
        return g ? g->Grade() : nullptr;
    }
};

// Follows one balance from the keyboard to the table: the row is found by its description, the
// amount typed, the form saved and the stored row read back with SQL.
TEST_F(ContasPessoaDemo, SaldoDoClienteDigitadoNaGradeEGravado)
{
    EscolherEmpresa(kEmpresa);
    // Stops here if the company was not chosen, since everything below would run on another one.
    ASSERT_FALSE(HasFatalFailure());
    // The lowest establishment code, kept as text because it serves both as a process parameter
    // and as a query value.
    const QString estab = Sql("select min(CODIGOESTAB) from ESTAB where CODIGOEMPRESA = ?", {kEmpresa});
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPCriarContaPessoaSaldo"),
                                         {{QStringLiteral("pCodigoEmpresa"), QString::number(kEmpresa)},
                                          {QStringLiteral("pCodigoEstab"), estab},
                                          {QStringLiteral("pTipoPessoa"), QStringLiteral("Clientes")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle().toStdString(), "Criar Contas Clientes e Fornecedores com Saldo");
    frm->resize(1200, 600);
    Esperar();
    QTableView* grade = Grade(frm);
    ASSERT_NE(grade, nullptr);
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    // The rows may arrive after the form is shown, so the search is repeated for up to five
    // seconds; on a timeout the dialog messages collected so far explain the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Linha(grade, QStringLiteral("DescrConta"), QStringLiteral("MARIA APARECIDA SOUZA")) >= 0; },
                                5000))
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    const int maria = Linha(grade, QStringLiteral("DescrConta"), QStringLiteral("MARIA APARECIDA SOUZA"));
    // Dropping the thousands separators makes the check independent of the number format:
    // "100.001" and "100001" both pass.
    EXPECT_EQ(m->Texto(maria, m->ColunaDoCampo(QStringLiteral("ContaCtb"))).remove(u'.'), QStringLiteral("100001"));
    // Checked before typing, so that the "Sim" seen afterwards can only come from the edit.
    EXPECT_EQ(m->Texto(maria, m->ColunaDoCampo(QStringLiteral("Gerar"))), QStringLiteral("Não"));

    // the balance typed in the row marks it to be written
    DigitarNaCelula(grade, m->index(maria, m->ColunaDoCampo(QStringLiteral("SaldoCtb"))), QStringLiteral("1234,56"));
    // Typed as 1234,56, the amount comes back in the display format with its thousands separator.
    EXPECT_EQ(m->Texto(maria, m->ColunaDoCampo(QStringLiteral("SaldoCtb"))), QStringLiteral("1.234,56"));
    EXPECT_EQ(m->Texto(maria, m->ColunaDoCampo(QStringLiteral("Gerar"))), QStringLiteral("Sim"));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("person-balances.png")).isEmpty());

    Clicar(BotaoDaBarra(frm, QStringLiteral("Salvar")));
    EXPECT_TRUE(m_dialogos->Mensagens().contains(QStringLiteral("Operação concluída com sucesso!")))
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    // Exactly one row has to match, so a balance missing, written twice or stored with another
    // amount fails. The amount typed with a comma is the SQL number 1234.56.
    EXPECT_EQ(Sql("select count(*) from IMPLSALDOCTB where CODIGOEMPRESA = ? and CODIGOESTAB = ? and CONTACTB = 100001 "
                  "and TIPOLANCAMENTO = 'LN' and NATUREZASALDO = 1 and VALORSALDO = 1234.56",
                  {kEmpresa, estab}),
              QStringLiteral("1"));
    // the day before the year opens
    EXPECT_EQ(Nutilproduto::ParaData(Nutilproduto::PegarValor(
                  QStringLiteral("select DATASALDO from IMPLSALDOCTB where CODIGOEMPRESA = ? and CONTACTB = 100001"), {kEmpresa})),
              Nutilproduto::ParaData(Nutilproduto::PegarValor(
                  QStringLiteral("select DATAINICIALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {kEmpresa}))
                  .addDays(-1));
    frm->close();
    Esperar();
}

// Runs the search without saving: it checks which person is proposed for an account, and that an
// account with no matching person is left blank.
TEST_F(ContasPessoaDemo, ContasDeFornecedoresComAPessoaAchadaPeloNome)
{
    EscolherEmpresa(kEmpresa);
    ASSERT_FALSE(HasFatalFailure());
    // No company is passed among these parameters, unlike in the test above; it was chosen
    // beforehand in the main window.
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPManutencaoContaCtbGeral"),
                                         {{QStringLiteral("pTipoConta"), QStringLiteral("Fornecedores")},
                                          {QStringLiteral("pTipoPesquisa"), QStringLiteral("Razão Social Parcial")},
                                          {QStringLiteral("pTipoOperacao"), QStringLiteral("Configurar relacionamentos")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle().toStdString(), "Manutenção de Contas Clientes e Fornecedores Geral");
    frm->resize(1200, 600);
    Esperar();
    QTableView* grade = Grade(frm);
    ASSERT_NE(grade, nullptr);
    auto* m = static_cast<TnModeloDataSet*>(grade->model());
    // the supplier's account under another number than its reservation, matched to it by name
    ASSERT_TRUE(QTest::qWaitFor([&] { return Linha(grade, QStringLiteral("ContaCtb"), QStringLiteral("500099")) >= 0; }, 5000))
        << m_dialogos->Mensagens().join(u'\n').toStdString();
    // The row is found by account number, and its description and person are then read from that
    // same row, so the match is checked as a pair.
    const int linha = Linha(grade, QStringLiteral("ContaCtb"), QStringLiteral("500099"));
    EXPECT_EQ(m->Texto(linha, m->ColunaDoCampo(QStringLiteral("DescrConta"))).trimmed(), QStringLiteral("DISTRIBUIDORA CENTRAL"));
    // The person's code is compared without thousands separators, so "9.002" reads as 9002.
    EXPECT_EQ(m->Texto(linha, m->ColunaDoCampo(QStringLiteral("CodigoPessoa"))).remove(u'.'), QStringLiteral("9002"));
    // the group's own account matches no person
    const int grupo = Linha(grade, QStringLiteral("DescrConta"), QStringLiteral("FORNECEDORES"));
    // An ASSERT, because the row number is used as an index on the next line and -1 is no row.
    ASSERT_GE(grupo, 0);
    EXPECT_TRUE(m->Texto(grupo, m->ColunaDoCampo(QStringLiteral("CodigoPessoa"))).trimmed().isEmpty());
    // The button is only looked for, not clicked, so the proposed relationships stay on screen.
    EXPECT_NE(BotaoDaBarra(frm, QStringLiteral("Salvar")), nullptr);
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("person-maintenance.png")).isEmpty());
    // nothing written by the search
    EXPECT_EQ(Sql("select count(*) from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = 500099", {kEmpresa}), QStringLiteral("1"));
    frm->close();
    Esperar();
}

} // namespace
