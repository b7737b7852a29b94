// vorn-cli: the headless runner of Vorn (see VornCli_U.h).
#include "app/cli/VornCli_U.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // reports are painted with Qt Gui; no display needed
    bool relatorio = false;
    for (int i = 1; i < argc; ++i)
        relatorio = relatorio || QByteArray(argv[i]) == "--report";
    if (relatorio && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(relatorio ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("vorn-cli"));
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    const int codigo = Vorncli::Executar(app->arguments().mid(1), saida, erros);
    saida.flush();
    erros.flush();
    return codigo;
}
