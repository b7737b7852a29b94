// Exported start-up and finalization of the VornCoreWorkArea plug-in.
#include "workarea/VornCoreWorkArea_U.h"
#include "host/framework/Nutilpacote_U.h"

VORN_PACOTE(BibliotecaVornCoreWorkArea)
