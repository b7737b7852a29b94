// Test connections: an exact SUM/TOTAL whose 128-bit state is copied in and out of SQLite's
// aggregate memory, which is only 8-byte aligned (the host's version reads it in place).
#pragma once

class TnDMConexao;

namespace SaldoTeste {
void RegistrarSomaAlinhada(TnDMConexao& con);
} // namespace SaldoTeste
