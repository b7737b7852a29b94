// Register of the lines of the revenues of a company.
#include "core/plan/VornDMPlEspReceitaSeq_U.h"

TVornDMPlEspReceitaSeq::TVornDMPlEspReceitaSeq() : TVornDMGemeoSeq(VornMembroGemeo::Receitas(), false) {}
