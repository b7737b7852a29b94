// Demo data of the opening balances (its hook added while the library is loaded).
#pragma once

namespace VornDemoImplSaldo {
void Registrar();
void Remover();
} // namespace VornDemoImplSaldo
