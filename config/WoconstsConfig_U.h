// Texts of the company accounting configuration and its option registers (resource strings
// VornS... of the configuration library).
#pragma once

#include <QString>

namespace Woconsts {
inline QString VornSValidarData()
{
    return QStringLiteral("A data final deve ser posterior à data inicial.");
}
inline QString VornSPlanoContasNaoPodeAlterar()
{
    return QStringLiteral("O plano de contas padrão não pode ser alterado: a empresa já possui plano de contas específico.");
}
inline QString VornSDataFinalExercicioNaoPodeAlterar()
{
    return QStringLiteral("A data final do exercício social não pode ser antecipada: a empresa já possui lançamentos contábeis.");
}
inline QString VornSDataInicialExercicioNaoPodeAlterar()
{
    return QStringLiteral("A data inicial do exercício social não pode ser alterada: a empresa já possui lançamentos contábeis.");
}
} // namespace Woconsts
