#include "host/testkit/TestKit.h"

#include <QDir>
#include <QTemporaryDir>

namespace VornTestKit {

QString PastaTemporaria()
{
    static QTemporaryDir dir(QDir::tempPath() + "/vorn-test-XXXXXX");
    return dir.path();
}

QString MotorTeste()
{
    const QString motor = qEnvironmentVariable("VORN_TEST_ENGINE", "sqlite").toLower();
    return motor.isEmpty() ? QStringLiteral("sqlite") : motor;
}

} // namespace VornTestKit
