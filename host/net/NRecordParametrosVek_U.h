// Request record of the document service: whose documents (company, branch), of which
// period and data groups, whether already imported ones come again, and which documents.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

struct TRecordParametrosVek
{
    QString CodigoEmpresa;      // company code
    QString CodigoEstab;        // branch code
    QDateTime DataInicial;      // period start
    QDateTime DataFinal;        // period end
    QStringList GruposDados;    // data groups asked ("100", "1")
    bool ForcarBusca = false;   // documents already imported come again
    int Passada = 0;            // pass of the listing (0, or 1 for a module's second listing)
    QString GruposModulo;       // the module's groups ("100")
    QString FiltroDocumentos;   // "DadosId=7" or "DadosId=7,8"; empty = every listed document
};
