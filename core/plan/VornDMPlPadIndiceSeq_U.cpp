// Register of the formula lines of the financial-ratio indices of a standard plan.
#include "core/plan/VornDMPlPadIndiceSeq_U.h"

TVornDMPlPadIndiceSeq::TVornDMPlPadIndiceSeq() : TVornDMGemeoSeq(VornMembroGemeo::Indices(), true) {}
