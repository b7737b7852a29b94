// Entry points of the VornCoreDraft plug-in.
#include "draft/VornCoreDraft_U.h"
#include "host/framework/Nutilpacote_U.h"

VORN_PACOTE(BibliotecaVornCoreDraft)
