// "Balanço" of the holding work area: a company group's balance sheet on the group chart at
// one date, or beside an earlier one, for the group and, on request, per company; standard or
// two-column model. Published as "dataset" (the group's rows) and "LstDataSetBalanco".
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoConfig_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"

#include <memory>

class TVornDPGrupoEmpresaConsultaBalanco : public TnDMPowerParam
{
public:
    static inline const QString kErroConsulta = QStringLiteral("Encontrado Problema a Executar a Consulta: ");

    TVornDPGrupoEmpresaConsultaBalanco();
    ~TVornDPGrupoEmpresaConsultaBalanco() override;

    QString GetFormClass() override { return QStringLiteral("TVornFMGrupoEmpresaConsultaBalanco"); }
    // A base date that is not a date is refused.
    void ValidarDado() override;
    void Executar() override;
    // Listed by the holding work area.
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    // The configuration of a run, from the parameters.
    TConsultaBalancoConfig LerConfig();

private:
    void LiberarResultado();
    std::vector<QDate> FDataSaldoList;
    std::shared_ptr<TnDicionarioDataSet> FLstDataSetBalanco;
};
