// Closing of result accounts in the national currency: the closing and transfer entries are
// ordinary journal entries (origin "ZZ") written through the entry register without a screen,
// a group of balance rows at a time; a closed company gets the users' next posting window and
// its IFRS period moved to closing.
#pragma once

#include "core/processing/VornZeramentoLctoCtbBase_U.h"

#include <QList>

class TnDM;
class TnDMClientDataSet;
class TnDMPowerParam;
class TnSaldosEmLote;

struct TMapLctoCtb : TnFieldMap
{
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa CODIGOESTAB{this, "CODIGOESTAB"};
    TnCampoMapa CHAVELCTOCTB{this, "CHAVELCTOCTB"};
    TnCampoMapa DATALCTOCTB{this, "DATALCTOCTB"};
    TnCampoMapa CONTACTBDEB{this, "CONTACTBDEB"};
    TnCampoMapa CONTACTBCRED{this, "CONTACTBCRED"};
    TnCampoMapa VALORLCTOCTB{this, "VALORLCTOCTB"};
    TnCampoMapa COMPLHIST{this, "COMPLHIST"};
    TnCampoMapa CODIGOORIGLCTOCTB{this, "CODIGOORIGLCTOCTB"};
    TnCampoMapa CODIGOHISTCTB{this, "CODIGOHISTCTB"};
    TnCampoMapa TRANSCTB{this, "TRANSCTB"};
    TnCampoMapa TIPOLANCAMENTO{this, "TIPOLANCAMENTO"};
};

class TVornZeramentoLctoCtbMoedaNacional : public TVornZeramentoLctoCtbBase
{
public:
    TVornZeramentoLctoCtbMoedaNacional();
    ~TVornZeramentoLctoCtbMoedaNacional() override;

protected:
    QString PegarSqlEstabMoeda() override;
    QString PegarFiltroEstab(int codigoEstab) override;
    int GravarLctosPendentes(const QString& mensagem) override;
    void PrepararZeramento() override;
    void AbrirEstabMoeda() override;
    void GerarLctoZeramento(int natureza) override;
    void GerarLctoTransferencia(bool lucro) override;
    void GerarNovoPeriodoUsuario(int codigoEmpresa) override;
    void AtualizarPeriodoIFRS() override;
    void FinalizarZeramento() override;
    void DescartarPendentes() override;

private:
    // Appends an entry row with the common start; FecharLcto posts it with the common end.
    void AbrirLcto();
    void FecharLcto();
    void Historico(int historico, const QString& modelo, qint64 conta);
    void ExecutarDefLctoUsu(int codigoEmpresa, const QDate& inicio, const QDate& fim);

    bool FDataAuto = false;
    TnDMClientDataSet* FDMLctoCtb = nullptr;
    std::unique_ptr<TMapLctoCtb> FMapLctoCtb;
    std::unique_ptr<TnDMPowerParam> FDMDefLctoUsu;
    // stored balances of the written entries added a group at a time
    std::unique_ptr<TnSaldosEmLote> m_saldos;
    // entry keys drawn a group at a time (the company's own generator), in reverse order
    QList<qint64> m_chaves;
    int m_empresaChaves = 0;
};
