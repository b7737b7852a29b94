// Texts of the deactivated accounts (resource strings VornS...): the standard accounts a company
// leaves out of its plan, their checks on deactivating and on enabling again.
#pragma once

#include <QString>

namespace Woconsts {
inline QString VornSEmpresaNaoUsaPlanoPadrao()
{
    return QStringLiteral("A empresa não utiliza plano padrão: não há contas do plano padrão para desativar!");
}
inline QString VornSContraForaIntervaloPPadrao()
{
    return QStringLiteral("A conta está fora do intervalo de contas do plano padrão da empresa!");
}
inline QString VornSContaExcluidaCodPadraoInvalido()
{
    return QStringLiteral("O plano padrão informado não é o plano padrão que a empresa utiliza!");
}
inline QString VornSContaExcluidaSinteticaDependentes()
{
    return QStringLiteral("A conta sintética não pode ser desativada: o plano de contas da empresa ainda tem contas "
                          "subordinadas a ela. Desative antes as contas subordinadas.");
}
inline QString VornSContaExcluidaExistemContaTotalizadora()
{
    return QStringLiteral("A conta não pode ser habilitada: há uma conta totalizadora dela desativada na empresa. "
                          "Habilite antes a conta totalizadora.");
}
inline QString VornSContaExcluidaExistemContaSintEspec()
{
    return QStringLiteral("A conta não pode ser habilitada: o plano de contas da empresa já tem outra conta sintética "
                          "com a mesma classificação!");
}
// "%s" the account, "%s" what uses it in the company ("lançamentos contábeis").
inline QString VornSContaExcluidaEmUso()
{
    return QStringLiteral("A conta %s não pode ser desativada: a empresa tem %s nela!");
}
inline QString VornSContaExcluidaChaveFixa()
{
    return QStringLiteral("A empresa, o plano padrão e a conta de uma conta desativada não podem ser alterados: "
                          "exclua a linha para habilitar a conta e inclua outra.");
}
} // namespace Woconsts
