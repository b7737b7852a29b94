// Classification masks of the charts (accounts, cost centres, referential plans): the
// syntax of a group mask, re-masking while a classification is typed, the group and the
// number of levels of a classification, and the text the account lookups show.
#pragma once

#include <QString>

namespace Nutilmascara {
// A group mask: "9" digit positions and "." between levels, the first level one digit
// (the group), no empty level, at most 30 characters ("9.99.999" yes; "99.99", "9..9", "9.9a" no).
bool ValidarMascaraPlanoContas(const QString& mascara);

// The mask of group `grupo` held by field `campo` of a mask configuration (chart or cost
// centres): it must begin with "9." (the first level is the group's digit) and be a valid
// group mask; otherwise EnField on `campo` with the matching text.
void ValidarMascaraGrupo(const QString& campo, const QString& mascara, int grupo);

// Keys the classification editors react to on key release: digits of both rows (48-57, 96-105),
// the keypad decimal (110), comma (188), period (190) and the Brazilian keypad separator (194).
bool TeclaClassificacao(int tecla);

// The editor text after key `tecla`, laid on `mascara`: a digit key re-masks the digits typed
// (digits beyond the mask are dropped); a separator key closes the level being typed, filling
// it with zeros on the left ("1.1" + "." -> "1.01." on "9.99.999"). Other keys, an empty mask
// or a text that does not begin with a digit leave the text as it is.
QString ControlarDigitoClassificacao(int tecla, const QString& texto, const QString& mascara);
} // namespace Nutilmascara

namespace Woconsts {
// "%d" group number.
inline QString VornSValidarPrimDigClassificacao()
{
    return QStringLiteral("A máscara do grupo %d deve começar com \"9.\": o primeiro nível é o dígito do grupo!");
}
// "%d" group number.
inline QString VornSFormatoMascGrupoInvalido()
{
    return QStringLiteral("Formato da máscara do grupo %d inválido! Use apenas \"9\" e \".\", sem níveis vazios.");
}
} // namespace Woconsts

namespace Wosfuncoes_u {
using Nutilmascara::ControlarDigitoClassificacao;
// Levels of a classification ("1.01.001" -> 3, "1" -> 1, "" -> 0).
int QtdNiveis(const QString& classificacao);

// A classification holds none of "%", "_", "'" and '"'.
bool ClassificacaoSemCaracteresReservados(const QString& classificacao);
inline QString VornSClassificacaoCaracteresReservados()
{
    return QStringLiteral("A classificação não pode conter os caracteres %, _, ' ou \".");
}
// The classification follows the mask ("9" a digit, "." a level separator) up to the end of one of
// its levels: "1", "1.01" and "1.01.001" on "9.99.999"; not "1.1", "1.01." nor "1.01.0011".
bool ClassificacaoConfereMascara(const QString& classificacao, const QString& mascara);
inline QString VornSClassificacaoForaDaMascara(const QString& mascara)
{
    return QStringLiteral("A classificação não confere com a máscara %1.").arg(mascara);
}
} // namespace Wosfuncoes_u

namespace Nutil {
// Group of a classification: its first character 1 to 9; 1 for any other ("0", a letter, empty).
int GrupoClassificacao(const QString& classificacao);
// Group 1 to 9 of the first character, or -1 when it is not a digit 1 to 9.
int GrupoClassificacaoEstrito(const QString& classificacao);
// The row an account lookup shows: classification, two blanks, " " (synthetic, tipoConta 1)
// or "." (analytic), two blanks and the description, cut to 90 characters.
QString DescrContaLookup(const QString& classificacao, int tipoConta, const QString& descricao);
constexpr int TamanhoDescrContaLookup = 90;
} // namespace Nutil
