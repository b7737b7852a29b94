// vorn-cli: the headless runner of Vorn (see VornCli_U.h).
#include "app/cli/VornCli_U.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorn-cli"));
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    const int codigo = Vorncli::Executar(app.arguments().mid(1), saida, erros);
    saida.flush();
    erros.flush();
    return codigo;
}
