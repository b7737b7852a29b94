// Texts of the update of the companies from their standard plan (resource strings VornS...):
// the parameter checks and the refusals of each register written into a company.
#pragma once

#include <QString>

namespace Woconsts {
// Supplies the fixed Portuguese messages for refreshing companies from their standard plan. Two
// cover a run that cannot start, for lack of parameters or of companies to update; the others
// report the register that failed, or an account absent from the standard plan. Each function
// returns a complete literal and depends on no other, and the account message alone has a
// placeholder to fill.
inline QString VornSAtualizarPlanoParamInvalido()
{
    return QStringLiteral("Informe o plano padrão ou as empresas que devem ser atualizadas!");
}
inline QString VornSNaoHouveRegAtualizacao()
{
    return QStringLiteral("Não há empresas que utilizem um plano padrão configurado para atualizar!");
}
inline QString VornSErroAtualizarCfgPlanoEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar a Configuração do Plano Específico!");
}
inline QString VornSErroAtualizarPlanoEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar o Plano de Contas Específico!");
}
inline QString VornSErroAtualizarDefPlanoEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar as Definições das Contas do Plano Específico!");
}
// "%s" takes the company's account; the caller must format it in, or the marker itself is
// displayed.
inline QString VornSContaEmpresaNaoExistePlanoPadrao()
{
    return QStringLiteral("A conta %s da empresa não existe no plano padrão.");
}
inline QString VornSErroAtualizarGruHistPEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar os Grupos de Históricos das Contas do Plano Específico!");
}
inline QString VornSErroAtualizarRegraAudPEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar as Regras de Auditoria do Plano Específico!");
}
// Rules, indices and revenues each have a second message for their sequence rows, so a failure
// there can be told from one in the parent row.
inline QString VornSErroAtualizarRegraAudSeqPEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar a Seqüência das Regras de Auditoria do Plano Específico!");
}
inline QString VornSErroAtualizarIndicePEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar os Índices do Plano Específico!");
}
inline QString VornSErroAtualizarIndiceSeqPEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar a Seqüência dos Índices do Plano Específico!");
}
inline QString VornSErroAtualizarReceitaPEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar as Receitas do Plano Específico!");
}
inline QString VornSErroAtualizarReceitaSeqPEspec()
{
    return QStringLiteral("Ocorreu um problema ao atualizar a Seqüência das Receitas do Plano Específico!");
}
} // namespace Woconsts
