// Entry points of the VornCoreConfig plug-in.
#include "config/VornCoreConfig_U.h"
#include "host/framework/Nutilpacote_U.h"

VORN_PACOTE(BibliotecaVornCoreConfig)
