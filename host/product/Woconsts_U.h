// Texts of the accounting services that callers also show (resource strings VornS...).
#pragma once

#include <QString>

namespace Woconsts {
// "%1" start, "%2" end of the window (dd/MM/yyyy).
inline QString VornSDataLctoForaDoLimiteUsu()
{
    return QStringLiteral("Data do lançamento fora do período permitido para o usuário: %1 a %2.");
}
// "%1" previous date, "%2" start, "%3" end.
inline QString VornSDataLctoForaDoLimiteUsuData()
{
    return QStringLiteral("A data anterior do lançamento (%1) está fora do período permitido para o usuário: %2 a %3.");
}
inline QString VornSPeriodoLancUsuNaoEspecificado()
{
    return QStringLiteral("Período para lançamentos do usuário não especificado.");
}
// "%1" start, "%2" end of the selected movement period.
inline QString VornSDataLctoForaSelecao()
{
    return QStringLiteral("Data do lançamento fora do período selecionado: %1 a %2.");
}
inline QString VornSApelidoInexistente()
{
    return QStringLiteral("Apelido de conta inexistente.");
}
} // namespace Woconsts
