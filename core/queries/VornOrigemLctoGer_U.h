// How the managerial queries name the origin of a managerial line or closing (ORIGEMDADO).
#pragma once

#include <QString>

namespace VornOrigemLctoGer {

// 1 "Automático", 2 "Digitado", 3 "Importado"; empty for any other code.
inline QString Texto(int origem)
{
    switch (origem) {
    case 1: return QStringLiteral("Automático");
    case 2: return QStringLiteral("Digitado");
    case 3: return QStringLiteral("Importado");
    default: return QString();
    }
}

} // namespace VornOrigemLctoGer
