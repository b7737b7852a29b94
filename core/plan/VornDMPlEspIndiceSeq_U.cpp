// Register of the formula lines of the financial-ratio indices of a company.
#include "core/plan/VornDMPlEspIndiceSeq_U.h"

TVornDMPlEspIndiceSeq::TVornDMPlEspIndiceSeq() : TVornDMGemeoSeq(VornMembroGemeo::Indices(), false) {}
