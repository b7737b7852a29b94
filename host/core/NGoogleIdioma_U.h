// Languages of the web translator: the enumeration callers pass around (Portuguese = 46),
// their translator codes ("zh-CN", "iw") and the shown names of the language pickers.
#pragma once

#include <QString>
#include <QStringList>

namespace Nutil {

enum class TnGoogleIdioma : int {
    giAfrikaans, giAlbanes, giArabe, giAzerbaijano, giBasco, giBengali, giBielorrussa, giBulgaro,
    giCatalao, giChinesSimplificado, giChinesTradicional, giCroata, giTcheco, giDinamarques,
    giHolandes, giIngles, giEsperanto, giEstoniano, giFilipino, giFinlandes, giFrances, giGalego,
    giGeorgiano, giAlemao, giGrego, giGujarati, giCriouloHaitiano, giHebraico, giHindi, giHungaro,
    giIslandes, giIndonesio, giIrlandes, giItaliano, giJapones, giKannada, giCoreano, giLatim,
    giLetao, giLituano, giMacedonio, giMalaio, giMaltes, giNoruegues, giPersa, giPolones,
    giPortugues, giRomeno, giRusso, giServio, giEslovaco, giEsloveno, giEspanhol, giSwahili,
    giSueco, giTamil, giTelugu, giThai, giTurco, giUcraniano, giUrdu, giVietnamita, giGales, giIdich
};

inline constexpr int QuantidadeIdiomasGoogle = 64;

// Translator code of a language ("pt", "zh-CN").
QString TnGoogleIdiomaToStr(TnGoogleIdioma idioma);
// Language of a code (trimmed, compared without case); Exception for an unknown code.
TnGoogleIdioma StrToTnGoogleIdioma(const QString& codigo);
// Shown name ("Português").
QString NomeIdiomaGoogle(TnGoogleIdioma idioma);
// The pickers' items in order, each "Nome=código".
QStringList ItensIdiomaGoogle();
// A translation as kept: letters, digits and marks of every script, the blank and the signs
// ! " ' ( ) + , - . / : ; < = > ? @ [ \ ] _ { | }; a line break becomes a blank; the rest is dropped.
QString FiltrarTraducao(const QString& texto);

} // namespace Nutil
