// Helpers shared by the test programs of every folder.
#pragma once

#include <QString>

namespace VornTestKit {

// Folder for files a test writes; removed with the test program's temporary root.
QString PastaTemporaria();

// Engine a database test runs on: "sqlite" (default) or "pg" (VORN_TEST_ENGINE).
QString MotorTeste();

} // namespace VornTestKit
