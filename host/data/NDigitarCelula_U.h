// A cell typed by the user into a dataset's current row: the row is edited, the field takes
// the text and the row is posted at once; what the dataset refuses leaves the row as it was.
#pragma once

#include <QString>

class TnClientDataSet;

namespace Nutildata {
// Edits the current row, sets `campo` from `texto` and posts it. A refusal of the dataset (a
// silent abort too) cancels the row and is raised.
void DigitarCelula(TnClientDataSet& ds, const QString& campo, const QString& texto);
} // namespace Nutildata
