// Account-in-use check over the host's references towards the company chart.
#include "host/product/NContaCtbEmUso_U.h"

#include "host/db/NDMConexao_U.h"

namespace Ncontactbemuso {
namespace {
const QString kPlano = QStringLiteral("PLANOESPEC");
}

const std::vector<Nutilreferencia::TnReferencia>& ReferenciasContaCtb()
{
    static const std::vector<Nutilreferencia::TnReferencia> lista = [] {
        std::vector<Nutilreferencia::TnReferencia> r;
        for (Nutilreferencia::TnReferencia& ref : Nutilreferencia::ReferenciasA(kPlano))
            if (!ref.dependente)
                r.push_back(std::move(ref));
        return r;
    }();
    return lista;
}

const Nutilreferencia::TnReferencia* ReferenciaEmUso(TnDMConexao& con, int empresa, qint64 conta)
{
    return Nutilreferencia::ReferenciaEmUso(con, kPlano, [&](const QString& coluna) -> QVariant {
        if (coluna.compare(QLatin1String("CODIGOEMPRESA"), Qt::CaseInsensitive) == 0)
            return empresa;
        if (coluna.compare(QLatin1String("CONTACTB"), Qt::CaseInsensitive) == 0)
            return conta;
        return {};
    });
}

const Nutilreferencia::TnReferencia* ReferenciaEmUso(int empresa, qint64 conta)
{
    return ReferenciaEmUso(ConexaoHost(), empresa, conta);
}

bool ContaCtbEmUso(int empresa, qint64 conta) { return ReferenciaEmUso(empresa, conta) != nullptr; }

} // namespace Ncontactbemuso
