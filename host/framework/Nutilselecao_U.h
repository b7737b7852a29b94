// The rows a register that fetches on demand shows for the current selection (company, period
// bounds): the condition built from the selection and the fetch, shared by the register screen
// and the headless runner.
#pragma once

#include <QString>

class TnDMClientDataSet;

namespace Nutilselecao {

// Condition of the rows an on-demand register shows on opening: its selection names and the
// period bounds ("NAME_MAIORIGUAL", "NAME_MENORIGUAL") of its columns, with dates and whole
// numbers as literals (other values are left out); empty when nothing applies.
QString FiltroDaSelecao(TnDMClientDataSet& cad);

// Fetches those rows into a register that fetches on demand and holds none yet (open, browsing);
// false when it did nothing.
bool BuscarSelecao(TnDMClientDataSet& cad);

} // namespace Nutilselecao
