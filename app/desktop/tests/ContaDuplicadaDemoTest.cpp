// The merge of duplicated accounts on the demo database with the program's plug-ins (offscreen),
// opened by name as the accounting audit opens it: the user clicks the account to keep in the
// choice window, "Alterar", then "Sim"; the other account's entries land on the kept one and it
// is gone. Picture of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"

#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NFrmConGridQt_U.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// The company whose accounts are merged. Both the SQL below and the process's pCodigoEmpresa take
// it from here, so the rows prepared and the rows merged belong to the same company.
constexpr int kEmpresa = 1;

// Runs a query for its single value and reads that as an integer. A null, such as min() over no
// rows, reads as 0, which is why callers compare the result with 0.
qint64 Numero(const char* sql, const QVariantList& valores = {})
{
    return Nutilproduto::PegarValor(QString::fromUtf8(sql), valores).toLongLong();
}

// The merge has no screen of its own: the accounting audit creates it by name with its three
// hidden values and runs it; this stands in for the audit. What the user sees and does starts at
// the choice window.
void ComoAAuditoriaAbre(const QString& classificacao, const QString& descricao)
{
    auto* dp = Nutilform::CriarDM<TnDMPowerParam>(QStringLiteral("TVornDPArrumarContaCtbDuplicada"), nullptr,
                                                  QStringLiteral("AuditoriaContabil"));
    // ASSERT returns from this helper alone, not from the test that called it. The test then goes
    // on and stops at its own check of the windows seen.
    ASSERT_NE(dp, nullptr);
    // Destroys the data module when the scope ends, also if Executar throws. The two strings must
    // be the same pair given to CriarDM, and the guard is declared after the null check so that it
    // exists only for a module that was created.
    struct Fim
    {
        ~Fim() { Nutilform::DestruirDM(QStringLiteral("TVornDPArrumarContaCtbDuplicada"), QStringLiteral("AuditoriaContabil")); }
    } fim;
    // The three parameters stand in for what a user would fill in, so they must be set before
    // Executar runs.
    dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(QString::number(kEmpresa));
    dp->npqPowerParam.Param(QStringLiteral("pClassifConta")).SetAsString(classificacao);
    dp->npqPowerParam.Param(QStringLiteral("pDescrConta")).SetAsString(descricao);
    dp->Executar();
}

// SetUpTestSuite opens the demo once for the whole suite, while the constructor hands its dialog
// policy to the base for each test.
class ContaDuplicadaDemo : public TesteProgramaDemo
{
protected:
    ContaDuplicadaDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("conta-duplicada-demo")); }
};

