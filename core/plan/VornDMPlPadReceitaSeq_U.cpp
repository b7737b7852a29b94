// Register of the lines of the revenues of a standard plan.
#include "core/plan/VornDMPlPadReceitaSeq_U.h"

TVornDMPlPadReceitaSeq::TVornDMPlPadReceitaSeq() : TVornDMGemeoSeq(VornMembroGemeo::Receitas(), true) {}
