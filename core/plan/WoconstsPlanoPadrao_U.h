// Texts of the standard plan, its configuration and the client/supplier groups (resource
// strings VornS...), with their placeholders as Format takes them.
#pragma once

#include "host/classificacao/Nutilmascara_U.h"   // VornSValidarPrimDigClassificacao, VornSFormatoMascGrupoInvalido
#include "host/product/WoconstsPlanos_U.h"          // classifications and statement codes

#include <QString>

namespace Woconsts {
// "%s" the companies ("Empresas: " and their codes).
inline QString VornSEmpresaTemCadastroCliForComMovPadrao()
{
    return QStringLiteral("O grupo de clientes/fornecedores não pode ser alterado: há empresas deste plano padrão com "
                          "contas de clientes/fornecedores com lançamentos. %s");
}
inline QString VornSTestaIntervaloContaFornecedor()
{
    return QStringLiteral("A conta final do intervalo de fornecedores não pode ser menor que a conta inicial!");
}
inline QString VornSTestaIntervaloContaCliente()
{
    return QStringLiteral("A conta final do intervalo de clientes não pode ser menor que a conta inicial!");
}
inline QString VornSTestaIntContaInicialContaFinal()
{
    return QStringLiteral("A conta final do plano padrão não pode ser menor que a conta inicial!");
}
inline QString VornSTestaIntEntContForCli()
{
    return QStringLiteral("O intervalo de contas de fornecedores não pode coincidir com o intervalo de contas de "
                          "clientes nem com o do plano padrão!");
}
inline QString VornSTestaIntEntContCliFor()
{
    return QStringLiteral("O intervalo de contas de clientes não pode coincidir com o intervalo de contas de "
                          "fornecedores nem com o do plano padrão!");
}
inline QString VornSTestaIntEntContIniContCli()
{
    return QStringLiteral("O intervalo de contas do plano padrão não pode coincidir com os intervalos de contas de "
                          "clientes e de fornecedores!");
}
inline QString VornSCfgPlanoPadraoValIntContaPlanoEspec()
{
    return QStringLiteral("A conta inicial e a conta final do plano padrão não podem ser alteradas depois de incluída "
                          "a configuração!");
}
// "%s" the smallest and "%s" the largest client account reserved.
inline QString VornSCfgPlanoEspecValIntCliCodifEspec()
{
    return QStringLiteral("O intervalo de contas de clientes deve conter as contas já reservadas no grupo, da conta %s "
                          "à conta %s!");
}
// "%s" the smallest and "%s" the largest supplier account reserved.
inline QString VornSCfgPlanoEspecValIntForCodifEspec()
{
    return QStringLiteral("O intervalo de contas de fornecedores deve conter as contas já reservadas no grupo, da "
                          "conta %s à conta %s!");
}
inline QString VornDMGruPessoaContaCtbUtilizada()
{
    return QStringLiteral("A conta contábil deste cliente/fornecedor já existe no plano de contas de alguma empresa. "
                          "Deseja continuar?");
}
// "%s" client or supplier, "%s" and "%s" the range's bounds.
inline QString VornSGruPessoaIntervaloEsgotado()
{
    return QStringLiteral("O intervalo de contas de %s do grupo (%s a %s) não comporta todas as pessoas cadastradas! "
                          "Amplie o intervalo.");
}
inline QString VornSContaPadraoForaIntervalo()
{
    return QStringLiteral("A conta está fora do intervalo de contas configurado para o plano padrão!");
}
inline QString VornSContaSubordinadasPlanoEspec()
{
    return QStringLiteral("A conta não pode ser excluída: há contas subordinadas a ela no plano de contas de empresas "
                          "que utilizam este plano padrão!");
}
inline QString VornSContaUsadaCfgPlanoCliFor()
{
    return QStringLiteral("A conta não pode ser excluída: sua classificação é a de clientes ou de fornecedores na "
                          "configuração de um plano padrão!");
}
inline QString VornSConfirmaDelContaPlanoPadrao()
{
    return QStringLiteral("A conta também será excluída do plano de contas das empresas que utilizam este plano "
                          "padrão. Confirma a exclusão?");
}
// "%s" the account, "%s" the company, "%s" what uses the account there.
inline QString VornSContaPadraoEmUsoEmpresa()
{
    return QStringLiteral("A conta %s não pode ser excluída: a empresa %s, que utiliza este plano padrão, tem %s "
                          "nela!");
}
} // namespace Woconsts
