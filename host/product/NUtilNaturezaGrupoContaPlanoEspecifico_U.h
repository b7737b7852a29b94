// Nature (1 debit, -1 credit) of the group a classification belongs to in a company's
// chart (CFGPLANOESPEC.NATURGRUPO1..9), cached per company.
#pragma once

#include <QHash>
#include <array>

class TnCfgPlanoNatureza
{
public:
    // Nature of the classification's group (its first digit). A group without a recorded
    // nature, or a classification not starting with 1..9, takes the default: odd groups 1,
    // even groups -1, and 1 when there is no group.
    int NaturezaGrupo(const QString& classificacao) const;
    int NaturezaDoGrupo(int grupo) const;
    // NATURGRUPO1..9 of the company's row in `tabela` (CFGPLANOESPEC, CFGCENTROCUSTO; a name
    // from code); none recorded without the row.
    static TnCfgPlanoNatureza Ler(const QString& tabela, int codigoEmpresa);

private:
    friend class TnUtilNaturezaGrupoContaPlanoEspecifico;
    friend class TnUtilNaturezaGrupoContaPlanoConsolidado;
    std::array<int, 9> m_natureza{};       // 0 = not recorded
};

class TnUtilNaturezaGrupoContaPlanoEspecifico
{
public:
    const TnCfgPlanoNatureza& CfgPlano(int codigoEmpresa);
    // Forgets every company's configuration (after the plan configuration changes).
    void LimparCfg() { m_cfgs.clear(); }

private:
    QHash<int, TnCfgPlanoNatureza> m_cfgs;
};

namespace Nutilnaturezagrupocontaplanoespecifico_u {
TnUtilNaturezaGrupoContaPlanoEspecifico& PlanoEspecifico();
// Nature (1 debit, -1 credit) of the group of `classificacao` in the company's chart, read
// through `plano` (the session's PlanoEspecifico by default). The standard plan and the
// account are accepted for the callers that pass them; the group decides.
int BuscarNaturezaGrupoCtb(TnUtilNaturezaGrupoContaPlanoEspecifico& plano, int codigoEmpresa,
                           const QString& classificacao, int codigoPadrao = 0, qint64 contaCtb = 0);
} // namespace Nutilnaturezagrupocontaplanoespecifico_u
using Nutilnaturezagrupocontaplanoespecifico_u::BuscarNaturezaGrupoCtb;
using Nutilnaturezagrupocontaplanoespecifico_u::PlanoEspecifico;
