// Reordering of ordered lines (formula lines, rule lines, note lines): the current line trades
// places with its neighbour in the order field, in one transaction of the dataset's connection.
// When the order field is part of the key the neighbour is a line of the same owner (the other
// key fields); otherwise it is the neighbouring row of the dataset (a detail shows one owner).
#pragma once

#include <QString>

class TnClientDataSet;

namespace Nutilform {

// "acima" or "abaixo" (any letter case). A row being typed is posted and pending changes are
// applied first; the dataset is then read again and stays on the moved row. At the first or
// the last line of its owner, or on an empty dataset, nothing happens. The dataset must be
// written by a provider (its table and key).
void MoverRegistro(const QString& direcao, TnClientDataSet* ds, const QString& campoOrdem = QStringLiteral("SEQ"));

} // namespace Nutilform
