// `vorn-cli classes` over the program's plug-ins: the plan library's classes are listed with
// the library's name.
#include "app/cli/VornCli_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QTextStream>
#include <gtest/gtest.h>

TEST(CliClasses, ClassesDoVornCoreComABiblioteca)
{
    QString saida, erros;
    QTextStream s(&saida), e(&erros);
    ASSERT_EQ(Vorncli::Executar({QStringLiteral("--plugins"), Nutilpacote::PastaPlugins(), QStringLiteral("classes")},
                                s, e),
              0)
        << erros.toStdString();
    const QStringList linhas = saida.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(linhas.contains(QStringLiteral("TVornDMLoteCtb\tVornCore"))) << saida.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("TVornDPPeriodoMovimento\tVornCore"))) << saida.toStdString();
}
