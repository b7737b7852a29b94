// Loading of the report library on demand.
#include "app/cli/VornCliRelatorio_U.h"

#include "host/framework/NBibliotecaRelatorio_U.h"

namespace Vorncli {

const TnEntradaRelatorio& EntradaRelatorio()
{
    return Nutilrelatorio::EntradaRelatorio();
}

} // namespace Vorncli
