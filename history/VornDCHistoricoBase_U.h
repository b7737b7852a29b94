// Base of the consultation companions of descriptions and groups: lookups that other
// registers and the menus open by name, with a menu action that builds no menu item.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCHistoricoBase : public TnDMClientDataSet
{
public:
    TVornDCHistoricoBase() { Descricao.consulta = true; }
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;

    // Caption of the consultation's order ("Histórico", "Grupo Histórico").
    QString CaptionOrdem;

protected:
    // Adds the index "Descrição" on `campo` once the dataset is open.
    void CriarIndiceDescricao(const QString& campo);
};
