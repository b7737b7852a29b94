// Screenshots of the GUI tests: a widget grabbed into a PNG, kept in the source tree's docs/
// when VORN_UPDATE_SCREENSHOTS=1, else in the temporary folder.
#pragma once

#include <QString>

class QWidget;

namespace VornTesteUi {
// Answers the file written ("" when nothing could be grabbed or saved).
QString SalvarTela(QWidget* w, const QString& nome);
} // namespace VornTesteUi
