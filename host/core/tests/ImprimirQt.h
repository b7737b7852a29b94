// Readable GoogleTest output for Qt values.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <ostream>

// Gives GoogleTest readable failure text for Qt values; strings are quoted so blanks show, and
// variants carry their type name.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.metaType().name() << '(' << v.toString().toStdString() << ')';
}
