// "Balancete" of the holding work area: a company group's trial balance on the group chart for
// a period (previous balance, debits, credits, movement, current balance), for the group and,
// on request, per company; the group's may show the intercompany eliminations and the
// adjusted balance. Published as "dataset" (the group's rows) and "LstPlanoBalancete".
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <memory>

class TVornDPGrupoEmpConsultaBalancete : public TnDMPowerParam
{
public:
    static inline const QString kErroConsulta = QStringLiteral("Encontrado Problema a Executar a Consulta: ");

    TVornDPGrupoEmpConsultaBalancete();
    ~TVornDPGrupoEmpConsultaBalancete() override;

    QString GetFormClass() override { return QStringLiteral("TVornFMGrupoEmpresaConsultaBalancete"); }
    void Executar() override;
    // Listed by the holding work area.
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    // Company code -> result dataset of the last run (0 the group), null before one.
    TnDicionarioDataSet* LstPlanoBalancete() const { return FLstPlanoBalancete.get(); }

private:
    void LiberarResultado();
    std::shared_ptr<TnDicionarioDataSet> FLstPlanoBalancete;
};
