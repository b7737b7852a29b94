// Demo data of the budgets (its hook added while the library is loaded).
#pragma once

namespace VornDemoOrcamento {
void Registrar();
void Remover();
} // namespace VornDemoOrcamento
