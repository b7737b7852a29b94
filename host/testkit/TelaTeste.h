// Pictures of the GUI tests: a widget grabbed into a PNG.
#pragma once

#include <QString>

class QWidget;

namespace VornTestKit {

// Writes the widget's picture to `pastaDocs` when VORN_UPDATE_SCREENSHOTS=1 and the folder is
// given, else to the temporary folder; answers the file written (empty on failure).
QString SalvarTela(QWidget* w, const QString& nome, const QString& pastaDocs = QString());

} // namespace VornTestKit
