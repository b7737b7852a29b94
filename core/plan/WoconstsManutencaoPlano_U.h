// Texts of the company-plan maintenance (resource strings VornS...): the questions before a
// company's chart leaves its standard plan or is purged with everything that hangs on it.
#pragma once

#include <QString>

namespace Woconsts {
inline QString VornSDPTransformarPlanoEspConfima()
{
    return QStringLiteral("O plano de contas da empresa deixará de seguir o plano padrão e passará a ser um plano "
                          "específico. Deseja continuar?");
}
inline QString VornSDPLimparPlanoEspConfima()
{
    return QStringLiteral("Todo o plano de contas da empresa e os cadastros que dependem dele serão excluídos. "
                          "Deseja continuar?");
}
} // namespace Woconsts
