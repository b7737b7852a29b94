// Main of the headless test programs: a Qt core application around GoogleTest.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "host/testkit/TestKit.h"

int main(int argc, char** argv)
{
    VornTestKit::AplicarAmbienteDosArgumentos(argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
