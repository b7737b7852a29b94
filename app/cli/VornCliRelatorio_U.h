// The report library of vorn-cli, loaded only when a run sends its reports to a file, so the
// program starts without Qt Gui and what it loads.
#pragma once

#include "host/report/NServicoRelatorioArquivo_U.h"

namespace Vorncli {

// The library's entry point, loaded once from the program's library folder; throws Exception
// when the library or its entry point cannot be loaded.
const TnEntradaRelatorio& EntradaRelatorio();

} // namespace Vorncli
