// Users' posting windows: the first and last date on which the users of each chosen company may
// post accounting entries (inside the current fiscal year), and per establishment the windows of
// the fiscal module's movements and duplicates and of the tax-control module's debits.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QString>

class TVornDPDefLctoUsu : public TnDMPowerParam
{
public:
    TVornDPDefLctoUsu();

    void Executar() override;

    void SetCodigoEmpresa(const QString& v) { FCodigoEmpresa = v; }
    void SetDataInicial(const QDate& v) { FDataInicial = v; }
    void SetDataFinal(const QDate& v) { FDataFinal = v; }
    void SetZeramento(bool v) { FZeramento = v; }

private:
    struct TModulo;
    void DefinirContabilidade();
    void DefinirEstabelecimentos(const TModulo& modulo);
    void AtualizarModulos();

    QString FCodigoEmpresa;
    QDate FDataInicial;
    QDate FDataFinal;
    bool FZeramento = false;
};
