// Report layouts of the balance trees: the account balances ("VornRRSaldoCtb") and the
// cost-centre balances ("VornRRSaldoGer"), one line per tree node the engine gave, in tree order.
#pragma once

namespace VornRelatoriosSaldos {
void Registrar();
void Remover();
} // namespace VornRelatoriosSaldos
