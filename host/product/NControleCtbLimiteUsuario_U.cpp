// Per-user posting windows.
#include "host/product/NControleCtbLimiteUsuario_U.h"

#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

TnControleCtbLimiteUsuario& ControleCtbLimiteUsuario()
{
    static TnControleCtbLimiteUsuario instancia;
    return instancia;
}

bool TnControleCtbLimiteUsuario::VerificarLimiteUsuario(int codigoEmpresa, int codigoEstab, const QDate& data)
{
    return VerificarLimiteUsuario(codigoEmpresa, codigoEstab, data, Nutilsessao::CodigoUsuario());
}

bool TnControleCtbLimiteUsuario::VerificarLimiteUsuario(int codigoEmpresa, int codigoEstab, const QDate& data,
                                                        int codigoUsuario)
{
    // The establishment's own window first, then the user's window for every establishment (0).
    QVariantList l = PegarLinha(
        QStringLiteral("select DATAINICIAL, DATAFINAL from LIMITELCTOUSUARIO where CODIGOEMPRESA = ? "
                       "and CODIGOUSUARIO = ? and CODIGOESTAB in (?, 0) order by CODIGOESTAB desc"),
        {codigoEmpresa, codigoUsuario, codigoEstab});
    if (l.isEmpty())
        l = PegarLinha(QStringLiteral("select DATAINICIALLCTOUSU, DATAFINALLCTOUSU from CFGEMPRESACTB "
                                      "where CODIGOEMPRESA = ?"),
                       {codigoEmpresa});
    m_inicio = l.isEmpty() ? QDate() : ParaData(l.at(0));
    m_fim = l.isEmpty() ? QDate() : ParaData(l.at(1));
    if (!PeriodoDefinido() || !data.isValid())
        return false;
    return m_inicio <= data && data <= m_fim;
}
