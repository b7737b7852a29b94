// Display masks in pt-BR (decimal ",", thousands "."): FormatFloat, FormatDateTime and
// Format with the mask grammar the business code writes ("#,##0.00;(#,##0.00)", "dd/mm/yyyy", "%0:s").
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

// Number masks: "0" digit, "#" optional digit, "." decimal point, "," thousands grouping,
// up to three sections "positive;negative;zero", literals quoted ("..." or '...') or plain.
// Rounding is half away from zero on the decimal value; a value that rounds to zero uses the
// zero section (or the positive one) and never shows "-0". An empty mask gives FloatToStr.
QString FormatFloat(const QString& mascara, const Decimal& valor);
QString FormatFloat(const QString& mascara, double valor);
QString FormatFloat(const QString& mascara, qint64 valor);
QString FormatFloat(const QString& mascara, int valor);
inline QString FormatFloat(const QString& mascara, long valor) { return FormatFloat(mascara, qint64(valor)); }

// Date masks, tokens in any case: d dd ddd ("dom") dddd ("domingo"), m mm mmm ("jan") mmmm ("janeiro"),
// yy yyyy, h hh, n nn, s ss, z zzz, m/mm right after an hour are minutes, ddddd (dd/mm/yyyy),
// t (hh:nn), tt (hh:nn:ss), c (date and time), am/pm, a/p; "/" and ":" as they are; quoted literals.
// A null date or timestamp gives "".
QString FormatDateTime(const QString& mascara, const QDateTime& dataHora);
QString FormatDateTime(const QString& mascara, const QDate& data);

// printf-like placeholders: %s %d %u %f %n %m %e %g %x with [index:][-][width][.precision], "*" taking
// width or precision from the arguments, %% a percent sign. Numbers in pt-BR (%n and %m group thousands,
// %m adds "R$ "). A missing or unsuitable argument throws Exception.
QString Format(const QString& formato, const QVariantList& argumentos);