// Builds a duplicate of an existing account, runs the merge through its real windows and then
// checks the tables. The duplicate is the account kept and the original the one that must vanish,
// so a merge that ignored the user's choice and kept the original would fail.
TEST_F(ContaDuplicadaDemo, UsuarioEscolheAContaEConfirma)
{
    // an analytic account with debit entries and nothing the merge leaves behind, copied under a
    // new code that takes one of its entries
    const qint64 conta = Numero("select min(P.CONTACTB) from PLANOESPEC P where P.CODIGOEMPRESA = ? and P.TIPOCONTA = 2 and "
                                "exists (select 1 from LCTOCTB L where L.CODIGOEMPRESA = P.CODIGOEMPRESA and "
                                "L.CONTACTBDEB = P.CONTACTB) and not exists (select 1 from IMPLSALDOGER G where "
                                "G.CODIGOEMPRESA = P.CODIGOEMPRESA and G.CONTACTB = P.CONTACTB) and not exists (select 1 "
                                "from LCTOATIVDIFERENC A where A.CODIGOEMPRESA = P.CODIGOEMPRESA and A.CONTACTB = P.CONTACTB)",
                                {kEmpresa});
    // With no account that fits, min() gives null and the number is 0, so the test stops before it
    // writes anything.
    ASSERT_GT(conta, 0);
    // One above the highest code of the company, so it cannot collide with an existing account: if
    // the highest is 500, the copy is 501.
    const qint64 copia = Numero("select max(CONTACTB) + 1 from PLANOESPEC where CODIGOEMPRESA = ?", {kEmpresa});
    // Named values shared by the two statements below: e is the company, a the original account
    // and d the duplicate.
    const QVariantMap p{{QStringLiteral("e"), kEmpresa}, {QStringLiteral("a"), conta}, {QStringLiteral("d"), copia}};
    // The duplicate keeps the classification and description of the original, the two values later
    // handed to the merge.
    s_con->ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                        "select CODIGOEMPRESA, :d, TIPOCONTA, CLASSIFCONTA, DESCRCONTA from PLANOESPEC "
                                        "where CODIGOEMPRESA = :e and CONTACTB = :a"),
                         p);
    // Moves one entry, the one with the lowest key among those that debit the original, to the
    // duplicate. The query that chose the account required such a debit entry, so there is one to
    // move.
    s_con->ExecuteDirect(QStringLiteral("update LCTOCTB set CONTACTBDEB = :d where CODIGOEMPRESA = :e and CHAVELCTOCTB = "
                                        "(select min(CHAVELCTOCTB) from LCTOCTB where CODIGOEMPRESA = :e and CONTACTBDEB = :a)"),
                         p);
    // Entries on either account, counted before the merge; the kept account must end with this
    // number. If the original had 5, the update leaves it 4 and gives the duplicate 1, and the
    // count is 5. An entry that touches both accounts is one row and counts once.
    const qint64 lancamentos = Numero("select count(*) from LCTOCTB where CODIGOEMPRESA = ? and ? in (CONTACTBDEB, CONTACTBCRED) "
                                      "or CODIGOEMPRESA = ? and ? in (CONTACTBDEB, CONTACTBCRED)",
                                      {kEmpresa, conta, kEmpresa, copia});
    const QString classif = Nutilproduto::PegarValor(QStringLiteral("select CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? "
                                                                    "and CONTACTB = ?"),
                                                     {kEmpresa, conta})
                                .toString();
    const QString descr = Nutilproduto::PegarValor(QStringLiteral("select DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? "
                                                                  "and CONTACTB = ?"),
                                                   {kEmpresa, conta})
                              .toString();

    // the choice window: the copy (second row) clicked, the picture, "Alterar"; then "Sim"
    QStringList vistas;
    QSize tamanho;
    // Starts as true so that the check below fails if the choice window never opens or its button
    // is not found.
    bool cancelarVisivel = true;
    // The handler holds references to the locals above, so it has to be removed before they go out
    // of scope.
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        // The zero timer puts the clicks off until the event loop runs with the dialog shown. With
        // the dialog as its context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, d, [&, d] {
            if (auto* grade = dynamic_cast<TnFrmConGridQt*>(d) ? d->findChild<QTableView*>(QStringLiteral("nDBGrid")) : nullptr) {
                vistas << d->windowTitle();
                tamanho = d->size();
                if (QWidget* c = d->findChild<QWidget*>(QStringLiteral("btnCancelar")))
                    cancelarVisivel = c->isVisible();
                // Adds the column titles after the window title; their order in the list is what
                // the checks below compare.
                for (int c = 0; c < grade->model()->columnCount(); ++c)
                    vistas << grade->model()->headerData(c, Qt::Horizontal).toString();
                // Rows count from 0, so index 1 is the second one. visualRect gives viewport
                // coordinates, hence the click on the viewport and not on the grid.
                Clicar(grade->viewport(), grade->visualRect(grade->model()->index(1, 0)).center());
                EXPECT_FALSE(VornTesteUi::SalvarTela(d, QStringLiteral("escolha-conta-duplicada.png")).isEmpty());
                Clicar(BotaoDaBarra(d, QStringLiteral("Alterar")));
            } else if (auto* box = qobject_cast<QMessageBox*>(d)) {
                vistas << box->text();
                Clicar(BotaoDaBarra(d, QStringLiteral("Sim")));
            }
            // A dialog still open here, whether unexpected or one whose button did not close it,
            // is rejected so that it cannot block the run.
            if (d->isVisible())
                d->reject();
        });
    });
    auto qt = std::make_shared<TnDialogosQt>();
    // Puts the Qt dialogs in place for this run and keeps the previous ones, which have to be put
    // back afterwards.
    std::shared_ptr<IDialogos> roteiro = SetDialogos(qt);
    // An exception is recorded as a failure without leaving the test, so the two lines that
    // restore the dialogs and clear the handler still run.
    EXPECT_NO_THROW(ComoAAuditoriaAbre(classif + QStringLiteral("%"), descr));
    SetDialogos(roteiro);
    TnDialogosQt::SetAoExibir({});

    // One window title, four column titles and one question make six. It is an ASSERT because
    // at(5) below needs the sixth item.
    ASSERT_EQ(vistas.size(), 6) << vistas.join(u'\n').toStdString();
    EXPECT_EQ(vistas.mid(0, 5), QStringList({"Escolha a conta contábil válida:", "Conta Ctb", "Descrição", "Classificação",
                                             "Origem da Conta"}));
    EXPECT_EQ(tamanho, QSize(790, 400));
    EXPECT_FALSE(cancelarVisivel);
    // The number in the question shows which row the click took: with the first row chosen it
    // would not be the duplicate's.
    EXPECT_EQ(vistas.at(5), QStringLiteral("Deseja realmente centralizar o movimento na conta contábil %1? As demais contas "
                                           "contábeis duplicadas serão apagadas.")
                                .arg(copia));
    EXPECT_EQ(Numero("select count(*) from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?", {kEmpresa, conta}), 0);
    EXPECT_EQ(Numero("select count(*) from LCTOCTB where CODIGOEMPRESA = ? and ? in (CONTACTBDEB, CONTACTBCRED)", {kEmpresa, conta}),
              0);
    // The kept account now holds the entries of both, the same total as before the merge, so none
    // was lost on the way.
    EXPECT_EQ(Numero("select count(*) from LCTOCTB where CODIGOEMPRESA = ? and ? in (CONTACTBDEB, CONTACTBCRED)", {kEmpresa, copia}),
              lancamentos);
}

} // namespace
