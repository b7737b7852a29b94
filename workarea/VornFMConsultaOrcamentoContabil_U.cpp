// Accounting budget query frame: the query's banded grid as the query set it up.
#include "workarea/VornFMConsultaOrcamentoContabil_U.h"
