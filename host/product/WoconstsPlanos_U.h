// Texts shared by the configurations of the company charts and of the standard plans
// (resource strings VornS...): the client/supplier classifications, the statement codes and
// lines of the accounts, and the removal of an account from the company plans.
#pragma once

#include <QString>

namespace Woconsts {
inline QString VornSCfgPlanosValClassifCli()
{
    return QStringLiteral("A classificação da conta cliente deve ser de uma conta analítica do plano de contas!");
}
inline QString VornSCfgPlanosValClassifFor()
{
    return QStringLiteral("A classificação da conta fornecedor deve ser de uma conta analítica do plano de contas!");
}
inline QString VornSRelacDemonstContabDiferente()
{
    return QStringLiteral("Cada demonstração contábil deve ter um código diferente das demais!");
}
// "%s" statement name.
inline QString VornSRelacDemonstContabLimparDRE()
{
    return QStringLiteral("Ao alterar o código da %s, as contas do plano perdem o relacionamento com a demonstração "
                          "(o relacionamento atual fica guardado para ser restaurado). Deseja continuar?");
}
// "%s" statement name.
inline QString VornSRelacDemonstContabLimpar()
{
    return QStringLiteral("Ao alterar o código da %s, as contas do plano perdem o relacionamento com a "
                          "demonstração. Deseja continuar?");
}
inline QString VornSRelacDemonstContabRestaurar()
{
    return QStringLiteral("Existe relacionamento guardado das contas com esta DRE. Deseja restaurá-lo?");
}
// "%s" statement name.
inline QString VornSRelacCEDemonstContabLimparSucesso()
{
    return QStringLiteral("O relacionamento das contas com a %s foi limpo.");
}
// "%s" statement name.
inline QString VornSPlanosContaDemContDiferente()
{
    return QStringLiteral("O código da %s da conta difere do configurado para o plano de contas!");
}
// "%s" statement name.
inline QString VornSValidarContaDemonstContabNormal()
{
    return QStringLiteral("A conta da %s deve ser uma conta do tipo normal!");
}
inline QString VornSContaNaoPodeApagarPlanoEspec()
{
    return QStringLiteral("Não foi possível excluir a conta do plano de contas específico!");
}
} // namespace Woconsts
