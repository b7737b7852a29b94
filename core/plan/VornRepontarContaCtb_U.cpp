// Re-pointing a company's records from one account to another over the plan swap's inventory.
#include "core/plan/VornRepontarContaCtb_U.h"

#include "core/plan/VornInventarioTrocaPlano_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/product/NContaCtbEmUso_U.h"

#include <QStringList>

namespace Vornrepontarcontactb {

int RepontarConta(TnDMConexao& con, int empresa, qint64 de, qint64 para, const QSet<QString>& exceto)
{
    TnInventarioTrocaPlano inventario;
    inventario.SetCodigoEmpresa(empresa);
    int linhas = 0;
    for (int i = inventario.FListaTabCampPrimeiroUpdate; i < inventario.Count(); ++i) {
        const TnDadoTP& d = inventario.Item(i);
        if (d.SomenteConsulta || exceto.contains(d.Tabela.toUpper()) || !Nutildb::ExisteTabela(con, d.Tabela))
            continue;
        for (const QString& coluna : d.Campos)
            linhas += con.ExecuteDirect(QStringLiteral("update ") + d.Tabela + QStringLiteral(" set ") + coluna
                                            + QStringLiteral(" = :pPara") + inventario.PegarWhere(i)
                                            + QStringLiteral(" and ") + coluna + QStringLiteral(" = :pDe"),
                                        {{QStringLiteral("pPara"), para}, {QStringLiteral("pDe"), de}});
    }
    return linhas;
}

QString OndeContaEmUso(TnDMConexao& con, int empresa, qint64 conta)
{
    if (const Nutilreferencia::TnReferencia* r = Ncontactbemuso::ReferenciaEmUso(con, empresa, conta))
        return r->descricao;
    TnInventarioTrocaPlano inventario;
    inventario.SetCodigoEmpresa(empresa);
    for (int i = inventario.FListaTabCampPrimeiroUpdate; i < inventario.Count(); ++i) {
        const TnDadoTP& d = inventario.Item(i);
        if (!Nutildb::ExisteTabela(con, d.Tabela))
            continue;
        QStringList lados;
        for (const QString& coluna : d.Campos)
            lados << coluna + QStringLiteral(" = :pConta");
        if (con.ExecuteQuery(QStringLiteral("select 1 from ") + d.Tabela + inventario.PegarWhere(i) + QStringLiteral(" and (")
                                 + lados.join(QStringLiteral(" or ")) + QLatin1Char(')'),
                             {{QStringLiteral("pConta"), conta}})
                ->Next())
            return d.Tabela.toUpper();
    }
    return QString();
}

} // namespace Vornrepontarcontactb
