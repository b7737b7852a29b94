// Formula functions the spreadsheet reports of the books may call while the work-area library
// is loaded: the report's company and page, and three text-formatting functions (dates, numbers
// with the spreadsheet's masks, a text repeated).
#pragma once

class TnBiblioteca;

namespace nOPlanilha {
// The unit that registers the functions at start-up and removes them at finalization.
void AdicionarUnidade(TnBiblioteca& biblioteca);
} // namespace nOPlanilha
