// Entry points of the VornCoreHistory plug-in.
#include "history/VornCoreHistory_U.h"
#include "host/framework/Nutilpacote_U.h"

VORN_PACOTE(BibliotecaVornCoreHistory)
