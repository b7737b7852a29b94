// Export of a result view to text formats: the visible columns under their captions and every
// row as the grid shows it (display texts), as CSV, HTML, XML or aligned plain text.
#pragma once

#include <QString>

class TnGerentecxGrid;

namespace Nutilgrid {

enum class TnFormatoTexto { Csv, Html, Xml, Txt };

// Throws Exception when the file cannot be written; the file is replaced whole or left as it was.
void ExportarTexto(TnGerentecxGrid& view, TnFormatoTexto formato, const QString& arquivo, QChar separador = u',');
// The text of the export, as written.
QString TextoExportacao(TnGerentecxGrid& view, TnFormatoTexto formato, QChar separador = u',');

} // namespace Nutilgrid
