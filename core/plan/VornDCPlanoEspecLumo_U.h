// Second lookup of a company's chart of accounts (PLANOESPEC): each account reads as one line,
// classification, a " " (synthetic) or "." (analytic) marker between blanks, and description.
// Class: TVornDCPlanoEspecLumo.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDCPlanoEspecLumo : public TnDMClientDataSet
{
public:
    TVornDCPlanoEspecLumo();
    // Width of the composed line: classification (30), the marker with its blanks (5) and
    // the description (50) fit whole.
    static constexpr int LarguraDescricao = 85;

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CODIGOEMPRESA"); }
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

protected:
    void AfterConstruction() override;
};
