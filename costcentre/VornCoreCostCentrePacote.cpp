// Entry points of the VornCoreCostCentre plug-in.
#include "costcentre/VornCoreCostCentre_U.h"
#include "host/framework/Nutilpacote_U.h"

VORN_PACOTE(BibliotecaVornCoreCostCentre)
