// Clearing of accounting transactions: the entries a filter selects lose their transaction
// number, and the company's transaction counter is lowered. Also the company and date range
// that the transaction processes share.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>

namespace VornTransCtb {

// Company and date range of a run over the company's transaction numbers.
struct TnPeriodo
{
    qint64 empresa = 0;
    QDate inicial;
    QDate final_;
};

// Menu entry of the transaction processes (always created) and their form caption.
void PrepararMenu(TnMenuClasse& menu, QString& captionProcesso, const QString& caption, int indice);
// pCodigoEmpresa, pDataInicial and pDataFinal, all required.
void AdicionarParametros(TnpqPowerParam& params, const QString& dicionarioData, const QString& hintInicial = QString(),
                         const QString& hintFinal = QString());
// The three values read, else EnParam "Valor inválido para ...".
TnPeriodo LerPeriodo(TnpqPowerParam& params);
// The "Sim"/"Não" question; true on "Sim".
bool Confirmar(const QString& texto);

} // namespace VornTransCtb

class TVornDPLimparTransCtb : public TnDMPowerParam
{
public:
    TVornDPLimparTransCtb();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    // Refused outside the user's posting window; one update in one transaction; then the
    // counter is adjusted (also after an error).
    void Executar() override;

private:
    // The company files the digital bookkeeping in the range (the question warns of it).
    bool EntregaECD() const;
    qint64 FCodigoEmpresa = 0;
    QDate FDataInicial;
    QDate FDataFinal;
};
