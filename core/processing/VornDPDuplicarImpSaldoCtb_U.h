// Opening balances in another currency: copies the national-currency opening balances of the
// active company and establishment into a foreign currency, each row at the quote of its own
// balance date and keeping its entry type, or deletes every opening balance of that currency.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

class TnClientDataSet;

class TVornDPDuplicarImpSaldoCtb : public TnDMPowerParam
{
public:
    TVornDPDuplicarImpSaldoCtb();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa;CodigoEstab"); }
    // Asks for confirmation, then duplicates (pTipoProcesso "0") or deletes ("1"); each
    // apply of the cursor is one unit of work.
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    void Duplicar(int empresa, int estab, int moeda);
    void Excluir(int empresa, int estab, int moeda);
    QString Verbo();

    // The source row being copied (the reconcile handler names its account).
    TnClientDataSet* curImpSaldoCtb = nullptr;
};
