// The statement links of a plan's accounts (CODIGO+X, CONTA+X of PLANOPADRAO or PLANOESPEC)
// carried to another plan, account by account code, only onto accounts whose group type the
// statement takes: transport fills the empty links, synchronisation first clears them all.
#pragma once

#include <QString>
#include <functional>

class TnDMPowerParam;

// A standard plan (CODIGOPADRAO) or a company's plan (CODIGOEMPRESA).
struct TnPlanoTransporte
{
    bool padrao = true;
    int codigo = 0;
};

class TnTransportarDemonstracao
{
public:
    enum TTipo { Transporte = 1, Sincronismo = 2 };
    // Messages and progress go to `processo`.
    TnTransportarDemonstracao(TnDMPowerParam& processo, TnPlanoTransporte origem, TnPlanoTransporte destino, TTipo tipo);
    // One statement (`x` "DRE", ...) with the comparator of its group types. Reads of the
    // configurations and of the origin's links throw; from then on a failure is reported (kind 0)
    // and rolls this statement back whole, configuration code included.
    void TransportarDemonstracao(const QString& x, const std::function<bool(int tipoGrupo)>& comparador);

private:
    TnDMPowerParam& m_processo;
    TnPlanoTransporte m_origem, m_destino;
    TTipo m_tipo;
};
