// Account-in-use check over the declared references towards the company chart.
#include "host/product/NContaCtbEmUso_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

namespace Ncontactbemuso {

const std::vector<TnReferenciaContaCtb>& ReferenciasContaCtb()
{
    static const std::vector<TnReferenciaContaCtb> lista{
        {QStringLiteral("LCTOCTB"), QStringLiteral("CONTACTBDEB"), QStringLiteral("Lançamentos Contábeis (débito)")},
        {QStringLiteral("LCTOCTB"), QStringLiteral("CONTACTBCRED"), QStringLiteral("Lançamentos Contábeis (crédito)")},
        {QStringLiteral("LCTOGER"), QStringLiteral("CONTACTB"), QStringLiteral("Lançamentos Gerenciais")},
        {QStringLiteral("LCTOCTBEXCLUIDO"), QStringLiteral("CONTACTBDEB"),
         QStringLiteral("Lançamentos Contábeis Excluídos (débito)")},
        {QStringLiteral("LCTOCTBEXCLUIDO"), QStringLiteral("CONTACTBCRED"),
         QStringLiteral("Lançamentos Contábeis Excluídos (crédito)")},
        {QStringLiteral("IMPLSALDOCTB"), QStringLiteral("CONTACTB"), QStringLiteral("Implantação de Saldos Contábeis")},
    };
    return lista;
}

const TnReferenciaContaCtb* ReferenciaEmUso(TnDMConexao& con, int empresa, qint64 conta)
{
    const QVariantMap p{{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}};
    for (const TnReferenciaContaCtb& r : ReferenciasContaCtb()) {
        if (!Nutildb::ExisteTabela(con, r.tabela))
            continue;
        if (Nutildb::PegarTemRegistro(con, r.tabela, QStringLiteral("1"),
                                      QStringLiteral("CODIGOEMPRESA = :e and %1 = :c").arg(r.coluna), p))
            return &r;
    }
    return nullptr;
}

const TnReferenciaContaCtb* ReferenciaEmUso(int empresa, qint64 conta)
{
    return ReferenciaEmUso(ConexaoHost(), empresa, conta);
}

bool ContaCtbEmUso(int empresa, qint64 conta) { return ReferenciaEmUso(empresa, conta) != nullptr; }

} // namespace Ncontactbemuso
