// "Demonstrações" of the holding work area: a company group's income statement or cash-flow
// statement on its group chart for a period, or beside a previous one, for the group and, on
// request, per company, each line shown by its printing rule. Published as "dataset" (the
// group's rows) and "LstPlanoDemonstracoes".
#pragma once

#include "entry/consolidation/VornGrupoEmpConsultaDemonstConfig_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <memory>

class TVornDPGrupoEmpConsultaDemonstracoes : public TnDMPowerParam
{
public:
    static inline const QString kErroConsulta = QStringLiteral("Encontrado Problema a Executar a Consulta: ");
    static inline const QString kPublicado = QStringLiteral("LstPlanoDemonstracoes");

    TVornDPGrupoEmpConsultaDemonstracoes();
    ~TVornDPGrupoEmpConsultaDemonstracoes() override;

    // The holding work area's menu entry.
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString GetFormClass() override { return QStringLiteral("TVornFMGrupoEmpConsultaDemonstracoes"); }
    // A previous period needs both dates.
    void ValidarDado() override;
    void Executar() override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    // The configuration of a run, from the parameters.
    TConsultaDemonstConfig LerConfig();

private:
    void LiberarResultado();
    std::vector<TPeriodoSaldo> FPeriodoSaldoList;
    std::shared_ptr<TnDicionarioDataSet> FLstPlanoDemonstracoes;
};
