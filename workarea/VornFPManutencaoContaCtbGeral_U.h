// Result form of the general maintenance of customer and supplier accounts: the accounts and
// the person bound to each, only read when the user consults the relations and typed, saved
// and cancelled when the user configures them ("pTipoOperacao" 1 or 2).
#pragma once

#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"

class TVornFPManutencaoContaCtbGeral : public TnFrmPowerParamcxGridCloseTab
{
public:
    // The two editing actions the mode switches, and their tool buttons on this form.
    static inline const QString kAcoesEdicao[2] = {QStringLiteral("ActSalvarProcesso"), QStringLiteral("ActCancelarProcesso")};

    // Host set-up, then "nActConfigurarGrid" for the process to run after each load.
    void Configurar() override;
    void ConfigurarGerente() override;
    QString GetCaptionAba(const QString&) override { return QStringLiteral("Contas Contábeis para Manutenção"); }
    // Mode 2 (configure): grid editable, actions enabled, buttons shown; otherwise read-only,
    // disabled and hidden.
    void nActConfigurarGrid();

protected:
    QString CaptionResultado() override { return GetCaptionAba(QString()); }
    // Save and cancel on this form run the process form's actions, where the process keeps its handlers.
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    Nutilform::TnForm* FForm = nullptr;
};
