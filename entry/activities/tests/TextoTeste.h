// Readable lists and texts in the failure messages of the activity tests.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n  " << l.join(QStringLiteral("\n  ")).toStdString(); }
