// "Estrutura DRE": the lines of one statement plan with their place in its structure (level,
// superior level and superior classification), as the income statement copies them into its
// rows. Published as "dataset".
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDPConsultaNiveisDRE : public TnDMPowerParam
{
public:
    static inline const QString kClasse = QStringLiteral("TVornDPConsultaNiveisDRE");

    TVornDPConsultaNiveisDRE();
    static Nutilform::TnClassInfo InfoClasse();
    // The name of a line type (1 to 5), empty for any other.
    static QString DescricaoTipoConta(int tipo);

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QString GetFormClass() override { return QStringLiteral("TVornFPConsultaNiveisDRE"); }
    void AntesConfigurar(Nutilform::TnForm* form) override;
    // Opened maximised; the run action stays disabled (whoever opens the listing runs it); the
    // hidden action "Editar" opens the listing again for the current row's plan.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Executar() override;

private:
    // "Editar" is enabled only for a plan of the income-statement kind (PEGARTIPODEMONSTRACAODRE).
    void HabilitarEditar();
};
