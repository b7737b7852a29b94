// vorn-cli: the headless runner of Vorn (see VornCli_U.h).
#include "app/cli/VornCli_U.h"

#include "app/cli/VornCliRelatorio_U.h"
#include "host/core/Excecoes.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // reports are painted with Qt Gui, whose library is loaded for them only
    bool relatorio = false;
    for (int i = 1; i < argc; ++i)
        relatorio = relatorio || QByteArray(argv[i]) == "--report";
    std::unique_ptr<QCoreApplication> app;
    try {
        app.reset(relatorio ? Vorncli::EntradaRelatorio().CriarAplicacao(argc, argv) : new QCoreApplication(argc, argv));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return Vorncli::SaidaErro;
    }
    QCoreApplication::setApplicationName(QStringLiteral("vorn-cli"));
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    const int codigo = Vorncli::Executar(app->arguments().mid(1), saida, erros);
    saida.flush();
    erros.flush();
    return codigo;
}
