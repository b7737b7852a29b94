// "Zeramento Contábil": lists the closings of result accounts run for a company in a date range,
// one line per base date, branch, user and day the closing entries (origin "ZZ") were written.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>

class TVornDPConsultaZeramentosContabeis : public TnDMPowerParam
{
public:
    TVornDPConsultaZeramentosContabeis();
    ~TVornDPConsultaZeramentosContabeis() override;

    void ValidarDado() override;
    void Executar() override;
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaZeramentosContabeis"); }

    // The lines shown (DATALCTOCTB, NOMEESTAB, NOMEUSUARIO, DATAHORALCTOCTB): the published result,
    // also named "dataset" for the result form.
    TnClientDataSet* cdsLctoZeramento() const { return nClientDataSet.get(); }

private:
    int FCodigoEmpresa = 0;
    QString FCodigoEstab;
    QDate FDataInicial;
    QDate FDataFinal;
    TnFraProgresso* FProgresso = nullptr;
};
