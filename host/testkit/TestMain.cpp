// Main of the headless test programs: a Qt core application around GoogleTest.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "host/testkit/TestKit.h"

int main(int argc, char** argv)
{
    VornTestKit::AplicarAmbienteDosArgumentos(argc, argv);
    QCoreApplication app(argc, argv);
    // saved parameters of the user's own runs, and of test programs running beside this one, stay out
    if (qEnvironmentVariableIsEmpty("VORN_CONFIG_DIR"))
        qputenv("VORN_CONFIG_DIR", (VornTestKit::PastaTemporaria() + QStringLiteral("/config")).toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
