// Finding an account by a person's corporate name: the customer or supplier account kept for
// that person in the company (PESSOACONTACTB), for registers that accept a name in place of
// an account.
#pragma once

#include "host/db/Nutildb_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QString>

namespace Wosfuncoes_u {
// True when a person whose name starts with `razaoSocial` (upper-cased) has a customer or
// supplier account in the company's chart; `texto` is then that account's code as text.
inline bool VerificarContaCtbRazaoSocial(QString& texto, const QString& razaoSocial, int codigoEmpresa)
{
    using namespace Nutilproduto;
    const QString nome = razaoSocial.trimmed().toUpper();
    if (nome.isEmpty())
        return false;
    const QList<QVariantList> linhas = PegarLinhas(
        QStringLiteral("select C.CONTACTBCLI, C.CONTACTBFOR from PESSOA P "
                       "join PESSOACONTACTB C on C.CODIGOPESSOA = P.CODIGOPESSOA "
                       "where C.CODIGOEMPRESA = ? and upper(P.NOMEPESSOA) like ? escape '\\' "
                       "order by P.NOMEPESSOA, P.CODIGOPESSOA"),
        {codigoEmpresa, Nutildb::PrefixoLike(nome)});
    for (const QVariantList& l : linhas)
        for (const QVariant& v : l) {
            const qint64 conta = ParaInt64(v);
            if (conta > 0
                && PegarTemRegistro(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
                                    {codigoEmpresa, conta})) {
                texto = QString::number(conta);
                return true;
            }
        }
    return false;
}
} // namespace Wosfuncoes_u
