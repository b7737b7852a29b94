// Texts of the transport and synchronisation of plan configurations between plans and
// companies (resource strings VornSTSCfg...); "%s" is the statement (DRE, DOAR, ...).
#pragma once

#include <QString>

namespace Woconsts {
inline QString VornSTSCfgPlanoSemDemCtb() { return QStringLiteral("O plano de origem não tem estrutura de %s informada!"); }
inline QString VornSTSCfgContasSemDemCtb()
{
    return QStringLiteral("Nenhuma conta do plano de origem está vinculada à %s!");
}
inline QString VornSTSCfgDemCtbDiferente()
{
    return QStringLiteral("A estrutura de %s do plano de destino é diferente da do plano de origem: nenhuma conta foi "
                          "vinculada.");
}
inline QString VornSTSCfgTransDemCtbIni() { return QStringLiteral("Transportando os vínculos da %s..."); }
inline QString VornSTSCfgLimpaDemCtbDes() { return QStringLiteral("Limpando os vínculos da %s no plano de destino..."); }
inline QString VornSTSCfgSincrDemCtbIni() { return QStringLiteral("Sincronizando os vínculos da %s..."); }
// "%s" the statement, "%s" how many accounts were linked.
inline QString VornSTSCfgDemCtbFim() { return QStringLiteral("Vínculos da %s concluídos: %s conta(s) vinculada(s)."); }
inline QString VornSTSCfgInconsDados()
{
    return QStringLiteral("%s: nenhuma conta foi vinculada; verifique as estruturas e os tipos de grupo dos planos.");
}
} // namespace Woconsts
