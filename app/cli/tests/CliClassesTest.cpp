// `vorn-cli classes` over the program's plug-ins: the plan library's classes are listed with
// the library's name.
#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilpacote_U.h"

#include <gtest/gtest.h>

TEST(CliClasses, ClassesDoVornCoreComABiblioteca)
{
    const auto [codigo, saida, erros] =
        CliTeste::Executar({QStringLiteral("--plugins"), Nutilpacote::PastaPlugins(), QStringLiteral("classes")});
    ASSERT_EQ(codigo, 0) << erros.toStdString();
    const QStringList linhas = saida.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(linhas.contains(QStringLiteral("TVornDMLoteCtb\tVornCore"))) << saida.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("TVornDPPeriodoMovimento\tVornCore"))) << saida.toStdString();
    for (const char* c : {"TVornDCLctoCtb", "TVornDCLctoCtbRelacSocietario", "TVornDCLctoGer", "TVornDCLctoCtbEmp",
                          "TVornDCLCTOCTBVek", "TVornDCLctoCtbQ100", "TVornDCLctoCtbTransacaoCtb", "TVornDCOpcaoSpedCtbData",
                          "TVornDCOpcaoSpedCtbTipoEscrituracao", "TVornDMLctoCtb", "TVornDMRelacLctoCtbIFRS"})
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(c) + QStringLiteral("\tVornCoreEntry"))) << c;
}
