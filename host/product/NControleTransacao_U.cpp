// Transaction-number dispenser of import mode.
#include "host/product/NControleTransacao_U.h"

#include "host/product/Vornsfuncoes_U.h"

void TnControleTransacao::SetCodigoEmpresa(int codigoEmpresa)
{
    if (codigoEmpresa != m_empresa) {
        m_empresa = codigoEmpresa;
        m_mapa.clear();
    }
}

qint64 TnControleTransacao::PegarProximo()
{
    return Vornsfuncoes_u::PegarProximaTransacao(m_empresa, -1, -1);
}

qint64 TnControleTransacao::Pegar(qint64 provisorio)
{
    if (provisorio == 0)
        return 0;
    auto it = m_mapa.constFind(provisorio);
    if (it != m_mapa.constEnd())
        return it.value();
    const qint64 real = PegarProximo();
    m_mapa.insert(provisorio, real);
    return real;
}
