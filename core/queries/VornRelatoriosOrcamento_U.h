// Report layouts of the budget registers: budget types ("VornRRTipoOrcamento") and the
// accounting and managerial budgets ("VornRROrcamentoCtb", "VornRROrcamentoGer"), grouped by
// branch with the planned values totalled, each over the rows of the register that prints it.
#pragma once

namespace VornRelatoriosOrcamento {
void Registrar();
void Remover();
} // namespace VornRelatoriosOrcamento
