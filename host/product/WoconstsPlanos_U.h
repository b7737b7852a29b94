// Texts shared by the configurations of the company charts and of the standard plans
// (resource strings VornS...): the client/supplier classifications and the statement codes.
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
} // namespace Woconsts
