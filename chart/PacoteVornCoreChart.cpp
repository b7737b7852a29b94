// Exported start-up and finalization of the VornCoreChart plug-in.
#include "chart/VornCoreChart_U.h"
#include "host/framework/Nutilpacote_U.h"

VORN_PACOTE(BibliotecaVornCoreChart)
