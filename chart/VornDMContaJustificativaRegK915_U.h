// Register of the justification of a consolidated account for the bookkeeping record K915
// (CONTAJUSTIFICATIVAREGK915): one text of at least 20 characters per account. The K935
// register is the same on its own table.
// Class: TVornDMContaJustificativaRegK915.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMContaJustificativaRegK915 : public TnDMClientDataSet
{
public:
    TVornDMContaJustificativaRegK915();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void ValidarDado() override;

protected:
    // The register of record `registro` ("K915", "K935").
    explicit TVornDMContaJustificativaRegK915(const QString& registro);
};
