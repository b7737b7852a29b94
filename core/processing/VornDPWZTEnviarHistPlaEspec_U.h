// "Enviar Histórico e Plano de Contas": sends the standard entry descriptions, the chart masks and
// the company chart of accounts to the small-business product's database of each establishment,
// so that its cash movements are typed on our accounts; the modality kept there is never overwritten.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QStringList>

class TnGerenteWZT;

class TVornDPWZTEnviarHistPlaEspec : public TnDMPowerParam
{
public:
    TVornDPWZTEnviarHistPlaEspec();

    void Executar() override;

    // One establishment of the run.
    struct TnEstab
    {
        int CodigoEmpresa = 0;
        int CodigoEstab = 0;
        QString InscrFederal;
    };
    // The companies and branches selected, in code order.
    static QList<TnEstab> Estabelecimentos(const QString& empresas, const QString& estabs);

    // Rows written of each table by the last establishment sent.
    int FQtdHistorico = 0, FQtdMascara = 0, FQtdPlano = 0;

private:
    void EnviarDados(const TnEstab& estab);
    QStringList FStrErro;
};
