// Configuration hub: the company's CFGEMPRESACTB row as a field list with check boxes, plus
// cards that open the company's option registers (referential plans, IFRS, fiscal-year
// status, functional currency, closing) and the copy of configurations between companies.
#pragma once

#include "config/VornDMCfgEmpresaCtb_U.h"

class TVornDMConfiguradorInteligente : public TVornDMCfgEmpresaCtb
{
public:
    TVornDMConfiguradorInteligente();

    // One card of the hub: action, title, register it opens.
    struct TCard { const char* acao; const char* titulo; const char* classe; };
    static const std::vector<TCard>& Cards();
    // Layout of the hub's two rows ("Dados" over "Cards").
    static QString Layout();

    QString PegarVerificaSelecao() override { return QString(); }
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
};
