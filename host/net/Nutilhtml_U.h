// Reading of fetched pages for the translator provider: the text of the first element of a
// class list, tag-free text with entities decoded, and the contents of "data:" addresses.
#pragma once

#include <QString>
#include <optional>

namespace Nutilhtml {
// Text of the first element whose class attribute holds every class of `classes`
// ("tlid-translation translation"), tags stripped and entities decoded; nullopt when none.
std::optional<QString> TextoDaClasse(const QString& html, const QString& classes);
// The text of a fragment: <br> as a line break, other tags dropped, entities decoded, trimmed.
QString TextoSemTags(const QString& html);
QString DecodificarEntidades(const QString& texto);
// The document of a "data:" address (percent-encoded or base64).
QString ConteudoData(const QString& url);
} // namespace Nutilhtml
