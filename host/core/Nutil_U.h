// Small text helpers of the host (accents, digits only, joins, entry history text),
// safe division and the one place where the system logs warnings.
#pragma once

#include "host/core/Decimal.h"

#include <QString>
#include <QStringList>

namespace Nutil {

// Accented letters replaced by their plain forms, one character for one ("Ação" -> "Acao").
QString LimparAcentuacao(const QString& texto);
QString ExcluiAcentos(const QString& texto);
// Digits only ("12.345.678/0001-90" -> "12345678000190").
QString LimparStrToInteger(const QString& texto);
// Digits, a leading minus and the decimal separators "," and ".".
QString LimparStrToNumber(const QString& texto);
// Plain letters and digits only, accents removed first ("Ação nº 1" -> "Acaono1").
QString LimparStrToAlphaNumeric(const QString& texto);
// With `somenteLetras`, the plain letters only ("CFC0000000012-000034" -> "CFC").
QString LimparStrToAlphaNumeric(const QString& texto, bool somenteLetras);
// 1-based position of the last occurrence of `sub` in `texto`; 0 when it does not occur.
int PosDireita(const QString& sub, const QString& texto);

// `texto` and `parte` joined by `separador` when both are non-empty, else the non-empty one.
QString Add(const QString& texto, const QString& parte, const QString& separador);
// The non-empty items joined by `separador`.
QString Add(const QString& separador, const QStringList& partes);
// `rotulo` + `texto` when `texto` is not blank, else "".
QString TemDados(const QString& rotulo, const QString& texto);
// An entry's history text: the standard description and the complement, each trimmed,
// joined by one blank; either may be empty.
QString MontarHist(const QString& descricao, const QString& complemento);
// Each word with its first letter in upper case and the others in lower case ("JOSÉ DA SILVA" ->
// "José Da Silva"), trimmed.
QString Capitalize(const QString& texto);

// a / b, 0 when b is zero.
Decimal Dividir(const Decimal& a, const Decimal& b, int casas = Decimal::Escala);
double Dividir(double a, double b);

// Diagnostics on stderr (category "vorn"); values of password/senha/token/secret keys are masked.
void LogDebug(const QString& texto);
void LogAviso(const QString& texto);

} // namespace Nutil
