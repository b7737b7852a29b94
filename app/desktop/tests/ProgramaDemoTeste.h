// The accounting program as its GUI tests run it: its own plug-ins loaded and a demo database
// (vorn-cli init --demo) in a temporary folder of the test's own, with the administrator logged in.
#pragma once

#include <QString>

class TnDMConexao;

namespace VornTesteDemo {
// Loads the plug-ins (each failure fails the test), makes `<temporary>/<pasta>/vorn.db` the host
// connection (not interactive) with the demo data and logs in as "admin".
TnDMConexao* AbrirProgramaDemo(const QString& pasta);
// Frees the modules, unloads the plug-ins and closes the connection.
void FecharProgramaDemo(TnDMConexao*& con);
} // namespace VornTesteDemo
