// Cost-centre lookup of managerial entries: lists the centres an entry's account may be
// apportioned to, each row stamped with that account, so the entry's key (company, account,
// centre) finds its centre's description.
#pragma once

#include "costcentre/HostCentroCusto_U.h"
#include "costcentre/VornCadastroCentroCusto_U.h"

class TVornDCCentroCustoLctoGer : public TVornCadastroCentroCusto
{
public:
    TVornDCCentroCustoLctoGer();

    // The host's lookup call: `filtro` holds equalities only ("CODIGOEMPRESA = 1 and CONTACTB = 123"),
    // read strictly and bound (never written into the SQL). An empty filter lists nothing; so does
    // a filter without the company. `pular` rows are skipped, then at most `quantidade` (0: all)
    // are kept. Answers the rows listed; a malformed filter raises an Exception.
    int FetchRegistros(const QString& filtro, int pular = 0, int quantidade = 0);
    // The same from the keys themselves; `outros` are further equalities on CENTROCUSTO columns
    // (upper-case names of the lookup's columns; any other raises an Exception).
    int Listar(int empresa, qint64 conta, const QList<VornCentroCusto::TnIgualdade>& outros = {}, int pular = 0,
               int quantidade = 0);

    // The host may open this lookup empty before asking for rows.
    static constexpr int ChecarPerfCadNaoTrazNada() { return 2; }

    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;
};
