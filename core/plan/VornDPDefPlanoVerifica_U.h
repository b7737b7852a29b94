// Check of an account definition: the single-sided journal entries (only a debit or only a
// credit account) posted on an accumulated profit or loss account of the DLPA or on a DMPL
// account, or on the analytic accounts below it, which those statements cannot print right.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QString>

class TVornDPDefPlanoVerifica : public TnDMPowerParam
{
public:
    TVornDPDefPlanoVerifica();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void Executar() override;

private:
    // Every company of the definition: those following the standard plan, or the one company.
    void PassarEmpresas();
    void VerificarEmpresa(int empresa);
    void ListarPartidaSimples(int empresa, qint64 conta);
    void Veredito(const QString& demonstracao);

    bool FPadrao = false;
    qint64 FConta = 0;
};
