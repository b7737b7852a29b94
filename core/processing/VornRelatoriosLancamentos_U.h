// Report layouts of the entry checks: the listing of typed entries ("VornRRConferenciaLanc", one
// line per entry side) and the debit/credit differences ("VornRRDiferencaLctoCtb"), each over
// the rows of the screen that prints it.
#pragma once

namespace VornRelatoriosLancamentos {
void Registrar();
void Remover();
} // namespace VornRelatoriosLancamentos
