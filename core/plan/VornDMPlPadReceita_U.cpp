// Register of the revenues of a standard plan.
#include "core/plan/VornDMPlPadReceita_U.h"

TVornDMPlPadReceita::TVornDMPlPadReceita() : TVornDMPlPadGemeo(VornMembroGemeo::Receitas()) {}
