// Group natures of a company's chart.
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"

#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

namespace Nutilnaturezagrupocontaplanoespecifico_u {
TnUtilNaturezaGrupoContaPlanoEspecifico& PlanoEspecifico()
{
    static TnUtilNaturezaGrupoContaPlanoEspecifico instancia;
    return instancia;
}

int BuscarNaturezaGrupoCtb(TnUtilNaturezaGrupoContaPlanoEspecifico& plano, int codigoEmpresa,
                           const QString& classificacao, int, qint64)
{
    return plano.CfgPlano(codigoEmpresa).NaturezaGrupo(classificacao);
}
} // namespace Nutilnaturezagrupocontaplanoespecifico_u

int TnCfgPlanoNatureza::NaturezaDoGrupo(int grupo) const
{
    if (grupo < 1 || grupo > 9)
        return 1;
    const int n = m_natureza[grupo - 1];
    if (n == 1 || n == -1)
        return n;
    return grupo % 2 ? 1 : -1;
}

int TnCfgPlanoNatureza::NaturezaGrupo(const QString& classificacao) const
{
    const QString c = classificacao.trimmed();
    const int grupo = (!c.isEmpty() && c.at(0).isDigit()) ? c.at(0).digitValue() : 0;
    return NaturezaDoGrupo(grupo);
}

const TnCfgPlanoNatureza& TnUtilNaturezaGrupoContaPlanoEspecifico::CfgPlano(int codigoEmpresa)
{
    auto it = m_cfgs.find(codigoEmpresa);
    if (it != m_cfgs.end())
        return it.value();
    return m_cfgs.insert(codigoEmpresa, TnCfgPlanoNatureza::Ler(QStringLiteral("CFGPLANOESPEC"), codigoEmpresa)).value();
}

TnCfgPlanoNatureza TnCfgPlanoNatureza::Ler(const QString& tabela, int codigoEmpresa)
{
    TnCfgPlanoNatureza cfg;
    const QVariantList l = PegarLinha(
        QStringLiteral("select NATURGRUPO1, NATURGRUPO2, NATURGRUPO3, NATURGRUPO4, NATURGRUPO5, NATURGRUPO6, "
                       "NATURGRUPO7, NATURGRUPO8, NATURGRUPO9 from %1 where CODIGOEMPRESA = ?").arg(tabela),
        {codigoEmpresa});
    for (int i = 0; i < l.size() && i < 9; ++i)
        cfg.m_natureza[size_t(i)] = int(ParaInt64(l.at(i)));
    return cfg;
}
