// Re-pointing a company's records from one account to another over the plan swap's inventory.
#include "core/plan/VornRepontarContaCtb_U.h"

#include "core/plan/VornInventarioTrocaPlano_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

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

} // namespace Vornrepontarcontactb
