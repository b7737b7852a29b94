// Balance sheet (Balanço Patrimonial): for one or more companies, the balances of the asset
// group (1) and of the liability and equity group (2) on a base date, optionally beside those
// of a previous base date, as one list or side by side; one result dataset per company
// ("LstCds"), shown one tab per company.
#pragma once

#include "core/queries/VornConsultaBalancoPatrimonialConfig_U.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>

class TVornDPConsultaBalancoPatrimonial : public TnDMPowerParam
{
public:
    TVornDPConsultaBalancoPatrimonial();
    ~TVornDPConsultaBalancoPatrimonial() override;

    static Nutilform::TnClassInfo InfoClasse();

    void AntesConfigurar(Nutilform::TnForm* form) override;
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaBalancoPatrimonial"); }
    // Base checks, then a previous base date when it is asked for, and before the base date.
    void ValidarDado() override;
    void Executar() override;
    // The result of the last company processed (none before the first run).
    TnClientDataSet* RetornaDataSet() const { return FCdsAtual.get(); }

private:
    void ProcessarEmpresa(int codigoEmpresa);

    std::unique_ptr<TnDicionarioDataSet> FLstPlanoBalancete;
    queries::patrimonial::TnParametroConf FParams;
    std::shared_ptr<TnDicionarioDataSet> FLstCds;
    std::shared_ptr<TnClientDataSet> FCdsAtual;
};
