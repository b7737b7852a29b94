// The batch that an entry import opens for the entries of one company: written through the batch
// register (LOTECTB) inside the company's transaction, dated from the first to the last entry
// and valued at the sum of the imported amounts.
#pragma once

#include "host/core/Decimal.h"

#include <QDate>
#include <QString>

class TnDM;

struct TnLoteImportacao
{
    int empresa = 0;
    int codigo = 0;          // CODIGOLOTECTB, the company's next free code
    QString descricao;       // DESCRLOTECTB
    QString origem;          // CODIGOORIGLCTOCTB
    QDate dataInicial;       // smallest entry date
    QDate dataFinal;         // largest entry date
    Decimal valor;           // sum of the entry amounts
};

// Posts and applies the batch through "TVornDMLoteCtb"; a refused row raises an Exception
// "Lote <code>: " + the register's text.
void GravarLoteImportacao(TnDM* dono, const TnLoteImportacao& lote);
