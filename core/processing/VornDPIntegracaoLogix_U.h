// Import of the entries that the Logix ERP exports as two pipe-separated files (entry sides and
// their history texts): the texts are joined to their entries and every side is posted as a
// single-entry row for one company and branch in one transaction, optionally in a new batch.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <memory>

class TnDMContabilizaContabil;

class TVornDPIntegracaoLogix : public TnDMPowerParam
{
public:
    TVornDPIntegracaoLogix();
    ~TVornDPIntegracaoLogix() override;

    // Reads both files and posts the entries of pCodigoEmpresa; a failure is reported under
    // the company node and nothing of the files is posted.
    void Executar() override;
    // The progress frame's cancel button: asks, and a "Sim" stops the import before posting.
    void btnCancelarClick();

    // Entry sides (21 fields and OBSERVACAO, the joined history text), indexed on the join key.
    TnClientDataSetMem ncdsLcto;
    // History lines (8 fields), in file order.
    TnClientDataSetMem ncdsCompl;

    // ---- field reading of both files
    // The fields of a line: every "||" read as "| |" (one pass), split at "|" into `quantidade`
    // trimmed fields (missing ones blank, extra ones ignored).
    static QStringList DividirCampos(const QString& linha, int quantidade);
    // Integer field: quotes removed, cut after the first "," or "."; digits only; 0 when none.
    static qint64 LerInteiro(const QString& campo);

    // ---- the steps of a run
    void CarregarLancamentos();
    void CarregarHistoricosLogix();
    // Each history text appended, in file order, to every side of its entry.
    void JuntarHistoricos();
    void ContabilizarLogix();

    bool FCancelar = false;

private:
    // Stores the line's fields into the current row of `ds`, converted by each field's type.
    static void GravarCampos(TnClientDataSet& ds, const QStringList& campos);
    void CarregarPlanoEspec();
    // Batch code of the run (-1 for none), checked against the company's configuration.
    int ConferirLote();
    // Lets the interface breathe; true once a cancellation was confirmed.
    bool Cancelou();

    int FEmpresa = 0;
    int FEstab = 0;
    bool FUsaLote = false;
    int FNoEmpresa = -1;
    int FCriarLote = 0;
    QSet<qint64> FPlanoEspec;           // CONTACTB of the company's chart
    QStringList FLinhas;
    std::unique_ptr<TnDMContabilizaContabil> FDMContabil;
};
