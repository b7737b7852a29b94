// Establishment configuration of the fiscal and tax-control modules.
#include "host/product/NCfgEstabModulos_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

namespace {

bool Existe(const QString& sql, int codigoEmpresa, int codigoEstab)
{
    return ConexaoHost().ExecuteQuery(sql, {{QStringLiteral("e"), codigoEmpresa}, {QStringLiteral("s"), codigoEstab}})->Next();
}

} // namespace

bool ChecarConfiguracaoEstabFis(int codigoEmpresa, int codigoEstab)
{
    return Existe(QStringLiteral("select 1 from CFGESTABFIS where CODIGOEMPRESA = :e and CODIGOESTAB = :s"), codigoEmpresa,
                  codigoEstab);
}

bool ChecarConfiguracaoEstabCtr(int codigoEmpresa, int codigoEstab)
{
    return Existe(QStringLiteral("select 1 from CFGESTABCTR where CODIGOEMPRESA = :e and CODIGOESTAB = :s"), codigoEmpresa,
                  codigoEstab);
}

QString nFisSDefLimitesNaoConfigurados()
{
    return QStringLiteral("Estabelecimento %s sem configuração no Fiscal: limites de lançamentos não definidos");
}

QString nCtrSDefLimitesNaoConfigurados()
{
    return QStringLiteral("Estabelecimento %s sem configuração no Controle de Tributos: limites de lançamentos não definidos");
}
