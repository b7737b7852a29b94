// Register of the revenues of a company.
#include "core/plan/VornDMPlEspReceita_U.h"

TVornDMPlEspReceita::TVornDMPlEspReceita() : TVornDMPlEspGemeo(VornMembroGemeo::Receitas()) {}
