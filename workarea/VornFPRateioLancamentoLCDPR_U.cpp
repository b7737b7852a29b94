// Apportionment of journal entries in the rural cash book: the result form.
#include "workarea/VornFPRateioLancamentoLCDPR_U.h"

#include "host/data/NClientDataSet_U.h"

// Supplies the column lists of the entry grid and its apportionment grid, and registers the
// actions through which the process drives them. The two grids are joined by CHAVELCTOCTB, which
// is why the detail lists carry it too. The actions unfold the focused entry or bracket a batch of
// changes with a begin and an end on both grids.
TVornFMRateioLCDPR::TColunasGrade TVornFPRateioLancamentoLCDPR::ColunasPrincipal() const
{
    return {QStringLiteral("CHAVELCTOCTB;DATALCTOCTB;CONTACTBDEB;CONTACTBCRED;VALORLCTOCTB;CODIGOHISTCTB;DESCRICAOHISTORICO;COMPLHIST"),
            QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;POSSUIRELACIONAMENTO;TEMALTERACAO"),
            QStringLiteral("POSSUIRELACIONAMENTO;TEMALTERACAO")};
}

TVornFMRateioLCDPR::TColunasGrade TVornFPRateioLancamentoLCDPR::ColunasDetalhe() const
{
    return {QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOPESSOA;PERCENTUAL;VALOR;TIPOLANCAMENTOLCDPR;NOMEIMOVEL"),
            QStringLiteral("CHAVELCTOCTB;SEQ;TEMALTERACAO"), QString()};
}

void TVornFPRateioLancamentoLCDPR::AdicionarAcoes()
{
    AddActionProcesso(QStringLiteral("ActExpandirRecord"), [this](TnAction&) { ActExpandirRecord(); });
    // Begin and end share one method told apart by the flag, so the process has to run them in
    // pairs.
    AddActionProcesso(QStringLiteral("ActBeginUpdate"), [this](TnAction&) { ActAtualizacao(true); });
    AddActionProcesso(QStringLiteral("ActEndUpdate"), [this](TnAction&) { ActAtualizacao(false); });
}

void TVornFPRateioLancamentoLCDPR::ActExpandirRecord()
{
    TnGerentecxGrid* v = ViewPrincipal();
    // An empty dataset has no current record to unfold, so the request is dropped.
    if (v && FGerenteCxGridRateioProdutor && v->DataSet() && !v->DataSet()->IsEmpty())
        FGerenteCxGridRateioProdutor->ExpandirDetalhe(v->DataSet()->RecNo());
}

void TVornFPRateioLancamentoLCDPR::ActAtualizacao(bool iniciar)
{
    for (TnGerentecxGrid* g : {ViewPrincipal(), FGerenteCxGridRateioProdutor})
        if (g) {
            if (iniciar)
                g->BeginUpdate();
            else
                g->EndUpdate();
        }
}
