// Texts of the company chart and its configuration (resource strings VornS...), with their
// placeholders as Format takes them.
#pragma once

#include "host/classificacao/Nutilmascara_U.h"   // VornSValidarPrimDigClassificacao, VornSFormatoMascGrupoInvalido
#include "host/product/WoconstsPlanos_U.h"          // classifications and statement codes

#include <QString>

namespace Woconsts {
inline QString VornSEmpresaUsaPlanoPadrao()
{
    return QStringLiteral("A empresa utiliza plano de contas padrão: máscaras, naturezas e tipos dos grupos vêm do "
                          "plano padrão. Somente os códigos das demonstrações podem ser alterados.");
}
inline QString VornSEmpresaTemCadastroCliForComMovEspec()
{
    return QStringLiteral("O grupo de clientes/fornecedores não pode ser alterado: a empresa possui contas de "
                          "clientes/fornecedores com lançamentos.");
}
// "%s" statement name: a headless change without a caller's confirmation.
inline QString VornSRelacDemonstContabConfirmar()
{
    return QStringLiteral("A alteração do código da %s limpa o relacionamento das contas e precisa ser confirmada.");
}
// "%s" digits typed.
inline QString VornSCPFCNPJNovo()
{
    return QStringLiteral("Nenhuma pessoa cadastrada com o CNPJ/CPF %s. Deseja cadastrá-la?");
}
inline QString VornSConfirmaDelContaPlanoEspec()
{
    return QStringLiteral("Confirma a exclusão da conta do plano de contas específico?");
}
inline QString VornSContaEspecCliTipoAnalitico()
{
    return QStringLiteral("A conta está no intervalo de contas de clientes, mas não é analítica. Deseja gravar assim mesmo?");
}
inline QString VornSContaEspecCliClassifCli()
{
    return QStringLiteral("A conta está no intervalo de contas de clientes, mas a classificação difere da configurada "
                          "para clientes. Deseja gravar assim mesmo?");
}
inline QString VornSContaEspecCliContaIntervaloCli()
{
    return QStringLiteral("A conta está no intervalo reservado às contas de clientes. Deseja gravar assim mesmo?");
}
inline QString VornSContaEspecForTipoAnalitico()
{
    return QStringLiteral("A conta está no intervalo de contas de fornecedores, mas não é analítica. Deseja gravar assim "
                          "mesmo?");
}
inline QString VornSContaEspecForClassifFor()
{
    return QStringLiteral("A conta está no intervalo de contas de fornecedores, mas a classificação difere da "
                          "configurada para fornecedores. Deseja gravar assim mesmo?");
}
inline QString VornSContaEspecForContaIntervaloFor()
{
    return QStringLiteral("A conta está no intervalo reservado às contas de fornecedores. Deseja gravar assim mesmo?");
}
inline QString VornSContaPadraoForaIntervaloEspec()
{
    return QStringLiteral("Conta do intervalo do plano de contas padrão: ela só pode ser incluída ou alterada pelo "
                          "plano padrão!");
}
// "%s" account code.
inline QString VornSContaForaIntervaloEspec()
{
    return QStringLiteral("A conta %s está no intervalo do plano de contas padrão e não existe nele. Cadastre-a no plano "
                          "padrão ou use um código fora do intervalo no plano específico.");
}
inline QString VornSContaCadastradaPlanoPadrao()
{
    return QStringLiteral("A conta foi cadastrada no plano de contas padrão e chegará à empresa pela atualização do "
                          "plano padrão.");
}
} // namespace Woconsts
