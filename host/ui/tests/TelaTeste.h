// Screenshots of the GUI tests: a widget grabbed into a PNG, kept in the source tree's docs/
// when VORN_UPDATE_SCREENSHOTS=1, else in the temporary folder.
#pragma once

#include <QString>

class QWidget;

namespace VornTesteUi {
// Answers the file written ("" when nothing could be grabbed or saved). `emDocs` false keeps
// the picture in the temporary folder (screens the program's own GUI test pictures in docs/).
QString SalvarTela(QWidget* w, const QString& nome, bool emDocs = true);
} // namespace VornTesteUi
