// Main of the GUI test programs: a widgets application (offscreen in CI) around GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

#include "host/testkit/TestKit.h"

int main(int argc, char** argv)
{
    VornTestKit::AplicarAmbienteDosArgumentos(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // saved window geometry and settings of the user's own runs stay out of the tests
    if (qEnvironmentVariableIsEmpty("VORN_CONFIG_DIR"))
        qputenv("VORN_CONFIG_DIR", (VornTestKit::PastaTemporaria() + QStringLiteral("/config")).toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
