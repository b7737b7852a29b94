// The layout import of entries on the demo database with the program's own plug-ins
// (offscreen): opened from its menu entry, a file of the demo year imported with errors
// permitted, the refused entry and its managerial record in the message list with their lines.
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

// Writes its own small layout file, imports it through the program's screen and judges the outcome
// by the database and the message list. The demo company already has records, so the test counts
// both tables before the run and compares the growth afterwards. The file must therefore be on
// disk and the counts taken before the process is started.
class ImportarContabilDemo : public TesteProgramaDemo
{
protected:
    ImportarContabilDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite() { Abrir(QStringLiteral("importar-contabil-demo")); }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0);
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    static qint64 Contar(const char* sql)
    {
        // A null or non-numeric result converts to 0, so a query that yields nothing reads as no
        // records.
        return Nutilproduto::PegarValor(QString::fromLatin1(sql)).toLongLong();
    }
};

TEST_F(ImportarContabilDemo, ImportacaoComErrosPermitidos)
{
    const QString ano = QString::number(QDate::currentDate().year());
    const QString arquivo = QDir(VornTestKit::PastaTemporaria()).filePath(QStringLiteral("lctos-demo.txt"));
    {
        // The inner block destroys the QFile at its end, which flushes and closes it before the
        // import opens the same path.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("L;1;1;1002%1;3;21;300,00;1;VENDA IMPORTADA\r\nG;1;2;300,00\r\nG;-1;5;300,00\r\n"
                               "L;1;1;1102%1;999;21;50,00;1;CONTA INEXISTENTE\r\nG;-1;5;50,00\r\n")
                    .arg(ano)
                    .toUtf8());
    }
    const qint64 lctos = Contar("select count(*) from LCTOCTB where CODIGOEMPRESA = 1");
    const qint64 gers = Contar("select count(*) from LCTOGER where CODIGOEMPRESA = 1");
    const QString classe = QStringLiteral("TVornDPImportarContabil");
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), classe,
                                         {{QStringLiteral("pLeiauteLcto"), QStringLiteral(VORN_ARQUIVOS_IMPORTACAO "/lcto.nli")},
                                          {QStringLiteral("pLeiauteGer"), QStringLiteral(VORN_ARQUIVOS_IMPORTACAO "/ger.nli")},
                                          {QStringLiteral("pArquivo"), arquivo},
                                          {QStringLiteral("pGerarGerencial"), QStringLiteral("0")},
                                          {QStringLiteral("pPermitirErros"), QStringLiteral("1")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Importação Contabilidade"));
    frm->resize(1100, 700);
    frm->show();
    QApplication::processEvents();
    EXPECT_EQ(Contar("select count(*) from LCTOCTB where CODIGOEMPRESA = 1"), lctos + 1);
    EXPECT_EQ(Contar("select count(*) from LCTOGER where CODIGOEMPRESA = 1"), gers + 2);
    QStringList erros;
    for (const auto& m : frm->Processo()->ListaMensagem().Itens())
        if (m.tipo == ntmErro)
            erros << QStringLiteral("%1 %2").arg(m.local).arg(m.linha);
    // List equality also checks the order and that no further error was reported. The numbers are
    // file lines counted from 1 across both record types: L, G, G, L, G puts the refused pair at 4
    // and 5.
    EXPECT_EQ(erros, (QStringList{QStringLiteral("TVornDMLctoCtb 4"), QStringLiteral("TVornDMLctoGer 5")}));
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("importacao-lancamentos.png")).isEmpty());
    frm->close();
    QApplication::processEvents();
}

} // namespace
