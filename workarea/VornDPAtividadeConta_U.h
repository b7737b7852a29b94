// Activities per account: the apportionment of each account of a company's chart among its
// activities (ATIVDIFERENCPLESPECRATEIO), listed account by account in a read-only grid, a
// title row per account followed by one row per activity with its share as stored.
#pragma once

#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/Nutilform_U.h"

class TVornDPAtividadeConta : public TnDMPowerParamcxGrid
{
public:
    static inline const QString kClasse = QStringLiteral("TVornDPAtividadeConta");

    TVornDPAtividadeConta();
    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ConfigurarCxGrid(Nutilform::TnGrade* grade) override;
    void Executar() override;
};
