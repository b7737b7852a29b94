// The companies of a selection with code and name.
#include "host/product/NListaEmpresa_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"

Nutildb::TnResultadoSQL CriarListaEmpresa(const QString& empresas)
{
    const QString selecao = empresas.trimmed();
    QVariantMap params;
    const QString sql = QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA where ")
        + (selecao.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1") + Nutilinclusao::FilterInterval(selecao, QStringLiteral("CODIGOEMPRESA"), params))
        + QStringLiteral(" order by CODIGOEMPRESA");
    GuardaTransacao leitura(ConexaoHost(), true);
    Nutildb::TnResultadoSQL lista = Nutildb::AbrirSQL(sql, params);
    leitura.Commit();
    return lista;
}
