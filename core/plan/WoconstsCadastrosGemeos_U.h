// Texts of the registers kept per standard plan and per company (indices, audit rules,
// revenues) and of the account definitions (resource strings VornS...); "%s" as Format takes it.
#pragma once

#include <QString>

namespace Woconsts {
// ---- financial-ratio indices
inline QString VornSIndicesDentroIntervalo()
{
    // Standard-plan side of the range rule: codes registered there must lie inside the plan's
    // account range. The company-side texts below rely on the same range to tell standard codes
    // from specific ones.
    return QStringLiteral("O código do índice deve estar dentro do intervalo de contas (conta inicial a conta final) "
                          "da configuração do plano padrão!");
}
inline QString VornSNaoUsaPlanoPadraoIndice()
{
    return QStringLiteral("A empresa não utiliza plano padrão: a situação \"Índice Padrão\" não pode ser usada!");
}
// Mirror of the rule above for a company's own index. With a range of 1000 to 1999, for example,
// 1500 is refused as a specific code and 2500 is accepted, which keeps the two sets from
// colliding.
inline QString VornSCodigoIndiceForaIntervalo()
{
    return QStringLiteral("O código do índice específico deve estar fora do intervalo de contas do plano padrão "
                          "utilizado pela empresa!");
}
inline QString VornSIndicePadraoForaIntervalo()
{
    return QStringLiteral("Um índice padrão deve ter o código dentro do intervalo de contas do plano padrão "
                          "utilizado pela empresa!");
}
// Separate from the range refusal: a code can lie inside the range and still have no index
// registered in the standard plan.
inline QString VornSIndicePadraoInexistente()
{
    return QStringLiteral("Não existe índice com este código no plano padrão utilizado pela empresa!");
}
// Reports a deletion turned into a deactivation, so it suits the moment after the row has been
// switched off; it is not a question like the confirmation below.
inline QString VornSIndicesDesativados()
{
    return QStringLiteral("O índice veio do plano padrão e não pode ser excluído: ele foi desativado e não será mais "
                          "atualizado pelo plano padrão.");
}
// "%s" identifies the index and is left for the caller to fill.
inline QString VornSConfirmaDelIndice() { return QStringLiteral("Confirma a exclusão do índice %s?"); }

// ---- audit rules
inline QString VornSRegrasDentroIntervalo()
{
    return QStringLiteral("O código da regra de auditoria deve estar dentro do intervalo de contas (conta inicial a "
                          "conta final) da configuração do plano padrão!");
}
// The name lacks the register suffix its index and revenue twins have, yet the text quotes "Regra
// Padrão", so it fits audit rules alone.
inline QString VornSNaoUsaPlanoPadrao()
{
    return QStringLiteral("A empresa não utiliza plano padrão: a situação \"Regra Padrão\" não pode ser usada!");
}
inline QString VornSCodigoRegraForaIntervalo()
{
    return QStringLiteral("O código da regra específica deve estar fora do intervalo de contas do plano padrão "
                          "utilizado pela empresa!");
}
inline QString VornSRegraPadraoForaIntervalo()
{
    return QStringLiteral("Uma regra padrão deve ter o código dentro do intervalo de contas do plano padrão "
                          "utilizado pela empresa!");
}
inline QString VornSRegraPadraoInexistente()
{
    return QStringLiteral("Não existe regra de auditoria com este código no plano padrão utilizado pela empresa!");
}
// Same outcome as for indices: the row stays, deactivated, and later updates from the standard
// plan skip it.
inline QString VornSRegrasDesativadas()
{
    return QStringLiteral("A regra veio do plano padrão e não pode ser excluída: ela foi desativada e não será mais "
                          "atualizada pelo plano padrão.");
}
inline QString VornSConfirmaDelRegraAud() { return QStringLiteral("Confirma a exclusão da regra de auditoria %s?"); }

// ---- revenues
inline QString VornSReceitasDentroIntervalo()
{
    return QStringLiteral("O código da receita deve estar dentro do intervalo de contas (conta inicial a conta final) "
                          "da configuração do plano padrão!");
}
inline QString VornSNaoUsaPlanoPadraoReceita()
{
    return QStringLiteral("A empresa não utiliza plano padrão: a situação \"Receita Padrão\" não pode ser usada!");
}
inline QString VornSCodigoReceitaForaIntervalo()
{
    return QStringLiteral("O código da receita específica deve estar fora do intervalo de contas do plano padrão "
                          "utilizado pela empresa!");
}
// Applies to a revenue marked as standard whose code falls outside the range; the text before it
// covers the opposite case, a specific code inside it.
inline QString VornSReceitaPadraoForaIntervalo()
{
    return QStringLiteral("Uma receita padrão deve ter o código dentro do intervalo de contas do plano padrão "
                          "utilizado pela empresa!");
}
inline QString VornSReceitaPadraoInexistente()
{
    return QStringLiteral("Não existe receita com este código no plano padrão utilizado pela empresa!");
}
inline QString VornSReceitasDesativadas()
{
    return QStringLiteral("A receita veio do plano padrão e não pode ser excluída: ela foi desativada e não será mais "
                          "atualizada pelo plano padrão.");
}
inline QString VornSConfirmaDelReceita() { return QStringLiteral("Confirma a exclusão da receita %s?"); }

// ---- account definitions
inline QString VornSDefPlanoPadraoNaoContaTituto()
{
    // One message for two causes, a missing account and a synthetic one, so the user is not told
    // which applied.
    return QStringLiteral("A conta padrão informada não existe ou é sintética: este tipo de conta exige uma conta "
                          "analítica!");
}
inline QString VornSDefPlanoEspecNaoContaTitulo()
{
    return QStringLiteral("A conta informada não existe ou é sintética: este tipo de conta exige uma conta analítica!");
}
// Despite the name, this refuses an analytic account: "Despesas Operacionais" is the type that
// demands a synthetic one, the reverse of the two texts above.
inline QString VornSDefPlanoPadraoNaoContaAnalitica()
{
    return QStringLiteral("A conta informada não existe ou é analítica: o tipo \"Despesas Operacionais\" exige uma "
                          "conta sintética!");
}
// Sends the user to the standard definitions, since an account inside the standard range is not
// defined at company level.
inline QString VornSDefPlanoEspecNaoPlanoPadrao()
{
    return QStringLiteral("A conta está dentro do intervalo de contas do plano padrão utilizado pela empresa: defina-a "
                          "na Definição de Contas Padrões!");
}
// "%s" is the account type, not the account; a type may belong to one account per standard plan.
inline QString VornSDefPlanoPadraoTipoContaCad()
{
    return QStringLiteral("Já existe outra conta definida com o tipo \"%s\" neste plano padrão!");
}
// Same uniqueness rule, but counted within one company.
inline QString VornSDefPlanoespecTipoContaCad()
{
    return QStringLiteral("Já existe outra conta definida com o tipo \"%s\" nesta empresa!");
}
} // namespace Woconsts
