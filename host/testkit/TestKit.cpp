#include "host/testkit/TestKit.h"

#include <QDir>
#include <QTemporaryDir>

namespace VornTestKit {

QString PastaTemporaria()
{
    static QTemporaryDir dir(QDir::tempPath() + "/vorn-test-XXXXXX");
    return dir.path();
}

void AplicarAmbienteDosArgumentos(int argc, char** argv)
{
    static const char prefixo[] = "--vorn-env=";
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!arg.startsWith(prefixo))
            continue;
        const QByteArray par = arg.mid(int(sizeof(prefixo)) - 1);
        const int igual = par.indexOf('=');
        if (igual > 0)
            qputenv(par.left(igual).constData(), par.mid(igual + 1));
    }
}

QString MotorTeste()
{
    const QString motor = qEnvironmentVariable("VORN_TEST_ENGINE", "sqlite").toLower();
    return motor.isEmpty() ? QStringLiteral("sqlite") : motor;
}

} // namespace VornTestKit
