// Lenient text, number and date conversions with the names the business code uses
// (StrToIntDef, StrToDateDef, DateToStr, Copy, Pos...): pt-BR texts, "." or "," decimals,
// dd/mm/yyyy dates, a null QDate for "no date".
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Nutil {
// Canonical "[-]digits[.digits]" of a number written "1234.56", "1.234,56", "1234,56",
// "1.234.567" (dots grouping thousands), with an optional sign; empty when it is not one.
// A single dot without a comma is the decimal point.
QString NormalizarNumero(QStringView texto);
// The same for a number a user typed in pt-BR: "," is the only decimal mark and "." only groups
// thousands ("1.000" is one thousand); "1,000.00", "100.5" or "1.00,5" give empty.
QString NormalizarNumeroDigitado(QStringView texto);
} // namespace Nutil

// Whole numbers: optional sign and digits, blanks around; anything else or out of range gives `padrao`.
int StrToIntDef(const QString& texto, int padrao);
qint64 StrToInt64Def(const QString& texto, qint64 padrao);
// "1234.56", "1.234,56", "1234,56", "1e5"; anything else gives `padrao`.
double StrToFloatDef(const QString& texto, double padrao);
Decimal StrToDecimalDef(const QString& texto, const Decimal& padrao = Decimal());
// Rounded to 10^digito (digito -2: two decimals), half away from zero like every amount here.
double RoundTo(double valor, int digito);
Decimal RoundTo(const Decimal& valor, int digito);

// "dd/mm/yyyy" (also d/m/yy, two-digit years 00-49 as 20xx, and ISO yyyy-mm-dd).
// Empty or not a date gives `padrao`; "0", "00/00/0000" and day zero 30/12/1899 give a null QDate.
QDate StrToDateDef(const QString& texto, const QDate& padrao = QDate());
// A date as above, optionally followed by "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz" (ISO "T" too).
QDateTime StrToDateTimeDef(const QString& texto, const QDateTime& padrao = QDateTime());
// "dd/mm/yyyy"; a null date gives "".
QString DateToStr(const QDate& data);
// "dd/mm/yyyy hh:nn:ss"; a null timestamp gives "".
QString DateTimeToStr(const QDateTime& dataHora);
QString TimeToStr(const QTime& hora);                 // "hh:nn:ss"

QString IntToStr(qint64 valor);
// Shortest text with the pt-BR comma ("2,5", "-0,1"), no thousands separators.
QString FloatToStr(double valor);
QString FloatToStr(const Decimal& valor);
// Flags kept as "1" / "0".
QString BoolToStr(bool valor);
// "1", "S", "SIM", "T", "TRUE", "Y" are true; "0", "N", "NAO", "NÃO", "F", "FALSE" false; else `padrao`.
bool StrToBoolDef(const QString& texto, bool padrao);

// Text of a variant: null/invalid give ""; numbers in "." form (Decimal exact), dates dd/mm/yyyy,
// timestamps dd/mm/yyyy hh:nn:ss, booleans "1"/"0".
QString nVarToStr(const QVariant& valor);
Decimal VarToDecimal(const QVariant& valor, const Decimal& padrao = Decimal());

QString Trim(const QString& texto);
QString UpperCase(const QString& texto);
QString LowerCase(const QString& texto);
// `quantos` characters from the 1-based position `inicio`, clamped to the text.
QString Copy(const QString& texto, qsizetype inicio, qsizetype quantos);
// 1-based position of `parte` in `texto`, 0 when absent.
qsizetype Pos(const QString& parte, const QString& texto);
QString StringOfChar(QChar c, qsizetype quantos);
// The text before the first `separador`, removed from `texto` with the separator; with no
// separator the whole text is taken and `texto` is left empty.
QString PegarProximoToken(QString& texto, const QString& separador);
// Filled on the left / right with `c` up to `largura`; a longer text is cut to `largura`.
QString PreencherEsquerda(const QString& texto, qsizetype largura, QChar c = QLatin1Char(' '));
QString PreencherDireita(const QString& texto, qsizetype largura, QChar c = QLatin1Char(' '));

// "Janeiro".."Dezembro"; "" for a month outside 1..12.
QString MesExtenso(int mes);
QString MesExtenso(const QDate& data);
// "1º Trimestre".."4º Trimestre" and "1º Semestre"/"2º Semestre" of a date or of a number; "" outside.
QString PegarDescricaoTrimestre(int trimestre);
QString PegarDescricaoTrimestre(const QDate& data);
QString PegarDescricaoSemestre(int semestre);
QString PegarDescricaoSemestre(const QDate& data);
// Whole months from the earlier to the later date (01/01 to 31/12 is 11), never negative.
int MonthsBetween(const QDate& a, const QDate& b);
QDate IncMonth(const QDate& data, int meses = 1);     // day clamped to the month's end
QDate StartOfTheMonth(const QDate& data);
QDate EndOfTheMonth(const QDate& data);
QDateTime StartOfTheMonth(const QDateTime& dataHora); // 00:00:00.000
QDateTime EndOfTheMonth(const QDateTime& dataHora);   // 23:59:59.999
// Whole days between the two, never negative.
qint64 DaysBetween(const QDate& a, const QDate& b);
qint64 DaysBetween(const QDateTime& a, const QDateTime& b);
