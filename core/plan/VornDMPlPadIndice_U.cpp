// Register of the financial-ratio indices of a standard plan.
#include "core/plan/VornDMPlPadIndice_U.h"

TVornDMPlPadIndice::TVornDMPlPadIndice() : TVornDMPlPadGemeo(VornMembroGemeo::Indices()) {}
