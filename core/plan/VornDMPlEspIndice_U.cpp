// Register of the financial-ratio indices of a company.
#include "core/plan/VornDMPlEspIndice_U.h"

TVornDMPlEspIndice::TVornDMPlEspIndice() : TVornDMPlEspGemeo(VornMembroGemeo::Indices()) {}
