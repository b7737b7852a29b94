// Transaction-number dispenser of import mode: real numbers of the company for the
// provisional numbers an imported file carries, one real number per provisional one.
#pragma once

#include <QHash>

class TnControleTransacao
{
public:
    void SetCodigoEmpresa(int codigoEmpresa);
    int GetCodigoEmpresa() const { return m_empresa; }
    // A new transaction number of the company.
    qint64 PegarProximo();
    // The real number for a provisional one (0 stays 0: no transaction).
    qint64 Pegar(qint64 provisorio);
    void ZerarCache() { m_mapa.clear(); }

private:
    int m_empresa = 0;
    QHash<qint64, qint64> m_mapa;
};
