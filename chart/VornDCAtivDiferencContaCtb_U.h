// Lookup of the activities an account may take on an entry's date: the company's activities
// valid on that date that have an apportionment rule for the account. Used when the activity
// detail of an entry is typed; its rows come only from FetchRegistros.
// Class: TVornDCAtivDiferencContaCtb.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

#include <QDate>

class TVornDCAtivDiferencContaCtb : public TnDMClientDataSet
{
public:
    TVornDCAtivDiferencContaCtb();

    // The host's lookup call: `filtro` holds equalities only ("CODIGOEMPRESA = 1 and CONTACTB = 10
    // and DATALCTOCTB = '2026-03-15'"), read strictly and bound. An empty filter lists nothing; a
    // filter without a valid date uses date 0 (30/12/1899). `pular` rows are skipped, then at most
    // `quantidade` (0: all) are kept. Answers the rows listed; a malformed filter raises an Exception.
    int FetchRegistros(const QString& filtro, const QString& ordem = QString(), int pular = 0, int quantidade = 0);
    // The same from the keys themselves.
    int Listar(int empresa, qint64 conta, const QDate& data, int pular = 0, int quantidade = 0);

    // The host opens this lookup empty before asking for rows.
    static constexpr int ChecarPerfCadNaoTrazNada() { return 2; }

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
};
