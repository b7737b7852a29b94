// Style hints of the form model on widgets: the host's colour numbers as Qt colours, a style on
// a widget's font and palette, and on a piece of rich text.
#pragma once

#include "host/framework/NEstilo_U.h"

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace Nutilui {
// System colours from the application's palette.
QColor CorQt(int cor);
// The style's bold, size and family over `base`.
QFont FonteQt(QFont base, const TnEstilo& estilo);
// Bold and size on the font, colours on the palette (background filled); an empty style
// gives a widget styled before its parent's look again, and leaves others alone.
void AplicarEstilo(QWidget* w, const TnEstilo& estilo);
// The text escaped and, with a style, wrapped in a span that draws it.
QString HtmlEstilo(const QString& texto, const TnEstilo& estilo);
} // namespace Nutilui
