// Helpers shared by the test programs of every folder.
#pragma once

#include <QString>

namespace VornTestKit {

// Folder for files a test writes; removed with the test program's temporary root.
QString PastaTemporaria();

// Sets the environment given as --vorn-env=NAME=VALUE arguments (the test runner passes
// each test's environment this way); call first thing in main.
void AplicarAmbienteDosArgumentos(int argc, char** argv);

// Engine a database test runs on: "sqlite" (default) or "pg" (VORN_TEST_ENGINE).
QString MotorTeste();

} // namespace VornTestKit
