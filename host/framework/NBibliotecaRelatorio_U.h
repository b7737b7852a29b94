// The report library (host/report) reached from code that does not link it: loaded by name on
// first use, so programs without Qt Gui load it only when a report goes to a file.
#pragma once

#include "host/report/NServicoRelatorioArquivo_U.h"

namespace Nutilrelatorio {

// The library's entry point, loaded once from the program's library folder; throws Exception
// when the library or its entry point cannot be loaded.
const TnEntradaRelatorio& EntradaRelatorio();
// Writes a request to a .pdf or .txt file (by the name's extension).
void GravarArquivo(TnPedidoRelatorio& pedido, const QString& arquivo);

} // namespace Nutilrelatorio
