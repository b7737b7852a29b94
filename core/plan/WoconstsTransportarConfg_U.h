// Texts of the transport and synchronisation of plan configurations between plans and
// companies (resource strings VornSTSCfg...); "%s" is the statement (DRE, DOAR, ...).
#pragma once

#include <QString>

namespace Woconsts {
// Supplies the Portuguese texts a plan configuration transport or synchronisation shows: refusals,
// the confirmation, progress steps and closing lines. The functions keep no state and build their
// text on every call; being inline, they can be included from several sources without duplicate
// definitions. The "%s" marks are not the "%1" kind that QString::arg fills, so a caller needs a
// formatter that understands "%s" and must pass its values in the order in which the marks stand.
inline QString VornSTSCfgPlanoSemDemCtb() { return QStringLiteral("O plano de origem não tem estrutura de %s informada!"); }
// Differs from the text above: there the source plan has no structure for the statement at all,
// here no account of the plan is linked to the statement.
inline QString VornSTSCfgContasSemDemCtb()
{
    return QStringLiteral("Nenhuma conta do plano de origem está vinculada à %s!");
}
// Names both plans but takes one value, the statement; a second argument would have no mark to
// fill.
inline QString VornSTSCfgDemCtbDiferente()
{
    return QStringLiteral("A estrutura de %s do plano de destino é diferente da do plano de origem: nenhuma conta foi "
                          "vinculada.");
}
inline QString VornSTSCfgTransDemCtbIni() { return QStringLiteral("Transportando os vínculos da %s..."); }
// Takes the statement like its neighbours, unlike the "Excluindo..." texts further down, which
// take nothing.
inline QString VornSTSCfgLimpaDemCtbDes() { return QStringLiteral("Limpando os vínculos da %s no plano de destino..."); }
inline QString VornSTSCfgSincrDemCtbIni() { return QStringLiteral("Sincronizando os vínculos da %s..."); }
// "%s" the statement, "%s" how many accounts were linked.
inline QString VornSTSCfgDemCtbFim() { return QStringLiteral("Vínculos da %s concluídos: %s conta(s) vinculada(s)."); }
// The mark opens the sentence, so the statement becomes a prefix: with DRE it reads "DRE: nenhuma
// conta foi vinculada; ...".
inline QString VornSTSCfgInconsDados()
{
    return QStringLiteral("%s: nenhuma conta foi vinculada; verifique as estruturas e os tipos de grupo dos planos.");
}
// Confirmation, plan rules and the register steps; "%s" is "Transporte" or "Sincronismo".
inline QString VornSTSCfgAtencao() { return QStringLiteral("Atenção: as configurações do destino serão alteradas."); }
// The fixed article "o" suits both "Transporte" and "Sincronismo"; a feminine word passed here
// would break the sentence.
inline QString VornSTSCfgConfirma() { return QStringLiteral("Confirma o %s das configurações?"); }
inline QString VornSTSCfgPlanosIguais() { return QStringLiteral("Plano de Origem e de Destino são iguais"); }
inline QString VornSTSCfgSemGruHist() { return QStringLiteral("O plano de origem não tem grupos de históricos contábeis!"); }
// The operation starts the sentence, so it has to be passed with its capital letter: "Transporte
// dos grupos de históricos contábeis...".
inline QString VornSTSCfgGruHistIni() { return QStringLiteral("%s dos grupos de históricos contábeis..."); }
// "concluído" agrees with the masculine operation word, not with the records named after it; the
// other closing texts with "%s dos" or "%s das" follow the same rule.
inline QString VornSTSCfgGruHistFim() { return QStringLiteral("%s dos grupos de históricos contábeis concluído."); }
// Has no mark, because deleting at the destination reads the same for both operations.
inline QString VornSTSCfgExcluiGruHist() { return QStringLiteral("Excluindo os grupos de históricos contábeis do destino..."); }
inline QString VornSTSCfgSemRegAud() { return QStringLiteral("O plano de origem não tem regras de auditoria!"); }
inline QString VornSTSCfgRegAudIni() { return QStringLiteral("%s das regras de auditoria..."); }
inline QString VornSTSCfgRegAudSeqIni() { return QStringLiteral("%s das linhas das regras de auditoria..."); }
inline QString VornSTSCfgRegAudFim() { return QStringLiteral("%s das regras de auditoria concluído."); }
// Lines and their rules have separate deletion texts, so each of the two steps can be announced by
// itself; indices have a single one.
inline QString VornSTSCfgExclRegAudSeq() { return QStringLiteral("Excluindo as linhas das regras de auditoria do destino..."); }
inline QString VornSTSCfgExclRegAud() { return QStringLiteral("Excluindo as regras de auditoria do destino..."); }
inline QString VornSTSCfgSemIndice() { return QStringLiteral("O plano de origem não tem índices!"); }
inline QString VornSTSCfgIndiceIni() { return QStringLiteral("%s dos índices..."); }
inline QString VornSTSCfgIndiceSeqIni() { return QStringLiteral("%s das linhas dos índices..."); }
inline QString VornSTSCfgIndiceFim() { return QStringLiteral("%s dos índices concluído."); }
inline QString VornSTSCfgExclIndice() { return QStringLiteral("Excluindo os índices do destino..."); }
inline QString VornSTSCfgSemReceita() { return QStringLiteral("O plano de origem não tem receitas!"); }
inline QString VornSTSCfgReceitaIni() { return QStringLiteral("%s das receitas..."); }
inline QString VornSTSCfgSeqReceitaIni() { return QStringLiteral("%s das linhas das receitas..."); }
inline QString VornSTSCfgReceitaFim() { return QStringLiteral("%s das receitas concluído."); }
inline QString VornSTSCfgExclSeqRec() { return QStringLiteral("Excluindo as linhas das receitas do destino..."); }
inline QString VornSTSCfgExclRec() { return QStringLiteral("Excluindo as receitas do destino..."); }
inline QString VornSTSCfgSemDef() { return QStringLiteral("O plano de origem não tem definições de contas contábeis!"); }
inline QString VornSTSCfgDefIni() { return QStringLiteral("%s das definições de contas contábeis..."); }
inline QString VornSTSCfgDefFim() { return QStringLiteral("%s das definições de contas contábeis concluído."); }
inline QString VornSTSCfgExclDef() { return QStringLiteral("Excluindo as definições de contas contábeis do destino..."); }
} // namespace Woconsts
