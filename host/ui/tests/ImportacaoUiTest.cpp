// The import manager's parameter dialog on the desktop: a value typed and confirmed reaches
// the import; cancelled, nothing is imported.
#include "FixtureUi.h"

#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NDialogosQt_U.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace VornTesteUi;

namespace {

// Runs a file import through the Qt parameter dialog and judges it by the row stored in the table.
// SetUp writes a layout and a one-record text file, Importar feeds both paths to the import
// process, and Limite reads the result back. Each test must install its dialog action with
// SetAoExibir before calling Importar, because the dialog opens while the process runs. TearDown
// then drops that action and restores the previous dialog handler.
class ImportacaoUiTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        qt = SetDialogos(std::make_shared<TnDialogosQt>());
        // LIMITE comes from the parameter pLimite, the other two fields from record positions. In
        // "C;701;Importado;" position 1 is the identifier C, position 2 gives 701 and position 3
        // gives Importado.
        leiaute = Gravar(QStringLiteral("ui-importacao.nli"),
                         "[leiaute]\nclasse=TTesteDMCliente\ndelimitador=;\nidentificador=1,C\n"
                         "[parametros]\npLimite=Limite dos clientes importados|Numero\n"
                         "[campos]\nCODIGOCLIENTE=2|Inteiro\nNOME=3|Texto\nLIMITE=param:pLimite\n");
        arquivo = Gravar(QStringLiteral("ui-importacao.txt"), "C;701;Importado;\r\n");
    }
    void TearDown() override
    {
        // The hook is static and may still hold a lambda that refers to a finished test's locals,
        // so it is emptied here.
        TnDialogosQt::SetAoExibir({});
        SetDialogos(qt);
        UiFixture::TearDown();
    }
    static QString Gravar(const QString& nome, const QByteArray& conteudo)
    {
        const QString f = QDir(VornTestKit::PastaTemporaria()).filePath(nome);
        QFile arq(f);
        EXPECT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write(conteudo);
        return f;
    }
    void Importar()
    {
        std::unique_ptr<TnDMPowerParam> p(
            dynamic_cast<TnDMPowerParam*>(Nutilform::CriarDMNovo(QStringLiteral("TTesteDPImportarClientes"))));
        p->npqPowerParam.Param(QStringLiteral("pLeiaute")).SetAsString(leiaute);
        p->npqPowerParam.Param(QStringLiteral("pArquivo")).SetAsString(arquivo);
        ExecutarProcesso(*p, false);
    }
    QString Limite()
    {
        auto c = Con().ExecuteQuery(QStringLiteral("select LIMITE from TESTECLIENTE where CODIGOCLIENTE = 701"));
        // "nenhum" marks a missing row, which no numeric limit can be confused with.
        return c->Next() ? c->Value(0).toString() : QStringLiteral("nenhum");
    }
    std::shared_ptr<IDialogos> qt;
    QString leiaute;
    QString arquivo;
};

TEST_F(ImportacaoUiTest, TelaParametrosDaImportacao)
{
    QString prompt;
    TnDialogosQt::SetAoExibir([&](QDialog* d) {
        QTimer::singleShot(0, d, [d, &prompt] {
            auto* in = dynamic_cast<QInputDialog*>(d);
            ASSERT_NE(in, nullptr);
            prompt = in->labelText();
            in->setTextValue(QStringLiteral("1.250,75"));
            SalvarTela(in, QStringLiteral("importacao-parametros.png"));
            in->accept();
        });
    });
    Importar();
    EXPECT_EQ(prompt, QStringLiteral("Limite dos clientes importados"));
    // The dot in "1.250,75" groups thousands and the comma starts the decimals. Both sides are
    // compared as Decimal values, not as text.
    EXPECT_EQ(Decimal::FromText(Limite()), Decimal::FromText(u"1250.75"));
}

TEST_F(ImportacaoUiTest, CancelarNaoImporta)
{
    TnDialogosQt::SetAoExibir([](QDialog* d) { QTimer::singleShot(0, d, [d] { d->reject(); }); });
    Importar();
    EXPECT_EQ(Limite(), QStringLiteral("nenhum"));
}

} // namespace
