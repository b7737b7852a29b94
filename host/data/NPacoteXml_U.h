// Datasets saved to and read from an XML data packet: the field list (name, type, size) in
// order, then one element per row with each non-null value as an attribute. Files written here
// load back with the same fields, types, sizes and values, nulls included.
#pragma once

#include <QString>

class TnClientDataSet;

namespace Nutildb {

// Writes the fields and visible rows of `ds` (current index order) to `arquivo`, replacing it.
// Raises Exception "Falha ao gravar o arquivo ..." when it cannot be written.
void SalvarPacoteXml(TnClientDataSet& ds, const QString& arquivo);
// Makes `ds` (closed or open: its fields are replaced) the packet's fields and rows. Raises
// Exception on a missing file or a packet that is not one of these.
void CarregarPacoteXml(TnClientDataSet& ds, const QString& arquivo);

} // namespace Nutildb
