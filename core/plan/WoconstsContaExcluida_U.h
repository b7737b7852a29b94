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
// ---- disabling and enabling an account with its dependents, transport between companies
inline QString VornSContaExcluidaInvalida()
{
    return QStringLiteral("Conta contábil inválida: informe uma conta do plano padrão da empresa!");
}
inline QString VornSContaComMovimento()
{
    return QStringLiteral("A conta tem movimento na empresa e não pode ser excluída do plano de contas.");
}
inline QString VornSContaExcluidaNaoExcluir()
{
    return QStringLiteral("Não foi possível excluir a conta da lista de contas desativadas.");
}
inline QString VornSContaExcluidaNaoIncluir()
{
    return QStringLiteral("Não foi possível incluir a conta na lista de contas desativadas.");
}
inline QString VornSAtualizarEmpresaParaAlteracao()
{
    return QStringLiteral("Atualize a empresa pelo plano padrão para que as contas habilitadas voltem ao seu plano de "
                          "contas.");
}
// The texts below follow the process name ("Transporte", "Sincronismo"); "%s - %s" is the
// destination company (code in four digits) and its name.
inline QString VornSTCExcluidaEmpOrigemInvalida()
{
    return QStringLiteral(": a empresa origem não tem contas desativadas!");
}
inline QString VornSTCExcluidaEmpDestProcessada() { return QStringLiteral("Processando a empresa %s - %s..."); }
inline QString VornSTCExcluidaEmpDestIgualEmpOrigem()
{
    return QStringLiteral(": a empresa destino %s - %s é a própria empresa origem e não foi processada.");
}
inline QString VornSTCExcluidaEmpDestNaoUtilizaPPadrao()
{
    return QStringLiteral(": a empresa destino %s - %s não utiliza plano padrão e não foi processada.");
}
inline QString VornSTCExcluidaEmpDestPPadraoDiferente()
{
    return QStringLiteral(": a empresa destino %s - %s utiliza outro plano padrão e não foi processada.");
}
inline QString VornSTCExcluidaLimparContasExcl() { return QStringLiteral("Habilitando as contas desativadas de %s - %s..."); }
inline QString VornSTCExcluidaInicioTransporte() { return QStringLiteral(" iniciado na empresa %s - %s."); }
} // namespace Woconsts
