// Income statement (Demonstração do Resultado do Exercício): for one or more companies, the
// statement plan's lines and attached accounts with the period's amounts (and a comparative
// period's), as the statement shows them, with their structure levels and a warning when the
// period's result accounts were not closed; one result dataset per company ("LstCds").
#pragma once

#include "core/queries/VornConsultaDREConfig_U.h"

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>

class TVornDPConsultaDRE : public TnDMPowerParam
{
public:
    static inline const QString kClasse = QStringLiteral("TVornDPConsultaDRE");
    static inline const QString kClasseNiveis = QStringLiteral("TVornDPConsultaNiveisDRE");

    TVornDPConsultaDRE();
    ~TVornDPConsultaDRE() override;

    static Nutilform::TnClassInfo InfoClasse();

    void AntesConfigurar(Nutilform::TnForm* form) override;
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaDRE"); }
    void Executar() override;

private:
    void ProcessarEmpresa(int codigoEmpresa);
    // Each row gets the level of its statement line from the plan's levels listing; account rows
    // one level below the line before them.
    void GerarNiveis();
    // The warning when the period holds no closing entry ("ZZ") for the company and branches.
    void VerificarZeramento();
    void ConfigurarBandas();

    std::unique_ptr<TnDicionarioDataSet> FLstSaldoDRE;
    queries::dre::TnParametroConf FParams;
    std::shared_ptr<TnDicionarioDataSet> FLstCds;
    std::shared_ptr<TnClientDataSet> FCdsAtual;
};
