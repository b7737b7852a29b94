// Looks of whole columns of a dataset (a consultation's difference in red and bold): kept with the
// dataset like its row styles, laid over them in every grid that shows it.
#pragma once

#include "host/framework/NEstilo_U.h"

#include <QString>

class TnClientDataSet;

namespace Nutilestilo {

void SetEstiloColuna(TnClientDataSet& ds, const QString& campo, const TnEstilo& estilo);
// The column's look (empty when none was set).
TnEstilo EstiloColuna(TnClientDataSet& ds, const QString& campo);
bool TemEstilosColuna(TnClientDataSet& ds);
// A cell: the row's style with the column's laid over it.
TnEstilo EstiloNaCelula(TnClientDataSet& ds, int linha, const QString& campo);
void CopiarEstilosColuna(TnClientDataSet& origem, TnClientDataSet& destino);

} // namespace Nutilestilo
