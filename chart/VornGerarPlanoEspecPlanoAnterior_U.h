// Writer of the company accounts' previous classifications (bookkeeping record I157): for each
// account whose classification changed it keeps the old classification and description with
// the account's balance at the change in PLANOESPECPLANOANTERIOR.
// Class: TVornGerarPlanoEspecPlanoAnterior.
#pragma once

#include "host/core/Decimal.h"

#include <QMap>
#include <QString>

// One changed account.
struct TRecContaCtb
{
    int CodigoEmpresa = 0;
    int CodigoEstab = 1;
    qint64 ContaCtb = 0;
    QString ClassifConta;           // classification before the change
    QString DescrContaAnterior;     // description before the change
    int NaturSaldo = 1;
};

class TVornGerarPlanoEspecPlanoAnterior
{
public:
    // Filled by the caller; emptied by Executar.
    QMap<QString, TRecContaCtb> FLstDadosConta;

    // Writes one row per collected account that has a previous classification and description,
    // in the host transaction 1 (a caller's open transaction is joined). Raises on failure.
    void Executar();

private:
    void CarregarSaldos(const TRecContaCtb& r);
    QString m_chaveSaldos;
    QMap<qint64, std::pair<Decimal, Decimal>> m_saldos;   // account -> debits, credits
};
